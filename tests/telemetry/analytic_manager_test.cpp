// The event tracker: its events compared whole, the user identifier across runs, the play-time
// and coin properties.
#include "telemetry/analytic_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <thread>

#include "telemetry/base64.h"
#include "telemetry_fixture.h"

using platform::AnalyticsParameter;
using platform::AnalyticsRecord;
using Kind = platform::AnalyticsRecord::Kind;

namespace {

AnalyticsParameter S(const char* name, const char* value) {
  return {name, std::string(value)};
}
AnalyticsParameter F(const char* name, double value) {
  return {name, value};
}
AnalyticsParameter I(const char* name, std::int64_t value) {
  return {name, value};
}

// Installs fake services for one test and captures the log. A test that looks at what the tracker
// sends on its first use calls GetInstance() itself; the others go through Made(), which drops
// those records.
class Tracker : public ::testing::Test {
 protected:
  // Makes the tracker (its first use) and forgets what that sent, so each case sees its own.
  AnalyticManager& Made() {
    // Within one run this returns the same tracker each time, so in a loop over cases the clearing
    // below also removes what the previous case sent and logged.
    AnalyticManager& tracker = AnalyticManager::GetInstance();
    fakes.sink->Clear();
    log->Clear();
    return tracker;
  }

  // Declared before services, which is built from it; members are destroyed in reverse order, so
  // the installed set goes away while the fakes still exist.
  FakeServices fakes;
  ScopedGameServices services{fakes.Set()};
  platform::ScopedLogCapture log;
};

// One row of the event table: the label names the row in a failure, call makes the one tracking
// call, and the rest is the event name, the parameters in order and the exact log lines expected
// from it.
struct EventCase {
  const char* label;
  std::function<void(AnalyticManager&)> call;
  const char* event;
  std::vector<AnalyticsParameter> parameters;
  std::vector<std::string> lines;
};

// Runs each tracking call alone and expects one record from it. Where an event carries user_id it
// comes last, except in ads_earn_reward, where the location follows it. The level click, shop item
// click, button click and remaining advertisement events carry none.
TEST_F(Tracker, EachOperationSendsOneEventWithItsParametersInOrder) {
  const char* uid = kDeviceUserId;
  // Stage arguments follow two conventions. Clicks, purchases and ratings take a 0-based stage and
  // report it plus one, so the shop click's 4 becomes "5" and the rating's 9 becomes "10". Stage
  // start and stage end report their number as given, 12 as "12" and -1 as "-1".
  const std::vector<EventCase> cases = {
      {"level click reports 0-based stages 1-based",
       [](AnalyticManager& t) { t.TrackLevelClick(0, 0, "level_menu"); },
       "Level_select_click",
       {S("level_select", "1"), S("current_stage", "1"), S("game_location", "level_menu")},
       {"TrackLevelClick"}},
      {"shop item click",
       [](AnalyticManager& t) { t.TrackShopItemClick("eraser_07", 4, "shop_menu"); },
       "shop_item_click",
       {S("item_name", "eraser_07"), S("current_stage", "5"), S("game_location", "shop_menu")},
       {"TrackShopItemClick"}},
      {"stage end writes four lines",
       [](AnalyticManager& t) { t.TrackGameStageEndEvent(3, 2, true, "classic"); },
       "game_stage_end",
       {S("stage_number", "3"), S("try_number", "2"), S("eraser_type", "classic"),
        S("was_use_hint", "True"), S("user_id", uid)},
       {"TrackGameStageEndEvent", "stageNumber === 3", "tryNumber === 2", "wasUseHint === True"}},
      {"stage end without hint, negative numbers",
       [](AnalyticManager& t) { t.TrackGameStageEndEvent(-1, 0, false, ""); },
       "game_stage_end",
       {S("stage_number", "-1"), S("try_number", "0"), S("eraser_type", ""),
        S("was_use_hint", "False"), S("user_id", uid)},
       {"TrackGameStageEndEvent", "stageNumber === -1", "tryNumber === 0", "wasUseHint === False"}},
      {"stage start",
       [](AnalyticManager& t) { t.TrackGameStageStartEvent(12, 4); },
       "game_stage_start",
       {S("stage_number", "12"), S("try_number", "4"), S("user_id", uid)},
       {"TrackGameStageStartEvent"}},
      {"purchase: price floating-point, stage an integer value",
       [](AnalyticManager& t) {
         // 1.5 is exact in float, so widening it to double still equals F("price", 1.5). A price
         // such as 0.1f would widen to a slightly different double and fail the exact comparison.
         t.TrackIapPurchase("2024-01-01 12:00:00", true, 1.5f, "tx-9", "pack_big", "none", 6,
                            "shop_menu");
       },
       "Iap_pack_purchased",
       {S("time", "2024-01-01 12:00:00"), S("transaction_id", "tx-9"), F("price", 1.5),
        S("pack_id", "pack_big"), S("success", "True"), S("error_code", "none"),
        I("current_stage", 7), S("game_location", "shop_menu"), S("user_id", uid)},
       {"TrackIapPurchase"}},
      {"pack click: stage as text",
       [](AnalyticManager& t) { t.TrackIapClick("t0", "pack_small", 0, "shop_menu"); },
       "click_on_iap_pack",
       {S("time", "t0"), S("pack_id", "pack_small"), S("current_stage", "1"),
        S("game_location", "shop_menu"), S("user_id", uid)},
       {"TrackIapClick"}},
      {"rate: point floating-point",
       [](AnalyticManager& t) { t.TrackRateEvent(4.5f, 9, "rate_popup"); },
       "rate_the_game",
       {F("point", 4.5), S("current_stage", "10"), S("game_location", "rate_popup"),
        S("user_id", uid)},
       {"TrackRateEvent"}},
      {"free spin",
       [](AnalyticManager& t) { t.TrackDailySpinEvent(true, "coin", 50, "daily_screen"); },
       "daily_spin",
       {S("type", "Free"), S("reward_name", "coin"), S("reward_amount", "50"),
        S("game_location", "daily_screen"), S("user_id", uid)},
       {"TrackDailySpinEvent rewardName  = coin"}},
      {"advertisement spin",
       [](AnalyticManager& t) { t.TrackDailySpinEvent(false, "eraser", 1, "daily_screen"); },
       "daily_spin",
       {S("type", "Ads"), S("reward_name", "eraser"), S("reward_amount", "1"),
        S("game_location", "daily_screen"), S("user_id", uid)},
       {"TrackDailySpinEvent rewardName  = eraser"}},
      {"currency spent",
       [](AnalyticManager& t) { t.TrackCurrencySpentEvent("eraser_03", 1, 200, 35, "shop_menu"); },
       "currency_spent",
       {S("item_name", "eraser_03"), S("item_amount", "1"), S("coin_spent", "200"),
        S("coint_remaining", "35"), S("game_location", "shop_menu"), S("user_id", uid)},
       {"TrackCurrencySpentEvent"}},
      {"eraser select",
       [](AnalyticManager& t) { t.TrackEraserSelectEvent("0000", "0003", "eraser_select_popup"); },
       "eraser_select",
       {S("old_eraser", "0000"), S("current_eraser", "0003"),
        S("game_location", "eraser_select_popup"), S("user_id", uid)},
       {"TrackEraserSelectEvent"}},
      {"hint press passes the stage text unchanged",
       [](AnalyticManager& t) { t.TrackHintPressEvent("5", "game_play"); },
       "hint_press",
       {S("current_stage", "5"), S("game_location", "game_play"), S("user_id", uid)},
       {"TrackHintPressEvent"}},
      {"hint use",
       [](AnalyticManager& t) { t.TrackHintUseEvent("level 5", "game_play"); },
       "hint_use",
       {S("current_stage", "level 5"), S("game_location", "game_play"), S("user_id", uid)},
       {"TrackHintUseEvent"}},
      {"setting flags",
       [](AnalyticManager& t) { t.TrackSettingEvent(true, false, true, "setting_popup"); },
       "setting",
       {S("sound", "True"), S("music", "False"), S("notification", "True"),
        S("game_location", "setting_popup"), S("user_id", uid)},
       {"TrackEventSettingEvent"}},
      {"button click: two parameters, no user id",
       [](AnalyticManager& t) { t.TrackButtonClick("button_hint", "game_play"); },
       "button_click",
       {S("button_name", "button_hint"), S("game_location", "game_play")},
       {"TrackButtonClick"}},
      {"ads show: two lines",
       [](AnalyticManager& t) { t.TrackAdsShow("admob", "banner", "t1", "main_menu"); },
       "ads_show",
       {S("source", "admob"), S("ads_type", "banner"), S("time", "t1"),
        S("game_location", "main_menu")},
       {"TrackAdsShow gameLocation = main_menu", "main_menu"}},
      {"ads show failed: time before error",
       [](AnalyticManager& t) { t.TrackAdsShowFailed("s", "inter", "E3", "t2", "game_play"); },
       "Ads_Show_Failed",
       {S("source", "s"), S("ads_type", "inter"), S("time", "t2"), S("error_code", "E3"),
        S("game_location", "game_play")},
       {"TrackAdsShowFailed gameLocation = game_play", "game_play"}},
      {"ads error: error before time",
       [](AnalyticManager& t) { t.TrackAdsError("s", "inter", "E4", "t3", "game_play"); },
       "ads_error",
       {S("source", "s"), S("ads_type", "inter"), S("error_code", "E4"), S("time", "t3"),
        S("game_location", "game_play")},
       {"TrackAdsError"}},
      {"ads load failed: error before time",
       [](AnalyticManager& t) { t.TrackAdsLoadedFailed("s", "rewarded", "E5", "t4", "shop_menu"); },
       "Ads_Load_Failed",
       {S("source", "s"), S("ads_type", "rewarded"), S("error_code", "E5"), S("time", "t4"),
        S("game_location", "shop_menu")},
       {"TrackAdsLoadedFail"}},
      {"ads close",
       [](AnalyticManager& t) { t.TrackAdsClose("s", "inter", "t5", "game_play"); },
       "ads_close",
       {S("source", "s"), S("ads_type", "inter"), S("time", "t5"), S("game_location", "game_play")},
       {"TrackAdsClose"}},
      {"ads load",
       [](AnalyticManager& t) { t.TrackAdsLoaded("s", "banner", "t6", "game_play"); },
       "ads_load",
       {S("source", "s"), S("ads_type", "banner"), S("time", "t6"),
        S("game_location", "game_play")},
       {"TrackAdsLoaded"}},
      {"ads click",
       [](AnalyticManager& t) { t.TrackAdsClick("s", "banner", "t7", "main_menu"); },
       "ads_click",
       {S("source", "s"), S("ads_type", "banner"), S("time", "t7"),
        S("game_location", "main_menu")},
       {"TrackAdsClick"}},
      {"earn reward: user id before the location",
       [](AnalyticManager& t) { t.TrackAdsEarnReward("s", "rewarded", "t8", "hint", "game_play"); },
       "ads_earn_reward",
       {S("source", "s"), S("ads_type", "rewarded"), S("time", "t8"), S("ads_reward", "hint"),
        S("user_id", uid), S("game_location", "game_play")},
       {"TrackAdsEarnReward"}},
  };
  // The rows share one tracker and one store. Only the first pass creates the tracker; the later
  // ones reuse it with the sink and the log emptied.
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.label);
    AnalyticManager& tracker = Made();
    c.call(tracker);
    const std::vector<AnalyticsRecord> records = fakes.sink->Records();
    // Asserted rather than expected because records[0] is read next. A failure here ends the whole
    // test, so the rows after it do not run.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, Kind::Event);
    // The comparison is case-sensitive: Ads_Show_Failed and Iap_pack_purchased keep their
    // capitals, while ads_show and ads_error have none.
    EXPECT_EQ(records[0].name, c.event);
    // Compared whole: names, order, and the kind of every value (text, floating-point, int).
    EXPECT_EQ(records[0].parameters, c.parameters);
    // The whole log is compared, so an extra line fails as well as a missing one. An ads_show
    // call, for example, must write its prefixed line and then the bare location.
    EXPECT_EQ(log->Lines(), c.lines);
  }
}

