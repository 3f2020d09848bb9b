// The player profile: defaults of a fresh store, stored values read as they are, write-through
// setters, the analytics calls and their order, erasers, and the date-time text.
#include "profile/player_profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>

#include "floor/game_services.h"
#include "platform/engine/log.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/memory_settings_store.h"
#include "telemetry/analytic_manager.h"

using platform::AnalyticsParameter;
using platform::AnalyticsRecord;

namespace {

SCR_EraserInfo Catalogue() {
  SCR_EraserInfo info;
  info.erasers = {{"0000", nullptr, 0, "the first", TypeGetEraser::BUY},
                  {"0001", nullptr, 100, "a star", TypeGetEraser::BUY},
                  {"0002", nullptr, 0, "a heart", TypeGetEraser::ADS}};
  return info;
}

// Records what the store and the profile hold at the moment each record is written, so a
// test can tell whether analytics heard of a change before or after it was stored.
struct WitnessSink : platform::AnalyticsSink {
  explicit WitnessSink(std::shared_ptr<platform::SettingsStore> s) : store(std::move(s)) {}
  void Write(const AnalyticsRecord& record) override {
    seen.push_back({record, store->GetString("CurrentEraserID", "<none>"),
                    store->GetInt("Coin", -1), SCR_PlayerProfile::PlayerCoin()});
  }
  struct Seen {
    AnalyticsRecord record;
    std::string storedEraser;
    int storedCoin;
    int profileCoin;
  };
  std::shared_ptr<platform::SettingsStore> store;
  std::vector<Seen> seen;
};

class Profile : public ::testing::Test {
 protected:
  Profile() {
    clock->Set(*platform::DateTime::FromFields(2024, 3, 9, 21, 30, 5));
    GameServiceSet set;
    set.settings = store;
    set.clock = clock;
    set.analytics = MakeAnalyticsService(clock);
    set.analytics->AddSink(witness);
    services.emplace(std::move(set));
    // The tracker is made (and its start-up records dropped) before each case.
    AnalyticManager::GetInstance();
    witness->seen.clear();
    log->Clear();
  }
  void Load() {
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    log->Clear();
  }

  std::shared_ptr<platform::MemorySettingsStore> store =
      std::make_shared<platform::MemorySettingsStore>();
  std::shared_ptr<platform::FakeClock> clock = std::make_shared<platform::FakeClock>();
  std::shared_ptr<WitnessSink> witness = std::make_shared<WitnessSink>(store);
  std::optional<ScopedGameServices> services;
  SCR_EraserInfo catalogue = Catalogue();
  platform::ScopedLogCapture log;
};

TEST_F(Profile, AFreshStoreGivesEveryDefault) {
  const auto before = store->Entries();
  SCR_PlayerProfile::LoadProfile(catalogue, false);
  EXPECT_EQ(SCR_PlayerProfile::CurrentPlayerLevel(), 0);
  EXPECT_EQ(SCR_PlayerProfile::PlayerUnlockedLevel(), 0);
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 0);
  EXPECT_TRUE(SCR_PlayerProfile::IsSoundEnable());
  EXPECT_TRUE(SCR_PlayerProfile::IsMusicEnable());
  EXPECT_TRUE(SCR_PlayerProfile::IsNotificationEnable());
  EXPECT_EQ(SCR_PlayerProfile::TryNumber(), 0);
  EXPECT_EQ(SCR_PlayerProfile::IsAdsDisable(), 0);
  EXPECT_EQ(SCR_PlayerProfile::NumberOfFreeSpin(), 1);
  EXPECT_EQ(SCR_PlayerProfile::WatchAdsSpinnerAvailable(), 3);
  EXPECT_EQ(SCR_PlayerProfile::CurrentEraser(), "0000");
  EXPECT_TRUE(SCR_PlayerProfile::IsOwnedEraser("0000"));
  EXPECT_FALSE(SCR_PlayerProfile::IsOwnedEraser("0001"));
  EXPECT_FALSE(SCR_PlayerProfile::IsOwnedEraser("0002"));
  EXPECT_EQ(SCR_PlayerProfile::NextSpinnerClock(), "2024-03-09 21:30:05");
  // A moment later the wheel's clock is in the past: a free spin is due.
  clock->Advance(platform::TimeSpan::FromSeconds(1));
  auto next = SCR_PlayerProfile::NextSpinnerClockTime();
  ASSERT_TRUE(next.has_value());
  EXPECT_LT(*next, clock->Now());
  EXPECT_EQ(log->Lines(),
            (std::vector<std::string>{"load profile", "trackOwnedErasers EraserState_0000: 1",
                                      "trackOwnedErasers EraserState_0001: 0",
                                      "trackOwnedErasers EraserState_0002: 0"}));
  EXPECT_EQ(store->Entries().size(), before.size()) << "loading writes nothing";
}

