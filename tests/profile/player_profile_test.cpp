// The player profile: defaults of a fresh store, stored values read as they are, write-through
// setters, the analytics calls and their order, erasers, and the date-time text.
#include "profile/player_profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "floor/game_services.h"
#include "platform/engine/log.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/settings_store.h"
#include "telemetry/analytic_manager.h"

using platform::AnalyticsParameter;
using platform::AnalyticsRecord;

namespace {

// The pictures are null, so these tests also show that the profile works from ids and ownership
// without touching an image.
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
  // Shares the store with the fixture instead of copying it, so Write sees the live contents.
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
  // Not const, because ProfileOperations points it at its own store after the base fixture is
  // built.
  std::shared_ptr<platform::SettingsStore> store;
  std::vector<Seen> seen;
};

// The members are initialised before the constructor body runs, in declaration order, so store
// must stay above witness, which is built from it. In reverse order, services is destroyed before
// the witness, clock and store it was given.
class Profile : public ::testing::Test {
 protected:
  Profile() {
    // The expected texts below rest on this moment: one day later is "2024-03-10 21:30:05". It is
    // a whole second, so turning it into text and back loses nothing.
    clock->Set(*platform::DateTime::FromFields(2024, 3, 9, 21, 30, 5));
    GameServiceSet set;
    set.settings = store;
    set.clock = clock;
    set.analytics = MakeAnalyticsService(clock);
    // The sink has to be added before the set is moved into services on the next line.
    set.analytics->AddSink(witness);
    services.emplace(std::move(set));
    // The tracker is made (and its start-up records dropped) before each case.
    AnalyticManager::GetInstance();
    witness->seen.clear();
    log->Clear();
  }
  // Clears the log after loading, so a test that checks log lines sees just those of its own
  // calls.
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

// Calls LoadProfile directly rather than Load, because the lines logged by the load are part of
// what is checked.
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
  // With no stored text the next spin falls at the clock's time during the load, so it becomes due
  // as soon as the clock moves on.
  EXPECT_EQ(SCR_PlayerProfile::NextSpinnerClock(), "2024-03-09 21:30:05");
  // A moment later the wheel's clock is in the past: a free spin is due.
  clock->Advance(platform::TimeSpan::FromSeconds(1));
  auto next = SCR_PlayerProfile::NextSpinnerClockTime();
  // An assertion, since the next line dereferences the optional.
  ASSERT_TRUE(next.has_value());
  EXPECT_LT(*next, clock->Now());
  // The whole log is compared, in order: one line per eraser, in catalogue order. 0000 shows 1
  // although the store has no key for it.
  EXPECT_EQ(log->Lines(),
            (std::vector<std::string>{"load profile", "trackOwnedErasers EraserState_0000: 1",
                                      "trackOwnedErasers EraserState_0001: 0",
                                      "trackOwnedErasers EraserState_0002: 0"}));
  // Compares the number of entries, which would grow if the load stored a default under a new key.
  EXPECT_EQ(store->Entries().size(), before.size()) << "loading writes nothing";
}

struct StoredCase {
  const char* key;
  int stored;
  // Runs after the load and queries the profile's static state, so a case needs no captured
  // objects.
  std::function<bool()> reads;  // what the profile must answer
  bool warns;                   // not a value the game writes
};

// A switch is on only for 1: the values 5, -1, 2 and 0 all read as off, and of these 0 alone
// passes without a warning. A stored 0 for EraserState_0000 overrides the default ownership of the
// first eraser. Numbers are not clamped: -40 coins stay -40 and draw a warning, while level 99999
// draws none.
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
    // The cases share one store, so it is emptied first and the load sees the key of this case
    // alone.
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->SetInt(c.key, c.stored));
    log->Clear();
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    EXPECT_TRUE(c.reads());
    // The fallback 12345 is not used by any case, so a key deleted by the load fails here instead
    // of passing by chance.
    EXPECT_EQ(store->GetInt(c.key, 12345), c.stored) << "kept as stored";
    bool named = false;
    // The key is matched with its quotes, at warning level. The ownership lines of the load also
    // contain EraserState keys, but without quotes, so they do not count as a warning.
    for (const auto& entry : log->Entries())
      named = named || (entry.level == platform::LogLevel::Warning &&
                        entry.text.find(std::string("\"") + c.key + "\"") != std::string::npos);
    EXPECT_EQ(named, c.warns) << "a warning names an odd value's key";
  }
}