TEST_F(Tracker, UserDeviceCarriesTheDeviceAsReported) {
  // Changed before the first GetInstance(), since user_device is sent while the tracker is being
  // made. An empty language must still arrive as a parameter with empty text, not be left out.
  fakes.device->language = "";
  AnalyticManager::GetInstance();
  const auto events = fakes.sink->Events("user_device");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters,
            (std::vector<AnalyticsParameter>{
                S("device_name", "kitchen-laptop"), S("device_family", "ThinkBox 7"),
                S("firmware", "Linux 6.1"), S("language", ""), S("user_id", kDeviceUserId)}));
}

// Plays two runs on one store. The first finds no identifier, takes it from the device, stores it
// and sets the user property; the second must find it in the store.
TEST_F(Tracker, FirstRunMakesAndStoresTheIdentifierAndTheSecondReadsIt) {
  AnalyticManager::GetInstance();
  // The userID line shows what was read from the store, before a new identifier is made. It
  // therefore ends after the blank here and carries the identifier in the second run below.
  EXPECT_EQ(log->Lines(),
            (std::vector<std::string>{"Initialize", "Initialize userID ", "TrackUserDeviceInfo"}));
  std::vector<AnalyticsRecord> first = fakes.sink->Records();
  // The user property comes first and user_device second. The identifier has to be known before
  // the event is built, as the event carries it too.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].kind, Kind::UserProperty);
  EXPECT_EQ(first[0].name, "user_id");
  EXPECT_EQ(first[0].value, kDeviceUserId);
  EXPECT_EQ(first[1].name, "user_device");
  EXPECT_EQ(first[1].parameters.back(), S("user_id", kDeviceUserId)) << "already carries it";
  EXPECT_EQ(fakes.store->GetString("user_id"), kDeviceUserId);
  EXPECT_EQ(AnalyticManager::UserID(), kDeviceUserId);

  // The next run: same store, and a device whose identifier has since changed. The stored
  // identifier wins and no user property is set.
  AnalyticManager::ResetInstanceForTests();
  // Cleared by hand between the reset and the next use. Made() would clear after creating the
  // tracker and so lose the start-up records this part checks.
  fakes.sink->Clear();
  log->Clear();
  fakes.device->uniqueIdentifier = "another-device";
  AnalyticManager::GetInstance().TrackButtonClick("button_next", "game_play");
  std::vector<AnalyticsRecord> second = fakes.sink->Records();
  // Two records, not three: user_device from the start and the button click. A user property set
  // again would make a third.
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].kind, Kind::Event);
  EXPECT_EQ(second[0].name, "user_device") << "sent at the first use, before the event asked for";
  EXPECT_EQ(second[0].parameters.back(), S("user_id", kDeviceUserId));
  EXPECT_EQ(second[1].name, "button_click");
  // The start-up lines come before TrackButtonClick because GetInstance() finishes the set-up
  // before the call on its result begins.
  EXPECT_EQ(log->Lines(), (std::vector<std::string>{
                              "Initialize", std::string("Initialize userID ") + kDeviceUserId,
                              "TrackUserDeviceInfo", "TrackButtonClick"}));
}