struct StoredCase {
  const char* key;
  int stored;
  std::function<bool()> reads;  // what the profile must answer
  bool warns;                   // not a value the game writes
};

TEST_F(Profile, StoredValuesAreTakenAsTheyAreAndOddOnesNamed) {
  const std::vector<StoredCase> cases = {
      {"SoundEnable", 5, [] { return !SCR_PlayerProfile::IsSoundEnable(); }, true},
      {"MusicEnable", -1, [] { return !SCR_PlayerProfile::IsMusicEnable(); }, true},
      {"NotificationEnable", 2, [] { return !SCR_PlayerProfile::IsNotificationEnable(); }, true},
      {"SoundEnable", 0, [] { return !SCR_PlayerProfile::IsSoundEnable(); }, false},
      {"EraserState_0001", 2, [] { return !SCR_PlayerProfile::IsOwnedEraser("0001"); }, true},
      {"EraserState_0002", 1, [] { return SCR_PlayerProfile::IsOwnedEraser("0002"); }, false},
      {"EraserState_0000", 0, [] { return !SCR_PlayerProfile::IsOwnedEraser("0000"); }, false},
      {"Coin", -40, [] { return SCR_PlayerProfile::PlayerCoin() == -40; }, true},
      {"PlayerLevel", -2, [] { return SCR_PlayerProfile::CurrentPlayerLevel() == -2; }, true},
      {"PlayerUnlockedLevel", 99999,
       [] { return SCR_PlayerProfile::PlayerUnlockedLevel() == 99999; }, false},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.key);
    store->DeleteAll();
    store->SetInt(c.key, c.stored);
    log->Clear();
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    EXPECT_TRUE(c.reads());
    EXPECT_EQ(store->GetInt(c.key, 12345), c.stored) << "kept as stored";
    bool named = false;
    for (const auto& entry : log->Entries())
      named = named || (entry.level == platform::LogLevel::Warning &&
                        entry.text.find(std::string("\"") + c.key + "\"") != std::string::npos);
    EXPECT_EQ(named, c.warns) << "a warning names an odd value's key";
  }
}

TEST_F(Profile, EverySetterWritesThroughAndAReloadReadsItBack) {
  Load();
  SCR_PlayerProfile::CurrentPlayerLevel(7);
  SCR_PlayerProfile::PlayerUnlockedLevel(9);
  SCR_PlayerProfile::IsSoundEnable(false);
  SCR_PlayerProfile::IsMusicEnable(false);
  SCR_PlayerProfile::IsNotificationEnable(false);
  SCR_PlayerProfile::TryNumber(4);
  SCR_PlayerProfile::IsAdsDisable(1);
  SCR_PlayerProfile::PlayerCoin(250);
  SCR_PlayerProfile::NextSpinnerClock("2024-03-10 21:30:05");
  SCR_PlayerProfile::NumberOfFreeSpin(0);
  SCR_PlayerProfile::WatchAdsSpinnerAvailable(2);
  SCR_PlayerProfile::CurrentEraser("0002");
  SCR_PlayerProfile::UnlockEraser("0002");

  const std::vector<std::pair<const char*, int>> ints = {
      {"PlayerLevel", 7},        {"PlayerUnlockedLevel", 9},
      {"SoundEnable", 0},        {"MusicEnable", 0},
      {"NotificationEnable", 0}, {"tryNumber", 4},
      {"AdsDisable", 1},         {"Coin", 250},
      {"FreeSpinner", 0},        {"watchAdsSpinnerRemaining", 2},
      {"EraserState_0002", 1},
  };
  for (const auto& [key, value] : ints) {
    EXPECT_EQ(store->TypeOf(key), platform::SettingType::Int) << key;
    EXPECT_EQ(store->GetInt(key, -999), value) << key;
  }
  EXPECT_EQ(store->GetString("NextSpinnerClock"), "2024-03-10 21:30:05");
  EXPECT_EQ(store->GetString("CurrentEraserID"), "0002");

  SCR_PlayerProfile::IsSoundEnable(true);
  EXPECT_EQ(store->GetInt("SoundEnable", -1), 1);

  // A new scene reloads: the values last set come back.
  SCR_PlayerProfile::LoadProfile(catalogue, true);
  EXPECT_EQ(SCR_PlayerProfile::CurrentPlayerLevel(), 7);
  EXPECT_EQ(SCR_PlayerProfile::PlayerUnlockedLevel(), 9);
  EXPECT_TRUE(SCR_PlayerProfile::IsSoundEnable());
  EXPECT_FALSE(SCR_PlayerProfile::IsMusicEnable());
  EXPECT_FALSE(SCR_PlayerProfile::IsNotificationEnable());
  EXPECT_EQ(SCR_PlayerProfile::TryNumber(), 4);
  EXPECT_EQ(SCR_PlayerProfile::IsAdsDisable(), 1);
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 250);
  EXPECT_EQ(SCR_PlayerProfile::NextSpinnerClock(), "2024-03-10 21:30:05");
  EXPECT_EQ(SCR_PlayerProfile::NumberOfFreeSpin(), 0);
  EXPECT_EQ(SCR_PlayerProfile::WatchAdsSpinnerAvailable(), 2);
  EXPECT_EQ(SCR_PlayerProfile::CurrentEraser(), "0002");
  EXPECT_TRUE(SCR_PlayerProfile::IsOwnedEraser("0002"));
}