// Each accessor is a pair of overloads: with an argument it sets, without one it reads. The values
// differ from the defaults, so a setter that did nothing would show after the reload.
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
  // Exactly one day ahead of the fixture's clock, which the load accepts; a time much further
  // ahead would be brought back and spoil the comparison after the reload.
  SCR_PlayerProfile::NextSpinnerClock("2024-03-10 21:30:05");
  SCR_PlayerProfile::NumberOfFreeSpin(0);
  SCR_PlayerProfile::WatchAdsSpinnerAvailable(2);
  // The eraser is chosen before it is unlocked: the setter stores the id without asking for
  // ownership.
  SCR_PlayerProfile::CurrentEraser("0002");
  SCR_PlayerProfile::UnlockEraser("0002");

  // Several keys differ from their accessor: NumberOfFreeSpin is kept under FreeSpinner,
  // WatchAdsSpinnerAvailable under watchAdsSpinnerRemaining and TryNumber under tryNumber.
  // Renaming one would lose the values players have already stored.
  const std::vector<std::pair<const char*, int>> ints = {
      {"PlayerLevel", 7},        {"PlayerUnlockedLevel", 9},
      {"SoundEnable", 0},        {"MusicEnable", 0},
      {"NotificationEnable", 0}, {"tryNumber", 4},
      {"AdsDisable", 1},         {"Coin", 250},
      {"FreeSpinner", 0},        {"watchAdsSpinnerRemaining", 2},
      {"EraserState_0002", 1},
  };
  for (const auto& [key, value] : ints) {
    // The type is checked as well as the value: a switch is stored as the integer 0 or 1, not as a
    // separate boolean type.
    EXPECT_EQ(store->TypeOf(key), platform::SettingType::Int) << key;
    EXPECT_EQ(store->GetInt(key, -999), value) << key;
  }
  EXPECT_EQ(store->GetString("NextSpinnerClock"), "2024-03-10 21:30:05");
  EXPECT_EQ(store->GetString("CurrentEraserID"), "0002");

  // Turning a switch on has to store exactly 1, as any other number would read as off after the
  // next load.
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
  // The two setters above send records of their own, which must not count towards the purchase.
  witness->seen.clear();
  // The shop: choose the bought eraser, then set the new balance.
  SCR_PlayerProfile::CurrentEraser("0001");
  SCR_PlayerProfile::PlayerCoin(200);
  ASSERT_EQ(witness->seen.size(), 2u);

  const auto& select = witness->seen[0];
  EXPECT_EQ(select.record.kind, AnalyticsRecord::Kind::Event);
  EXPECT_EQ(select.record.name, "eraser_select");
  // The vectors are compared whole, so the order of the parameters matters as well as their
  // values: the old eraser comes before the new one.
  EXPECT_EQ(select.record.parameters,
            (std::vector<AnalyticsParameter>{{"old_eraser", std::string("0000")},
                                             {"current_eraser", std::string("0001")},
                                             {"game_location", std::string("eraser_select_popup")},
                                             {"user_id", AnalyticManager::UserID()}}));
  EXPECT_EQ(select.storedEraser, "0000") << "reported before anything is stored";

  const auto& coin = witness->seen[1];
  EXPECT_EQ(coin.record.kind, AnalyticsRecord::Kind::UserProperty);
  EXPECT_EQ(coin.record.name, "coin");
  // A user property carries text, so the balance 200 arrives as "200".
  EXPECT_EQ(coin.record.value, "200");
  EXPECT_EQ(coin.storedCoin, 200) << "reported after the store holds it";
  EXPECT_EQ(coin.profileCoin, 200) << "reading PlayerCoin inside the report gives the new value";
}