// The sink is not cleared here, so the counts add up over both runs: one event after three calls
// in the first run, two after the reset and one call in the second.
TEST_F(Tracker, OneUserDeviceEventPerRun) {
  AnalyticManager::GetInstance().SetCoinProperty(5);
  AnalyticManager::GetInstance().TrackGameStageStartEvent(1, 0);
  AnalyticManager::GetInstance().TrackLevelClick(2, 1, "level_menu");
  EXPECT_EQ(fakes.sink->Events("user_device").size(), 1u);
  // Drops the tracker but leaves the store and the other fakes in place, which is how these tests
  // stand in for a restart of the game.
  AnalyticManager::ResetInstanceForTests();
  AnalyticManager::GetInstance().TrackButtonClick("button_home", "game_play");
  EXPECT_EQ(fakes.sink->Events("user_device").size(), 2u) << "one more for the second run";
}

// Without a device identifier the tracker must neither store an empty one, which a later run would
// find under the key, nor set it as a user property. The user_device event is sent all the same.
TEST_F(Tracker, NoDeviceIdentifierStoresNothing) {
  fakes.device->uniqueIdentifier = "";
  AnalyticManager::GetInstance();
  EXPECT_FALSE(fakes.store->HasKey("user_id")) << "the next run tries again";
  EXPECT_TRUE(fakes.sink->Events("user_device").size() == 1u);
  // On a normal first run the user property is the first record, so an event in front shows that
  // none was set before it.
  EXPECT_EQ(fakes.sink->Records().front().kind, Kind::Event) << "no empty user property";
}

