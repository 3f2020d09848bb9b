#pragma once
// "SCN_MainMenu" from content/, with the game installed as a headless run installs it, over a
// profile and clock the test chooses, with the analytics events captured and, on request, a
// live ads manager talking to the advertising simulation (online, every unit filling).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_service_script.h"
#include "floor/game_services.h"
#include "floor/level_data.h"
#include "game_setup.h"
#include "menu/main_menu_manager.h"
#include "menu/shop.h"
#include "platform/app/app.h"
#include "platform/engine/log.h"
#include "platform/services/advertising_service.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/clock.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/web_request.h"
#include "profile/player_profile.h"
#include "support/test_services.h"
#include "telemetry/analytic_manager.h"
#include "wheel/spinner_wheel.h"

namespace menu_screen {

inline std::shared_ptr<const platform::GameConfiguration> Units() {
  auto configuration = std::make_shared<platform::GameConfiguration>();
  configuration->bannerUnitId = "unit/banner";
  configuration->interstitialUnitId = "unit/inter";
  configuration->hintRewardedUnitId = "unit/hint";
  configuration->dailySpinRewardedUnitId = "unit/daily";
  configuration->shopRewardedUnitId = "unit/shop";
  configuration->connectivityProbeUrl = "https://probe.example/";
  return configuration;
}

inline platform::AdSimulationSettings Simulation() {
  platform::AdSimulationSettings settings;
  settings.loadLatencySeconds = 0.5;
  settings.durationSeconds = 30;
  settings.seed = 1;
  return settings;
}

class MenuScreen : public rubout_test::TestServices {
 public:
  static constexpr int kFramesPerSecond = 60;

  explicit MenuScreen(int width = 540, int height = 960)
      : TestServices(Fakes()), app(Options(width, height)) {
    AnalyticManager::ResetInstanceForTests();
    rubout::InstallGame(app);
  }
  ~MenuScreen() { AnalyticManager::ResetInstanceForTests(); }

  static platform::AppOptions Options(int width, int height) {
    platform::AppOptions options;
    options.headless = true;
    options.contentDir = RUBOUT_CONTENT_DIR;
    options.width = width;
    options.height = height;
    return options;
  }
  static rubout_test::ServiceFakes Fakes() {
    rubout_test::ServiceFakes fakes;
    fakes.configuration = Units();
    fakes.advertising = Simulation();
    return fakes;
  }

  platform::Engine& Engine() { return app.GetEngine(); }

  /// The profile the menu will load.
  void Profile(int current, int unlocked, int coins) {
    EXPECT_TRUE(store->SetInt(SCR_PlayerProfile::PLAYER_CURRENT_LEVEL, current));
    EXPECT_TRUE(store->SetInt(SCR_PlayerProfile::PLAYER_UNLOCKED_LEVEL, unlocked));
    EXPECT_TRUE(store->SetInt(SCR_PlayerProfile::PLAYER_COIN, coins));
  }
  /// The next free spin, `seconds` from the clock's now (negative: due).
  void NextFreeSpinIn(std::int64_t seconds) {
    EXPECT_TRUE(
        store->SetString(SCR_PlayerProfile::DAILY_SPINNER_CLOCK,
                         (clock->Now() + platform::TimeSpan::FromSeconds(seconds)).ToText()));
  }

  /// A live ads manager, online, initialised and loaded, before the menu opens.
  void StartAds() {
    ads->FollowFrameClock();
    Engine().CreateObject("AdService")->AddComponent<AdServiceScript>();
    Step(1);
    AnswerProbe();
    Seconds(1.2);
  }
  /// Answers the newest connectivity probe (online unless an error is given).
  void AnswerProbe(const std::string& error = {}) {
    ASSERT_FALSE(web->Requests().empty());
    web->Requests().back()->Complete(error, error.empty() ? 200 : 0);
  }

  /// Loads the menu with `levels` level entries; `beforeStart` runs before its first frame.
  SCR_MainMenuManager& Open(int levels = 24,
                            const std::function<void(SCR_MainMenuManager&)>& beforeStart = {}) {
    std::string error;
    EXPECT_TRUE(Engine().LoadSceneNow("SCN_MainMenu", &error)) << error;
    SCR_MainMenuManager* manager = Engine().FindObjectOfType<SCR_MainMenuManager>();
    EXPECT_NE(manager, nullptr);
    // The shipped level catalogue is authored elsewhere; the list shows `levels` entries.
    if (SCR_LevelData* data = Engine().FindObjectOfType<SCR_LevelData>()) {
      auto list = std::make_shared<SCR_LevelsAsset>();
      list->levelList.assign(
          static_cast<size_t>(levels),
          platform::DeferredTemplate::Of(std::make_shared<platform::Template>()));
      data->levelsAsset = list;
    }
    if (beforeStart) beforeStart(*manager);
    Step(3);
    AnalyticManager::GetInstance();  // its start-up events are not the menu's
    sink->Clear();
    return *manager;
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i)
      Engine().Step(1.0f / kFramesPerSecond);
  }
  void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }

  /// Event names (not user properties) sent since the menu opened, in order.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const platform::AnalyticsRecord& record : sink->Records())
      if (record.kind == platform::AnalyticsRecord::Kind::Event) names.push_back(record.name);
    return names;
  }
  /// The text of a parameter of the last event of that name ("" when absent).
  std::string Param(const std::string& event, const std::string& name) const {
    std::string found;
    for (const platform::AnalyticsRecord& record : sink->Records())
      if (record.name == event)
        for (const platform::AnalyticsParameter& p : record.parameters)
          if (p.name == name) {
            if (const auto* text = std::get_if<std::string>(&p.value))
              found = *text;
            else if (const auto* number = std::get_if<std::int64_t>(&p.value))
              found = std::to_string(*number);
          }
    return found;
  }

  platform::ScopedLogCapture log;
  platform::App app;
};

inline SCR_SpinnerWheel& Wheel(SCR_MainMenuManager& menu) {
  auto* wheel = dynamic_cast<SCR_SpinnerWheel*>(menu.spinner.Get());
  EXPECT_NE(wheel, nullptr);
  return *wheel;
}

inline bool Shown(const platform::Ref<platform::GameObject>& object) {
  return object && object->ActiveSelf();
}

}  // namespace menu_screen