// The setter has no shortcut for an unchanged value: old and new eraser are both "0000", and one
// record is still sent.
TEST_F(Profile, ChoosingTheEraserInUseStillReportsIt) {
  Load();
  SCR_PlayerProfile::CurrentEraser("0000");
  ASSERT_EQ(witness->seen.size(), 1u);
  EXPECT_EQ(witness->seen[0].record.parameters[0].value,
            platform::AnalyticsValue(std::string("0000")));
  EXPECT_EQ(witness->seen[0].record.parameters[1].value,
            platform::AnalyticsValue(std::string("0000")));
}

// Covers a level, a switch, a spin count and an unlock. Unlocking is silent too, so a purchase is
// reported through the choice of the eraser and the new balance.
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
  // The number after the id is the new state, 1 for owned.
  EXPECT_EQ(log->Lines(), std::vector<std::string>{"buy eraser 0001, 1"});

  log->Clear();
  // Taken after the valid unlock, so the comparison below is about the unknown id alone.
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

  // The setter accepts an id that is in no catalogue. The lookup then gives an empty result rather
  // than the first eraser, so callers have to test it before use.
  SCR_PlayerProfile::CurrentEraser("0042");
  EXPECT_FALSE(SCR_PlayerProfile::GetCurrentEraser(catalogue).has_value()) << "no fallback";

  // With a repeated id the later entry wins. The lookup searches the catalogue passed in, not the
  // loaded one, which has no 0005.
  SCR_EraserInfo doubled;
  doubled.erasers = {{"0005", nullptr, 10, "first", TypeGetEraser::BUY},
                     {"0005", nullptr, 20, "second", TypeGetEraser::BUY}};
  SCR_PlayerProfile::CurrentEraser("0005");
  ASSERT_TRUE(SCR_PlayerProfile::GetCurrentEraser(doubled).has_value());
  EXPECT_EQ(SCR_PlayerProfile::GetCurrentEraser(doubled)->description, "second");
}

// The getters answer from static state filled by LoadProfile and the setters, not from the store.
// Code that wipes the store must load again before the game shows the defaults.
TEST_F(Profile, AWipedStoreShowsOnlyAtTheNextLoad) {
  Load();
  SCR_PlayerProfile::PlayerCoin(480);
  SCR_PlayerProfile::CurrentPlayerLevel(12);
  SCR_PlayerProfile::UnlockEraser("0001");
  SCR_PlayerProfile::CurrentEraser("0001");
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 480);
  EXPECT_EQ(SCR_PlayerProfile::CurrentPlayerLevel(), 12);
  EXPECT_TRUE(SCR_PlayerProfile::IsOwnedEraser("0001"));

  // The load has to reset what the earlier session left in memory, ownership included: 0001 was
  // unlocked above and must be locked again.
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

  // Written straight to the store, past the setter, so the profile notices it at the following
  // load.
  EXPECT_TRUE(store->SetString("NextSpinnerClock", "03/10/2024 9:30 PM"));
  log->Clear();
  SCR_PlayerProfile::LoadProfile(catalogue, false);
  // The text getter hands back the stored text unparsed, so a text in another format survives here
  // and fails only when it is read as a time.
  EXPECT_EQ(SCR_PlayerProfile::NextSpinnerClock(), "03/10/2024 9:30 PM") << "kept as stored";
  // Cleared again after the load, so the single entry expected below comes from
  // NextSpinnerClockTime itself.
  log->Clear();
  EXPECT_FALSE(SCR_PlayerProfile::NextSpinnerClockTime().has_value());
  ASSERT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(log->Entries()[0].level, platform::LogLevel::Error);
  EXPECT_NE(log->Entries()[0].text.find("\"NextSpinnerClock\""), std::string::npos);
}