// One addition to the play time: the stored whole number (nullopt when the key is absent), the
// time added, the text of the user property, and the whole number stored afterwards.
struct PlayTimeCase {
  std::optional<int> stored;
  double added;
  const char* property;
  int storedAfter;
};

// The property and the store differ on purpose: the property gets the unrounded sum, the store an
// int.
TEST_F(Tracker, AddTotalTimePlaySendsTheExactSumAndStoresItRoundedHalfToEven) {
  // Ties go to the even neighbour: 10 + 2.5 = 12.5 stores 12, but 11 + 2.5 = 13.5 stores 14. Other
  // sums go to the nearest, so -3 + 1.25 = -1.75 stores -2. A whole sum is written without a
  // decimal point, as "12". INT_MAX + 10 is sent in full as 2147483657, while the stored value
  // stops at INT_MAX.
  const std::vector<PlayTimeCase> cases = {
      {10, 2.5, "12.5", 12},
      {11, 2.5, "13.5", 14},
      {std::nullopt, 0.5, "0.5", 0},
      {0, 1.5, "1.5", 2},
      {10, 2.0, "12", 12},
      {-3, 1.25, "-1.75", -2},
      {7, 0.1, "7.1", 7},
      {INT_MAX, 10.0, "2147483657", INT_MAX},
  };
  for (const PlayTimeCase& c : cases) {
    SCOPED_TRACE(c.property);
    // Removes the previous row's result, so that a row with nullopt really starts without the key.
    EXPECT_TRUE(fakes.store->DeleteAll());
    if (c.stored) {
      // From the second row on the tracker already exists when the store changes, so the expected
      // sums hold only if AddTotalTimePlay starts from the stored value and not from a total it
      // kept from the row before.
      EXPECT_TRUE(fakes.store->SetInt("TotalTimeplay", *c.stored));
    }
    AnalyticManager& tracker = Made();
    tracker.AddTotalTimePlay(c.added);
    const auto records = fakes.sink->Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, Kind::UserProperty);
    EXPECT_EQ(records[0].name, "totalTime");
    EXPECT_EQ(records[0].value, c.property);
    // The default -999 tells a missing key from a stored 0, which is what the row adding 0.5 to
    // nothing must leave behind.
    EXPECT_EQ(fakes.store->GetInt("TotalTimeplay", -999), c.storedAfter);
    // The getter returns the unrounded sum: 12.5 after the first row, although the store then
    // holds 12.
    EXPECT_DOUBLE_EQ(tracker.TotaltimePlay(), (c.stored ? *c.stored : 0) + c.added);
  }
}