TEST_F(Profile, APurchaseReportsTheEraserBeforeStoringItAndTheCoinsAfter) {
  Load();
  SCR_PlayerProfile::CurrentEraser("0000");
  SCR_PlayerProfile::PlayerCoin(300);
  witness->seen.clear();
  // The shop: choose the bought eraser, then set the new balance.
  SCR_PlayerProfile::CurrentEraser("0001");
  SCR_PlayerProfile::PlayerCoin(200);
  ASSERT_EQ(witness->seen.size(), 2u);

  const auto& select = witness->seen[0];
  EXPECT_EQ(select.record.kind, AnalyticsRecord::Kind::Event);
  EXPECT_EQ(select.record.name, "eraser_select");
  EXPECT_EQ(select.record.parameters,
            (std::vector<AnalyticsParameter>{{"old_eraser", std::string("0000")},
                                             {"current_eraser", std::string("0001")},
                                             {"game_location", std::string("eraser_select_popup")},
                                             {"user_id", AnalyticManager::UserID()}}));
  EXPECT_EQ(select.storedEraser, "0000") << "reported before anything is stored";

  const auto& coin = witness->seen[1];
  EXPECT_EQ(coin.record.kind, AnalyticsRecord::Kind::UserProperty);
  EXPECT_EQ(coin.record.name, "coin");
  EXPECT_EQ(coin.record.value, "200");
  EXPECT_EQ(coin.storedCoin, 200) << "reported after the store holds it";
  EXPECT_EQ(coin.profileCoin, 200) << "reading PlayerCoin inside the report gives the new value";
}

TEST_F(Profile, ChoosingTheEraserInUseStillReportsIt) {
  Load();
  SCR_PlayerProfile::CurrentEraser("0000");
  ASSERT_EQ(witness->seen.size(), 1u);
  EXPECT_EQ(witness->seen[0].record.parameters[0].value,
            platform::AnalyticsValue(std::string("0000")));
  EXPECT_EQ(witness->seen[0].record.parameters[1].value,
            platform::AnalyticsValue(std::string("0000")));
}

TEST_F(Profile, OnlyCoinsAndTheEraserTalkToAnalytics) {
  Load();
  SCR_PlayerProfile::CurrentPlayerLevel(3);
  SCR_PlayerProfile::IsMusicEnable(false);
  SCR_PlayerProfile::NumberOfFreeSpin(2);
  SCR_PlayerProfile::UnlockEraser("0001");
  EXPECT_TRUE(witness->seen.empty());
}

TEST_F(Profile, UnlockingMarksACatalogueEraserAndIgnoresOthers) {
  Load();
  SCR_PlayerProfile::UnlockEraser("0001");
  EXPECT_TRUE(SCR_PlayerProfile::IsOwnedEraser("0001"));
  EXPECT_EQ(store->GetInt("EraserState_0001", -1), 1);
  EXPECT_EQ(log->Lines(), std::vector<std::string>{"buy eraser 0001, 1"});

  log->Clear();
  const auto before = store->Entries();
  SCR_PlayerProfile::UnlockEraser("9999");
  EXPECT_FALSE(SCR_PlayerProfile::IsOwnedEraser("9999"));
  EXPECT_EQ(store->Entries().size(), before.size()) << "nothing written";
  EXPECT_TRUE(log->Lines().empty());
  EXPECT_FALSE(store->HasKey("EraserState_0000")) << "the first eraser is owned without a key";
}