// Counts the writes that reach the store: a value-changing operation is one Apply.
struct CountingStore : platform::MemorySettingsStore {
  // Counts the call, then lets the base class store the value. Test setup goes through here too,
  // so a test resets the counters before the operation it measures.
  bool SetInt(std::string_view key, int value) override {
    ++singleSets;
    return MemorySettingsStore::SetInt(key, value);
  }
  bool SetString(std::string_view key, std::string_view value) override {
    ++singleSets;
    return MemorySettingsStore::SetString(key, value);
  }
  // Adds one string per transaction, listing its keys in quotes, such as "\"PlayerLevel\",
  // \"PlayerUnlockedLevel\"". The number of strings is the number of transactions, and comparing a
  // string also fixes the order of the keys.
  bool Apply(const platform::SettingsChanges& changes) override {
    applied.push_back(changes.Keys());
    return MemorySettingsStore::Apply(changes);
  }
  int singleSets = 0;
  std::vector<std::string> applied;
};

// Puts the counting store in place of the plain one. Tests built on this fixture must prepare and
// check values through counting, because the inherited store is no longer the one the profile
// uses.
class ProfileOperations : public Profile {
 protected:
  // The base constructor has already installed its services, so the current set can be copied and
  // just its settings replaced; clock and analytics stay the same.
  ProfileOperations() {
    GameServiceSet set = GameServices::Current();
    set.settings = counting;
    GameServices::Install(set);
    // Without this the witness would go on reading the plain store and miss what the profile
    // writes.
    witness->store = counting;
    AnalyticManager::GetInstance();  // made again for the new services, before each case
    witness->seen.clear();
  }
  std::shared_ptr<CountingStore> counting = std::make_shared<CountingStore>();
};

// The price may use up the balance: 100 coins buy at 100 and leave 0, while 99 do not. A price of
// -100 is refused, as subtracting it would raise 300 coins to 400.
TEST_F(ProfileOperations, APurchaseIsOneTransactionOrNothing) {
  struct Case {
    const char* name;
    int coins;
    Eraser eraser;
    bool bought;
  };
  const Case cases[] = {
      {"enough coins", 300, {"0001", nullptr, 100, "a star", TypeGetEraser::BUY}, true},
      {"exactly the price", 100, {"0001", nullptr, 100, "a star", TypeGetEraser::BUY}, true},
      {"one coin short", 99, {"0001", nullptr, 100, "a star", TypeGetEraser::BUY}, false},
      {"a negative price", 300, {"0001", nullptr, -100, "a star", TypeGetEraser::BUY}, false},
      {"not in the catalogue", 300, {"0009", nullptr, 10, "a moon", TypeGetEraser::BUY}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(counting->DeleteAll());
    // Has to come before the load, which is when the profile takes over the stored balance. It
    // also counts as a single write, hence the reset below.
    counting->SetInt("Coin", c.coins);
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    counting->singleSets = 0;
    counting->applied.clear();
    witness->seen.clear();
    EXPECT_EQ(SCR_PlayerProfile::BuyEraser(c.eraser), c.bought);
    // A refused purchase leaves the balance as it was: 99 stays 99, while 300 at price 100 becomes
    // 200.
    const int coinsAfter = c.bought ? c.coins - c.eraser.price : c.coins;
    EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), coinsAfter);
    EXPECT_EQ(counting->GetInt("Coin"), coinsAfter);
    EXPECT_EQ(SCR_PlayerProfile::IsOwnedEraser(c.eraser.id), c.bought);
    EXPECT_EQ(SCR_PlayerProfile::CurrentEraser(), c.bought ? c.eraser.id : "0000");
    // Holds for a completed purchase too: the values go through Apply, and the base class's Apply
    // must not call the overridden setters.
    EXPECT_EQ(counting->singleSets, 0);
    if (c.bought) {
      EXPECT_EQ(counting->applied,
                std::vector<std::string>{"\"EraserState_0001\", \"CurrentEraserID\", \"Coin\""});
      // The eraser is reported before anything is stored, the balance once it is.
      ASSERT_EQ(witness->seen.size(), 2u);
      EXPECT_EQ(witness->seen[0].record.name, "eraser_select");
      // The store was emptied for this case and has no chosen eraser yet, so the missing key
      // proves that the report came before the transaction.
      EXPECT_EQ(witness->seen[0].storedEraser, "<none>");
      EXPECT_EQ(witness->seen[1].record.name, "coin");
      EXPECT_EQ(witness->seen[1].storedCoin, coinsAfter);
    } else {
      EXPECT_TRUE(counting->applied.empty());
      EXPECT_TRUE(witness->seen.empty());
    }
  }
}

