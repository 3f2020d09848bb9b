// The main menu as a player sees it, in its main states, compared with reference pictures at a
// tolerance: "SCN_MainMenu" from content/ with the game installed as a headless run does, over
// a profile partway through the game (level 4 current, 5 reached, 1250 coins).
//
// RUBOUT_UPDATE_GOLDEN=1 rewrites the references instead (look at them before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "floor/game_services.h"
#include "floor/level_data.h"
#include "game_setup.h"
#include "menu/main_menu_manager.h"
#include "menu/shop.h"
#include "platform/app/app.h"
#include "platform/engine/log.h"
#include "platform/render/frame_renderer.h"
#include "platform/services/clock.h"
#include "platform/services/memory_settings_store.h"
#include "profile/player_profile.h"
#include "support/golden_image.h"
#include "wheel/spinner_wheel.h"

namespace {

constexpr int kLevels = 24;

class Menu {
 public:
  /// freeSpinDue: the stored next free spin lies before the clock (the wheel opens by itself).
  explicit Menu(bool freeSpinDue) : app(Options()) {
    const platform::DateTime now = clock->Now();
    store->SetInt(SCR_PlayerProfile::PLAYER_CURRENT_LEVEL, 3);
    store->SetInt(SCR_PlayerProfile::PLAYER_UNLOCKED_LEVEL, 4);
    store->SetInt(SCR_PlayerProfile::PLAYER_COIN, 1250);
    store->SetInt(SCR_PlayerProfile::ERASER_STATE + "0003", 1);
    store->SetString(
        SCR_PlayerProfile::DAILY_SPINNER_CLOCK,
        (freeSpinDue ? now.AddDays(-1) : now + platform::TimeSpan::FromSeconds(3 * 3600 + 309))
            .ToText());
    rubout::InstallGame(app);
  }
  static platform::AppOptions Options() {
    platform::AppOptions options;
    options.headless = true;
    options.contentDir = RUBOUT_CONTENT_DIR;
    return options;
  }

  SCR_MainMenuManager& Open() {
    std::string error;
    EXPECT_TRUE(app.GetEngine().LoadSceneNow("SCN_MainMenu", &error)) << error;
    SCR_MainMenuManager* manager = app.GetEngine().FindObjectOfType<SCR_MainMenuManager>();
    EXPECT_NE(manager, nullptr);
    // The shipped catalogue is authored elsewhere; the list shows 24 levels whatever it holds.
    SCR_LevelData* levels = app.GetEngine().FindObjectOfType<SCR_LevelData>();
    EXPECT_NE(levels, nullptr);
    auto list = std::make_shared<SCR_LevelsAsset>();
    list->levelList.assign(kLevels, std::make_shared<platform::Template>());
    levels->levelsAsset = list;
    Step(3);
    return *manager;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i)
      app.GetEngine().Step(1.0f / 60.0f);
  }

  std::shared_ptr<platform::MemorySettingsStore> store =
      std::make_shared<platform::MemorySettingsStore>();
  std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
  ScopedGameServices services{[this] {
    GameServiceSet set;
    set.settings = store;
    set.clock = clock;
    return set;
  }()};
  platform::ScopedLogCapture log;
  platform::App app;
};

SCR_SpinnerWheel& Wheel(SCR_MainMenuManager& m) {
  auto* wheel = dynamic_cast<SCR_SpinnerWheel*>(m.spinner.Get());
  EXPECT_NE(wheel, nullptr);
  return *wheel;
}

struct State {
  const char* name;
  bool freeSpinDue;
  std::function<void(Menu&, SCR_MainMenuManager&)> reach;
};

TEST(MainMenuLook, TheMainStatesMatchTheirReferencePictures) {
  const State states[] = {
      {"main_menu_levels", false, [](Menu&, SCR_MainMenuManager&) {}},
      {"main_menu_shop", false,
       [](Menu& s, SCR_MainMenuManager& m) {
         m.UIShowShopTab();
         s.Step(2);
       }},
      {"main_menu_buy_popup", false,
       [](Menu& s, SCR_MainMenuManager& m) {
         m.UIShowShopTab();
         m.ShopItems().at(1).Get()->ShowBuyConfirmation();
         s.Step(2);
       }},
      {"main_menu_wheel", true, [](Menu&, SCR_MainMenuManager&) {}},
      {"main_menu_reward", true,
       [](Menu& s, SCR_MainMenuManager& m) {
         SCR_SpinnerWheel& wheel = Wheel(m);
         wheel.isDebug = true;
         wheel.spinRewardDebug = 2;
         wheel.maximumRewardDegree = 0;
         wheel.UIStartRotateSpinner();
         s.Step(60 * 8);
       }},
  };
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    Menu menu(state.freeSpinDue);
    SCR_MainMenuManager& manager = menu.Open();
    state.reach(menu, manager);
    const auto* renderer = platform::FrameRenderer::Of(menu.app.GetEngine());
    ASSERT_NE(renderer, nullptr);
    rubout_test::ExpectScreenLooksLike(*renderer->BackBuffer(), RUBOUT_TEST_DATA_DIR, state.name);
  }
}

}  // namespace