// A NaN or an infinity would spoil the sum, and converting either to int is undefined in C++. The
// call must therefore stop before it sends or stores anything, and log an error instead.
TEST_F(Tracker, AddTotalTimePlayRefusesATimeThatIsNotANumber) {
  EXPECT_TRUE(fakes.store->SetInt("TotalTimeplay", 40));
  AnalyticManager& tracker = Made();
  for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
    tracker.AddTotalTimePlay(bad);
    EXPECT_TRUE(fakes.sink->Records().empty());
    EXPECT_EQ(fakes.store->GetInt("TotalTimeplay"), 40) << "nothing lost";
  }
  // Made() emptied the log, so three entries mean one for each refused value.
  ASSERT_EQ(log->Entries().size(), 3u);
  EXPECT_EQ(log->Entries()[0].level, platform::LogLevel::Error);
  EXPECT_NE(log->Entries()[0].text.find("AddTotalTimePlay"), std::string::npos);
}

// Both setters send a user property and no event, in the order of the calls. A negative coin count
// goes out with its sign, not cut off at zero.
TEST_F(Tracker, CoinAndHighestLevelPropertiesAreDecimalText) {
  AnalyticManager& tracker = Made();
  tracker.SetCoinProperty(-20);
  tracker.SetHighestLevel(41);
  const auto records = fakes.sink->Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, "coin");
  EXPECT_EQ(records[0].value, "-20");
  EXPECT_EQ(records[1].name, "highest_level");
  EXPECT_EQ(records[1].value, "41");
  // The level is also kept in the tracker and can be read back, besides being sent.
  EXPECT_EQ(tracker.HighestLevel(), 41);
}