TEST_F(Profile, CurrentEraserIsLookedUpInTheCatalogue) {
  Load();
  SCR_PlayerProfile::CurrentEraser("0002");
  auto found = SCR_PlayerProfile::GetCurrentEraser(catalogue);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->description, "a heart");

  SCR_PlayerProfile::CurrentEraser("0042");
  EXPECT_FALSE(SCR_PlayerProfile::GetCurrentEraser(catalogue).has_value()) << "no fallback";

  SCR_EraserInfo doubled;
  doubled.erasers = {{"0005", nullptr, 10, "first", TypeGetEraser::BUY},
                     {"0005", nullptr, 20, "second", TypeGetEraser::BUY}};
  SCR_PlayerProfile::CurrentEraser("0005");
  ASSERT_TRUE(SCR_PlayerProfile::GetCurrentEraser(doubled).has_value());
  EXPECT_EQ(SCR_PlayerProfile::GetCurrentEraser(doubled)->description, "second");
}

TEST_F(Profile, AWipedStoreShowsOnlyAtTheNextLoad) {
  Load();
  SCR_PlayerProfile::PlayerCoin(480);
  SCR_PlayerProfile::CurrentPlayerLevel(12);
  SCR_PlayerProfile::UnlockEraser("0001");
  SCR_PlayerProfile::CurrentEraser("0001");
  store->DeleteAll();
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 480);
  EXPECT_EQ(SCR_PlayerProfile::CurrentPlayerLevel(), 12);
  EXPECT_TRUE(SCR_PlayerProfile::IsOwnedEraser("0001"));

  SCR_PlayerProfile::LoadProfile(catalogue, false);
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 0);
  EXPECT_EQ(SCR_PlayerProfile::CurrentPlayerLevel(), 0);
  EXPECT_EQ(SCR_PlayerProfile::CurrentEraser(), "0000");
  EXPECT_TRUE(SCR_PlayerProfile::IsOwnedEraser("0000"));
  EXPECT_FALSE(SCR_PlayerProfile::IsOwnedEraser("0001"));
  EXPECT_EQ(SCR_PlayerProfile::NumberOfFreeSpin(), 1);
  EXPECT_EQ(SCR_PlayerProfile::WatchAdsSpinnerAvailable(), 3);
  EXPECT_EQ(SCR_PlayerProfile::NextSpinnerClock(), clock->Now().ToText());
}

TEST_F(Profile, TheWheelClockRoundTripsAndABadOneIsNamed) {
  Load();
  const platform::DateTime dayAhead = clock->Now().AddDays(1);
  SCR_PlayerProfile::NextSpinnerClock(dayAhead.ToText());
  SCR_PlayerProfile::LoadProfile(catalogue, false);
  ASSERT_TRUE(SCR_PlayerProfile::NextSpinnerClockTime().has_value());
  EXPECT_EQ(*SCR_PlayerProfile::NextSpinnerClockTime(), dayAhead) << "to the second";

  store->SetString("NextSpinnerClock", "03/10/2024 9:30 PM");
  log->Clear();
  SCR_PlayerProfile::LoadProfile(catalogue, false);
  EXPECT_EQ(SCR_PlayerProfile::NextSpinnerClock(), "03/10/2024 9:30 PM") << "kept as stored";
  log->Clear();
  EXPECT_FALSE(SCR_PlayerProfile::NextSpinnerClockTime().has_value());
  ASSERT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(log->Entries()[0].level, platform::LogLevel::Error);
  EXPECT_NE(log->Entries()[0].text.find("\"NextSpinnerClock\""), std::string::npos);
}

TEST_F(Profile, ASecondProcessOnTheSameFileReadsWhatTheFirstSet) {
  char pattern[] = "/tmp/rubout-profile-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  {
    GameServiceSet set;
    set.settings = platform::OpenSettingsStore(dir);
    set.clock = clock;
    ScopedGameServices run(std::move(set));
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    SCR_PlayerProfile::PlayerCoin(75);
    SCR_PlayerProfile::UnlockEraser("0002");
    SCR_PlayerProfile::CurrentEraser("0002");
    SCR_PlayerProfile::NextSpinnerClock(clock->Now().AddDays(1).ToText());
  }
  {
    GameServiceSet set;
    set.settings = platform::OpenSettingsStore(dir);
    set.clock = clock;
    ScopedGameServices run(std::move(set));
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 75);
    EXPECT_TRUE(SCR_PlayerProfile::IsOwnedEraser("0002"));
    EXPECT_EQ(SCR_PlayerProfile::CurrentEraser(), "0002");
    EXPECT_EQ(SCR_PlayerProfile::NextSpinnerClock(), "2024-03-10 21:30:05");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