// Adding 50 to the maximum less 1 would overflow a signed int, which is undefined in C++. The sum
// has to be limited before it is formed, at both ends and on each path that changes coins here.
TEST_F(ProfileOperations, CoinsSaturateInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* name;
    int coins;
    std::function<void()> act;
    int expected;
  };
  const Case cases[] = {
      {"a prize near the top", kMax - 1,
       [] { SCR_PlayerProfile::GrantReward(SCR_PlayerProfile::Reward::Coins(50)); }, kMax},
      {"a level's coins at the top", kMax, [] { SCR_PlayerProfile::PayLevel(1, 1, 50); }, kMax},
      {"a spend at the bottom", kMin + 3,
       [] { SCR_PlayerProfile::GrantReward(SCR_PlayerProfile::Reward::Coins(-5)); }, kMin},
      {"a pending prize near the top", kMax - 10,
       [] {
         // Spending stores the prize without paying it. The addition that could overflow happens
         // in the next call.
         SCR_PlayerProfile::SpendSpin(true, GameServices::Clock()->Now(),
                                      SCR_PlayerProfile::Reward::Coins(200));
         SCR_PlayerProfile::PayPendingSpinPrize();
       },
       kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(counting->DeleteAll());
    counting->SetInt("Coin", c.coins);
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    c.act();
    // Memory and store are both checked, since a limit applied to one of them would show up as a
    // different balance after the next load.
    EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), c.expected);
    EXPECT_EQ(counting->GetInt("Coin"), c.expected);
  }
}

TEST_F(ProfileOperations, ALevelIsPaidInOneTransaction) {
  counting->SetInt("Coin", 20);
  SCR_PlayerProfile::LoadProfile(catalogue, false);
  counting->applied.clear();
  // The first argument goes to PlayerLevel, the second to PlayerUnlockedLevel, and the third is
  // added to the coins: 20 + 50 = 70.
  SCR_PlayerProfile::PayLevel(4, 4, 50);
  EXPECT_EQ(counting->applied,
            std::vector<std::string>{"\"PlayerLevel\", \"PlayerUnlockedLevel\", \"Coin\""});
  EXPECT_EQ(counting->GetInt("PlayerLevel"), 4);
  EXPECT_EQ(counting->GetInt("PlayerUnlockedLevel"), 4);
  EXPECT_EQ(counting->GetInt("Coin"), 70);
  // Level 2 is below the unlocked level 4, which is passed along unchanged. With 0 coins the Coin
  // key is left out of the transaction altogether.
  SCR_PlayerProfile::PayLevel(2, 4, 0);  // a replay that pays nothing leaves the coins alone
  EXPECT_EQ(counting->applied.back(), "\"PlayerLevel\", \"PlayerUnlockedLevel\"");
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 70);
}