TEST_F(Tracker, EventsFromAnotherThreadCarryTheIdentifier) {
  // The tracker is made on this thread first, so the other thread only sends an event and does no
  // set-up.
  AnalyticManager& tracker = Made();
  // Joined at once: the event is complete before the sink is read, and the two threads never use
  // the tracker at the same time.
  std::thread([&tracker] {
    tracker.TrackAdsEarnReward("s", "rewarded", "t", "coin", "shop_menu");
  }).join();
  const auto events = fakes.sink->Events("ads_earn_reward");
  ASSERT_EQ(events.size(), 1u);
  // Index 4 is user_id, after source, ads_type, time and ads_reward; the location follows it in
  // this event.
  EXPECT_EQ(events[0].parameters[4], S("user_id", kDeviceUserId));
}

// A plain TEST without the fixture: it reads only static strings of AnalyticManager and needs
// neither a tracker nor services. These texts end up in the recorded events, so changing one
// splits its data into an old and a new name.
TEST(TelemetryVocabulary, LocationsAndButtonNamesOtherScreensPass) {
  // The first half of each pair is a reference, so the loop compares the class's own strings, by
  // content, with the literals.
  const std::vector<std::pair<const std::string&, const char*>> names = {
      {AnalyticManager::game_location_main_screen, "game_play"},
      {AnalyticManager::game_location_menu_screen, "main_menu"},
      {AnalyticManager::game_location_shop, "shop_menu"},
      {AnalyticManager::game_location_level, "level_menu"},
      {AnalyticManager::game_location_daily_spin, "daily_screen"},
      {AnalyticManager::game_loacation_SpinnerWatchAds, "spinner_watch_ads"},
      {AnalyticManager::game_loacation_SpinnerWheel, "spinner_wheel_popup"},
      {AnalyticManager::game_location_setting, "setting_popup"},
      {AnalyticManager::game_location_rate, "rate_popup"},
      {AnalyticManager::game_location_eraser_select, "eraser_select_popup"},
      {AnalyticManager::btnSettingName, "button_setting"},
      {AnalyticManager::btnRemoveAdsName, "button_remove_ads"},
      {AnalyticManager::btnSelectErasersName, "button_select_eraser"},
      {AnalyticManager::btnNextName, "button_next"},
      {AnalyticManager::btnHintName, "button_hint"},
      {AnalyticManager::btnSpinName, "button_spin"},
      {AnalyticManager::btnSpinnerWatchAdsName, "button_spinner_watch_ads"},
      {AnalyticManager::btnHomeName, "button_home"},
      {AnalyticManager::btnLevel, "button_level_tab"},
      {AnalyticManager::btnShop, "button_shop_tab"},
      {AnalyticManager::btnDailySpinnerAds, "button_daily_spinner_ads"},
      {AnalyticManager::UserPropertyCurrentLevel, "current_level"},
      {AnalyticManager::UserPropertyTimeLaunchgame, "count_launch"},
      {AnalyticManager::UserPropertyWatchAds, "ads_count"},
      {AnalyticManager::UserPropertyLastScreen, "last_screen"},
      {AnalyticManager::UserPropertyLastPopup, "last_popup"},
      {AnalyticManager::ParameterStageName, "stage_name"},
  };
  for (const auto& [field, text] : names)
    EXPECT_EQ(field, text);
}

// Three bytes become four characters; one byte left over gives two padding signs and two give one.
// For "f", 0x66 is 01100110: the first six bits are 25, "Z", and the last two filled up with zeros
// are 32, "g", hence "Zg==".
TEST(Base64, EncodesTheStandardAlphabetWithPadding) {
  // The last two rows use bytes above 0x7F, which go wrong if a signed char is widened with its
  // sign. FF FE FD splits into 63, 63, 59 and 61, giving "//79"; the slash also tells the standard
  // alphabet from the URL-safe one, which has an underscore there.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xff\xfe\xfd", "//79"},
      {"\xc3\xa9t\xc3\xa9", "w6l0w6k="},
  };
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(EncodeBase64(bytes), text) << text;
}

}  // namespace