// A spin has two steps. SpendSpin uses up the spin and stores the prize together, and
// PayPendingSpinPrize credits it later. A prize therefore outlives a restart between the two, and
// cannot be paid without its spin having been used.
TEST_F(ProfileOperations, ASpinCommitsItsPrizeWhichIsPaidOnce) {
  struct Case {
    const char* name;
    bool isFree;
    SCR_PlayerProfile::Reward prize;
    // The stored text has three words: free or earned, then the kind of prize, then the amount or
    // the eraser id.
    const char* stored;
    int coinsPaid;
    bool eraserOwned;
  };
  const Case cases[] = {
      {"free, coins", true, SCR_PlayerProfile::Reward::Coins(50), "free coin 50", 50, false},
      {"earned, an eraser", false, SCR_PlayerProfile::Reward::OfEraser("0001"),
       "earned eraser 0001", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(counting->DeleteAll());
    counting->SetInt("Coin", 100);
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    // Kept so the expected next spin is worked out from the same moment that is passed to
    // SpendSpin.
    const platform::DateTime now = clock->Now();
    counting->applied.clear();
    SCR_PlayerProfile::SpendSpin(c.isFree, now, c.prize);
    ASSERT_EQ(counting->applied.size(), 1u);
    EXPECT_EQ(counting->GetString("PendingSpinPrize"), c.stored);
    if (c.isFree) {
      EXPECT_EQ(counting->GetString("NextSpinnerClock"), now.AddDays(1).ToText());
      // A free spin does not write this key, so the fallback 3 stands for the untouched default.
      EXPECT_EQ(counting->GetInt("watchAdsSpinnerRemaining", 3), 3);
    } else {
      // An earned spin takes one from the default count, 3 to 2, and leaves the free spin's clock
      // alone.
      EXPECT_FALSE(counting->HasKey("NextSpinnerClock"));
      EXPECT_EQ(counting->GetInt("watchAdsSpinnerRemaining"), 2);
    }
    EXPECT_EQ(counting->GetInt("Coin"), 100) << "committed, not paid yet";

    // A restart finds it pending; paying it credits and clears it in one transaction.
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    // The load in between means that this value was parsed back from the stored text, not
    // remembered.
    ASSERT_EQ(SCR_PlayerProfile::PendingSpinPrize(),
              (SCR_PlayerProfile::PendingPrize{c.prize, c.isFree}));
    counting->applied.clear();
    EXPECT_EQ(SCR_PlayerProfile::PayPendingSpinPrize(),
              (SCR_PlayerProfile::PendingPrize{c.prize, c.isFree}));
    EXPECT_EQ(counting->applied.size(), 1u);
    // 100 + 50 = 150 for the coin prize; the eraser prize leaves the balance at 100.
    EXPECT_EQ(counting->GetInt("Coin"), 100 + c.coinsPaid);
    EXPECT_EQ(SCR_PlayerProfile::IsOwnedEraser("0001"), c.eraserOwned);
    // With the coin prize this key was never written, and GetInt without a fallback then gives 0.
    EXPECT_EQ(counting->GetInt("EraserState_0001"), c.eraserOwned ? 1 : 0);
    EXPECT_FALSE(counting->HasKey("PendingSpinPrize"));
    // The stored prize is gone after the first payment, so a repeated call returns nothing and
    // adds nothing.
    EXPECT_EQ(SCR_PlayerProfile::PayPendingSpinPrize(), std::nullopt) << "paid once";
    EXPECT_EQ(counting->GetInt("Coin"), 100 + c.coinsPaid);
  }
}

// Starts at 0, where taking one away would give -1. The spin is still accepted and the count stays
// at 0.
TEST_F(ProfileOperations, AnEarnedSpinNeverTakesTheCountBelowNothing) {
  counting->SetInt("watchAdsSpinnerRemaining", 0);
  SCR_PlayerProfile::LoadProfile(catalogue, false);
  SCR_PlayerProfile::SpendSpin(false, clock->Now(), SCR_PlayerProfile::Reward::Coins(5));
  EXPECT_EQ(SCR_PlayerProfile::WatchAdsSpinnerAvailable(), 0);
}

TEST_F(ProfileOperations, AnUnreadablePendingPrizeIsNamedAndKept) {
  // In turn: no amount, a negative amount, a letter after the number, an unknown kind, an unknown
  // first word, and a word too many. The whole text has to match; a readable beginning is not
  // enough.
  for (const char* text : {"free coin", "free coin -5", "free coin 5x", "free gem 5",
                           "sometime coin 5", "free coin 5 more"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(counting->DeleteAll());
    counting->SetString("PendingSpinPrize", text);
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    log->Clear();
    EXPECT_EQ(SCR_PlayerProfile::PayPendingSpinPrize(), std::nullopt);
    EXPECT_TRUE(log->Contains("SCR_PlayerProfile: \"PendingSpinPrize\" holds '" +
                              std::string(text) + "', not a wheel prize; kept as stored"));
    // The text stays in the store, so the payment must not clear the key when it cannot read the
    // prize.
    EXPECT_EQ(counting->GetString("PendingSpinPrize"), text);
    EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 0);
  }
}

TEST_F(Profile, ANextSpinMoreThanADayAheadIsBroughtBackToADay) {
  const platform::DateTime now = clock->Now();
  struct Case {
    const char* name;
    platform::TimeSpan ahead;
    bool broughtBack;
  };
  // The limit is looser than a day: 25 hours ahead is kept and 27 hours is brought back. A time
  // already past is left alone, which keeps a due spin due.
  const Case cases[] = {
      {"due", platform::TimeSpan::FromSeconds(-60), false},
      {"a day", platform::TimeSpan::FromDays(1), false},
      {"a day and an hour of daylight saving", platform::TimeSpan::FromSeconds(86400 + 3600),
       false},
      {"a day and three hours", platform::TimeSpan::FromSeconds(86400 + 3 * 3600), true},
      {"a year", platform::TimeSpan::FromDays(365), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stored = (now + c.ahead).ToText();
    EXPECT_TRUE(store->SetString("NextSpinnerClock", stored));
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    // A time too far ahead becomes now plus one day, not now, so correcting the clock does not
    // hand out a free spin at once.
    const std::string expected = c.broughtBack ? now.AddDays(1).ToText() : stored;
    EXPECT_EQ(SCR_PlayerProfile::NextSpinnerClock(), expected);
    EXPECT_EQ(store->GetString("NextSpinnerClock"), expected);
    // The message is expected exactly when the time was changed, so an accepted time must not log
    // it.
    EXPECT_EQ(log->Contains("SCR_PlayerProfile: the next free spin " + stored +
                            " is more than a day ahead of the clock (" + now.ToText() +
                            "); brought back to " + now.AddDays(1).ToText()),
              c.broughtBack);
    log->Clear();
  }
}

TEST_F(Profile, OnTheLastDayOfTheCalendarTheNextSpinStaysReadable) {
  // A day after this noon would fall in the year 10000, which a four-digit year cannot hold. The
  // stored time has to stay within the calendar and still be later than now.
  clock->Set(*platform::DateTime::FromFields(9999, 12, 31, 12, 0, 0));
  Load();
  SCR_PlayerProfile::SpendSpin(true, clock->Now(), SCR_PlayerProfile::Reward::Coins(50));
  const platform::DateTimeParseResult next =
      platform::ParseDateTime(store->GetString("NextSpinnerClock"));
  // The parse result converts to bool and carries the error text, which is printed if the stored
  // time cannot be read.
  ASSERT_TRUE(next) << next.error;
  EXPECT_GT(*next.value, clock->Now()) << "not due again at once";
}

TEST_F(Profile, ASecondProcessOnTheSameFileReadsWhatTheFirstSet) {
  // A writable array, not a pointer to a literal, because mkdtemp replaces the six X characters in
  // place.
  char pattern[] = "/tmp/rubout-profile-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  {
    GameServiceSet set;
    // Each block opens its own store on the same directory, so the values can pass from one to the
    // other only through what was saved there. No analytics service is put in these sets.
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
    // The static profile still holds what the first block set. This load replaces it with the
    // stored values; without it the checks below would pass from memory.
    SCR_PlayerProfile::LoadProfile(catalogue, false);
    EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 75);
    EXPECT_TRUE(SCR_PlayerProfile::IsOwnedEraser("0002"));
    EXPECT_EQ(SCR_PlayerProfile::CurrentEraser(), "0002");
    EXPECT_EQ(SCR_PlayerProfile::NextSpinnerClock(), "2024-03-10 21:30:05");
  }
  // The checks after the directory is made do not abort the test, so a failed one still lets this
  // removal run.
  std::filesystem::remove_all(dir);
}

}  // namespace
