// The ads manager and its rewarded placements against the advertising simulation, on the frame
// clock: every outcome is produced on purpose (fill, latency, the viewer's acts) and time passes
// only as frames run, so each test reads the frame an event arrives in.

#include "ads/ad_service_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_frame_clock.h"
#include "ads/rewarded_request.h"
#include "floor/game_services.h"
#include "floor/service_systems.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/curl_web_client.h"
#include "platform/services/memory_settings_store.h"
#include "profile/player_profile.h"
#include "support/ad_test_setup.h"
#include "support/loopback_server.h"
#include "support/test_services.h"
#include "support/test_world.h"
#include "telemetry/analytic_manager.h"

using namespace platform;

namespace {

// The tests count sixty world steps as one second of frame time. Seconds() converts with this
// rate, and so do the frame numbers expected of the start-up probe.
constexpr int kFramesPerSecond = 60;
// References to the shared unit ids. The tests use them as keys into the simulation's per-unit
// settings, so an override reaches the same unit the manager loads.
const std::string& kHint = rubout_test::kHintUnit;
const std::string& kInter = rubout_test::kInterstitialUnit;
const std::string& kBanner = rubout_test::kBannerUnit;
using rubout_test::TestAdSimulation;
using rubout_test::TestAdUnits;

// What the callers of a request saw, each with whether it ran on the main thread.
struct Callbacks {
  std::vector<std::string> calls;
  // Taken when the object is constructed, so a Callbacks must be made on the thread that steps the
  // world.
  std::thread::id mainThread = std::this_thread::get_id();
  // The action keeps a pointer to this object and its own copy of the text, so the Callbacks must
  // stay alive as long as the action can still run.
  AdServiceScript::Action Note(const std::string& what) {
    return [this, what] {
      // A call from another thread is recorded with a suffix rather than dropped, so the exact
      // comparisons in the tests fail on it.
      calls.push_back(std::this_thread::get_id() == mainThread ? what : what + " (off main)");
    };
  }
};

// The service fakes are a base class and the world is a member, so the world and the managers in
// it are destroyed first, while the fakes still exist. The lifetime test further down reverses
// this order on purpose.
class AdsManager : public ::testing::Test, protected rubout_test::TestServices {
 protected:
  // Events of the advertising service and web answers reach the components through these systems
  // as frames run. The last two calls tie the simulation's time to the same frames, so a latency
  // of half a second passes in thirty steps.
  AdsManager() {
    world.engine.AddSystem(std::make_unique<MainThreadQueueSystem>());
    world.engine.AddSystem(std::make_unique<WebClientSystem>());
    ads::InstallAdFrameClock(world.engine);
    ads->FollowFrameClock();
  }

  // The switch is set through a static call and not on an object of the fixture, so it is put back
  // to 0 here for the next test. This body runs before the world and the service fakes are torn
  // down.
  ~AdsManager() override { SCR_PlayerProfile::IsAdsDisable(0); }

  /// A manager on its own object; Start runs at the next frame.
  AdServiceScript& MakeManager() {
    // Awake has run by the time this returns, so the registered instance and the pacing interval
    // can be checked without a step. When another manager is registered already, the returned
    // reference names a component that is no longer alive.
    return *world.engine.CreateObject("AdService")->AddComponent<AdServiceScript>();
  }
  /// A started manager whose start-up probe got an answer (none: online).
  AdServiceScript& StartedManager(const std::string& probeError = {}) {
    // Counting from the current number of requests lets one test start several managers in turn.
    const std::size_t before = web->Requests().size();
    AdServiceScript& manager = MakeManager();
    world.Step();
    EXPECT_EQ(web->Requests().size(), before + 1);  // the start-up probe
    // An error goes with status 0, a success with 200. The manager reacts to the answer in a later
    // frame, so nothing has been initialised when this function returns.
    web->Requests().back()->Complete(probeError, probeError.empty() ? 200 : 0);
    return manager;
  }
  /// A manager online, initialised, with its banner and interstitial loaded.
  AdServiceScript& ReadyManager() {
    AdServiceScript& manager = StartedManager();
    // 1.2 s is 72 frames, enough for the three waits one after the other, since the requests go
    // out only once initialisation is complete.
    Seconds(1.2);  // probe frame, initialisation latency, load latency
    // loadBanner is 0 before a banner is requested and after a failed load, 1 while one is loading
    // and 2 once it has loaded.
    EXPECT_EQ(manager.loadBanner, 2);
    EXPECT_TRUE(manager.interstitialAd && manager.interstitialAd->IsLoaded());
    // Drops what start-up reported, so the tests can compare the whole event list with what they
    // cause themselves.
    sink->Clear();
    return manager;
  }

  void Seconds(double seconds) {
    // Rounds instead of truncating, because a product such as 1.2 * 60 may land just under the
    // whole number and would then lose a frame.
    world.Step(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
  }

  /// The advertising events sent so far: "name ads_type game_location", plus " error" where the
  /// event carries one.
  std::vector<std::string> AdEvents() const {
    std::vector<std::string> out;
    for (const AnalyticsRecord& record : sink->Records()) {
      // rfind from position 0 tests for a prefix. Both spellings are needed: shows and closes are
      // named "ads_...", load and show failures "Ads_...".
      if (record.name.rfind("ads_", 0) != 0 && record.name.rfind("Ads_", 0) != 0) continue;
      std::string line = record.name;
      // The keys are the outer loop, so the text has a fixed order whatever the order of the
      // record's parameters. A missing key adds nothing, while a key with an empty value still
      // leaves "game_location=" in the line. A value under one of these keys that is not a string
      // makes std::get throw.
      for (const char* key : {"ads_type", "game_location", "error_code", "ads_reward"})
        for (const AnalyticsParameter& p : record.parameters)
          if (p.name == key) line += std::string(" ") + key + "=" + std::get<std::string>(p.value);
      out.push_back(line);
    }
    return out;
  }
  /// Whether some log line holds `text`.
  bool Logged(const std::string& text) {
    // Looks through everything logged since the last Clear, so a loop that expects a line to be
    // absent in a later case has to clear the log first.
    for (const std::string& line : world.log->Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  rubout_test::TestWorld world;
};

using Events = std::vector<std::string>;

// ---- start-up ----------------------------------------------------------------------------------

TEST_F(AdsManager, StartsTheServiceOnlyWhenTheProbeSucceeds) {
  struct Case {
    const char* name;
    std::string probeError;
    bool initialised;
  };
  for (const Case& c : {Case{"online", "", true}, Case{"offline", "Could not connect", false}}) {
    SCOPED_TRACE(c.name);
    // Without this the offline case would find the "Initialization complete" line of the online
    // case before it.
    world.log->Clear();
    AdServiceScript& manager = StartedManager(c.probeError);
    EXPECT_EQ(web->Requests().back()->Url(), "https://probe.example/");
    // Checked before the manager has had a frame to see the probe's answer: the test devices are
    // configured in both cases, whatever the probe says.
    EXPECT_EQ(ads->GetRequestConfiguration().testDeviceIds,
              (std::vector<std::string>{"SIMULATOR", "device-a", "device-b"}));
    Seconds(2);
    EXPECT_EQ(Logged("Initialization complete :"), c.initialised);
    // Initialisation requests everything; offline, nothing exists until a RequestAds.
    EXPECT_EQ(manager.loadBanner, c.initialised ? 2 : 0);
    EXPECT_EQ(manager.hintRewardAds != nullptr, c.initialised);
    EXPECT_EQ(manager.interstitialAd != nullptr, c.initialised);
    // The destroyed manager must be gone before the next case makes its own, or the new one would
    // count as a second manager and remove itself.
    platform::Destroy(&manager.gameObject());
    world.Step();
  }
}

TEST_F(AdsManager, StartedOfflineTheProbeRetriesWithAGrowingPauseUntilTheServiceStarts) {
  AdServiceScript& manager = StartedManager("Could not connect");
  // The frames (counted from the failed start-up probe) at which the next probes are made;
  // the first two fail as well.
  std::vector<int> probeFrames;
  std::size_t seen = web->Requests().size();
  // The expected pauses add up to 2 + 4 + 8 = 14 seconds, about 840 frames. The limit of thirty
  // seconds ends the loop if the retries stop coming, and the assertion after it then reports the
  // missing probes.
  for (int frame = 1; probeFrames.size() < 3 && frame <= 30 * kFramesPerSecond; ++frame) {
    world.Step();
    // A new probe is recognised by the request count having grown during this frame.
    if (web->Requests().size() == seen) continue;
    seen = web->Requests().size();
    probeFrames.push_back(frame);
    // The third probe is left unanswered here, so that it can be the one that succeeds further
    // down.
    if (probeFrames.size() < 3) web->Requests().back()->Complete("Could not connect", 0);
  }
  ASSERT_EQ(probeFrames.size(), 3u);
  // 2, then 4, then 8 seconds of frame time between a failure and the next probe (each
  // failure is seen one frame after its answer).
  EXPECT_NEAR(probeFrames[0], 2 * kFramesPerSecond, 3);
  // The pauses are measured from probe to probe: about frame 120 for the first, 240 frames on for
  // the second and 480 more for the third. Three frames of slack cover the frames in which an
  // answer is noticed.
  EXPECT_NEAR(probeFrames[1] - probeFrames[0], 4 * kFramesPerSecond, 3);
  EXPECT_NEAR(probeFrames[2] - probeFrames[1], 8 * kFramesPerSecond, 3);
  // Failed probes alone create no placement, however many there have been.
  EXPECT_EQ(manager.hintRewardAds, nullptr);
  EXPECT_FALSE(Logged("Initialization complete :"));

  // The network is back: the service starts and a hint video plays.
  web->Requests().back()->Complete("", 200);
  Seconds(1.2);
  EXPECT_TRUE(Logged("Initialization complete :"));
  ASSERT_NE(manager.hintRewardAds, nullptr);
  Callbacks calls;
  manager.handleShowRewardAds(calls.Note("reward"), calls.Note("closed"), calls.Note("failed"),
                              "game_play");
  Seconds(0.6);
  ads->WatchToEnd();
  world.Step(2);
  EXPECT_EQ(calls.calls, (Events{"reward", "closed"}));
  // Online for good: no more probes.
  Seconds(70);
  EXPECT_EQ(web->Requests().size(), seen);
}

TEST_F(AdsManager, StartUpProbesStopWithTheManager) {
  AdServiceScript& manager = StartedManager("Could not connect");
  // The failed answer has been given but no frame has seen it yet. The first retry would be due
  // about two seconds later, so the ten seconds below are ample to catch one.
  const std::size_t seen = web->Requests().size();
  platform::Destroy(&manager.gameObject());
  Seconds(10);
  EXPECT_EQ(web->Requests().size(), seen);
}

TEST_F(AdsManager, ASecondManagerRemovesItselfAndTheFirstStaysRegistered) {
  AdServiceScript& first = MakeManager();
  EXPECT_EQ(AdServiceScript::instance.Get(), &first);
  EXPECT_TRUE(Logged("Awake 22222222222222 "));
  AdServiceScript& second = MakeManager();
  // The duplicate is marked as destroyed while it is being added, so the reference serves here
  // only as an address to ask about.
  EXPECT_FALSE(IsAlive(&second));
  EXPECT_EQ(AdServiceScript::instance.Get(), &first);
  world.Step();
  EXPECT_EQ(web->Requests().size(), 1u);  // only the first runs its start-up
}

TEST_F(AdsManager, PacingIntervalComesFromTheSettingsStore) {
  struct Case {
    const char* name;
    // Without a value the key is left out of the store, which is not the same as storing a bad
    // number: both end at 19, but only the bad number logs an error.
    std::optional<float> stored;
    float expected;
    bool error;
  };
  const Case cases[] = {
      {"default", std::nullopt, 19, false},
      {"stored", 7.5f, 7.5f, false},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), 19, true},
      {"negative", -3, 19, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.log->Clear();
    // The store is shared by all the cases, so the value of the case before has to go or "default"
    // would not be a reliable starting point.
    EXPECT_TRUE(store->DeleteKey("limitTimeshowInter"));
    if (c.stored) {
      EXPECT_TRUE(store->SetFloat("limitTimeshowInter", *c.stored));
    }
    AdServiceScript& manager = MakeManager();
    // Compared without a step in between: the interval is read while the component is being added,
    // so a later change to the store would not show here.
    EXPECT_EQ(manager.limitTimeshowInter, c.expected);
    EXPECT_EQ(Logged("\"limitTimeshowInter\" holds"), c.error);
    platform::Destroy(&manager.gameObject());
    world.Step();
  }
}

// ---- interstitials ------------------------------------------------------------------------------

TEST_F(AdsManager, InterstitialPacingShowsRefusesSilentlyAndShowsAgainAfterTheInterval) {
  AdServiceScript& manager = ReadyManager();
  Callbacks next;
  manager.RequestAds();  // the game screen asks first; everything is loaded already
  manager.ShowInterstitialAds(nullptr, next.Note("next level 1"), "game_play");
  world.Step(2);  // the opening event reaches the manager
  ASSERT_TRUE(ads->CurrentOverlay().has_value());
  EXPECT_TRUE(next.calls.empty());  // the next level waits for the close
  // Opening an interstitial clears this flag, and it stays clear until the pacing interval has
  // passed. Closing the advertisement does not set it again.
  EXPECT_FALSE(manager.shouldShowAdsInter);
  ads->CloseEarly();
  world.Step(2);
  EXPECT_EQ(next.calls, Events{"next level 1"});
  // The close event carries an empty location, unlike the show event before it.
  EXPECT_EQ(AdEvents(), (Events{"ads_show ads_type=inter game_location=game_play",
                                "ads_close ads_type=inter game_location="}));

  // Ten seconds after it opened: refused, the level goes on at once, nothing is reported.
  Seconds(10);
  sink->Clear();
  manager.RequestAds();
  manager.ShowInterstitialAds(nullptr, next.Note("next level 2"), "game_play");
  // The refused call runs its continuation before it returns, so no step is needed before this
  // check.
  EXPECT_EQ(next.calls, (Events{"next level 1", "next level 2"}));
  EXPECT_FALSE(ads->CurrentOverlay().has_value());
  EXPECT_TRUE(AdEvents().empty());

  // 19 seconds of frame time after it opened: shown again (it was reloaded after the close).
  Seconds(9);
  EXPECT_TRUE(manager.shouldShowAdsInter);
  manager.RequestAds();
  manager.ShowInterstitialAds(nullptr, next.Note("next level 3"), "game_play");
  world.Step(2);
  EXPECT_TRUE(ads->CurrentOverlay().has_value());
  // The third continuation is held back again, because this interstitial is on screen and has not
  // been closed.
  EXPECT_EQ(next.calls.size(), 2u);
}

TEST_F(AdsManager, PacingCountsScaledFrameTime) {
  // Stored before the manager exists, because the interval is read only when it is created.
  EXPECT_TRUE(store->SetFloat("limitTimeshowInter", 4));
  AdServiceScript& manager = ReadyManager();
  manager.ShowInterstitialAds(nullptr, nullptr, "game_play");
  world.Step(2);
  ads->CloseEarly();
  // At half speed 7.5 s of frames count as 3.75, and the few unscaled steps before add less than
  // 0.05, so the total stays under the interval of 4. The next 0.6 s add 0.3 and take it past 4.
  Time::TimeScale(0.5f);
  Seconds(7.5);  // 3.75 scaled seconds
  EXPECT_FALSE(manager.shouldShowAdsInter);
  Seconds(0.6);
  EXPECT_TRUE(manager.shouldShowAdsInter);
  // The time scale is static and would carry over into other tests. The checks above are EXPECTs,
  // which do not leave the function, so this line is reached even when one fails.
  Time::TimeScale(1);
}

TEST_F(AdsManager, AnInterstitialStillLoadingRunsTheContinuationOnceAndReportsTheError) {
  AdServiceScript& manager = ReadyManager();
  ads->UpdateSettings([] {
    auto s = TestAdSimulation();
    s.units[kInter].loadLatencySeconds = 2;
    return s;
  }());
  // The loaded interstitial has to go first. RequestAds keeps one that is already there, and the
  // new latency would then have nothing to act on.
  manager.DestroyInterstitialAd();
  manager.RequestAds();  // a new interstitial, loading for two seconds
  Callbacks next;
  manager.ShowInterstitialAds(nullptr, next.Note("next level"), "game_play");
  // The continuation runs inside the call. The player is not held up for an advertisement that may
  // still come.
  EXPECT_EQ(next.calls, Events{"next level"});
  EXPECT_TRUE(Logged("Interstitial ad is not ready yet"));
  EXPECT_EQ(AdEvents(), (Events{"ads_error ads_type=inter game_location=game_play "
                                "error_code=Interstitial ad is not ready yet"}));
  // Three seconds are longer than the two-second load, so the late load has certainly arrived when
  // the checks below run.
  Seconds(3);  // its load arrives later and runs nothing more
  EXPECT_EQ(next.calls, Events{"next level"});
  EXPECT_FALSE(ads->CurrentOverlay().has_value());
}

TEST_F(AdsManager, AnInterstitialThatFailsToLoadReleasesAPendingContinuation) {
  AdServiceScript& manager = ReadyManager();
  Callbacks next;
  // A continuation left waiting (its interstitial was taken off screen without a close) runs
  // when the next interstitial's load fails.
  manager.adsInterCallback = next.Note("next level");
  ads->UpdateSettings([] {
    auto s = TestAdSimulation();
    s.units[kInter].fillRate = 0;
    return s;
  }());
  manager.DestroyInterstitialAd();
  manager.RequestAds();
  Seconds(1);
  EXPECT_EQ(next.calls, Events{"next level"});
  // The location reads "game_play" although this test passes no location to the manager.
  EXPECT_EQ(AdEvents(),
            (Events{"Ads_Load_Failed ads_type=inter game_location=game_play error_code=No fill."}));
}

// ---- banner ----------------------------------------------------------------------------------

TEST_F(AdsManager, BannerShownOncePerLocationAndRetriedWhenShownBeforeItLoaded) {
  AdServiceScript& manager = StartedManager();
  // 32 frames cover the probe's answer and the initialisation but stop short of the banner's load,
  // which leaves the state at 1.
  world.Step(32);  // initialised: the banner is requested, not loaded yet
  ASSERT_EQ(manager.loadBanner, 1);
  manager.ShowBanner("game_play");
  EXPECT_TRUE(Logged("AAAA Show Banner loadBanner = 1"));
  EXPECT_TRUE(Logged("AAAA Cant Show Banner"));
  // The location is remembered even though no banner appeared. The check for a repeated location
  // therefore has to look at whether the banner is showing too, or the retry below would be
  // refused.
  EXPECT_EQ(manager.banner_gamelocation, "game_play");
  EXPECT_TRUE(ads->VisibleBanners().empty());

  Seconds(1);
  ASSERT_EQ(manager.loadBanner, 2);
  sink->Clear();
  manager.ShowBanner("game_play");  // same location, but not showing: tries again
  manager.ShowBanner("game_play");  // showing: nothing
  manager.ShowBanner("main_menu");  // another location: shown and reported again
  EXPECT_EQ(AdEvents(), (Events{"ads_show ads_type=banner game_location=game_play",
                                "ads_show ads_type=banner game_location=main_menu"}));
  // Three calls gave two events but still one banner: a change of location does not stack a second
  // one on the first.
  ASSERT_EQ(ads->VisibleBanners().size(), 1u);
  EXPECT_EQ(ads->VisibleBanners()[0].position, AdPosition::Bottom);
  EXPECT_TRUE(ads->VisibleBanners()[0].size.adaptive);
}

TEST_F(AdsManager, AFailedBannerIsRequestedAgainByTheNextRequest) {
  // Changed before the manager exists, so that the banner requested by initialisation itself finds
  // no fill.
  ads->UpdateSettings([] {
    auto s = TestAdSimulation();
    s.units[kBanner].fillRate = 0;
    return s;
  }());
  AdServiceScript& manager = StartedManager();
  Seconds(1.2);
  // The failed load puts the state back to 0, and this is what lets RequestAds ask again. With
  // fill restored it goes from 0 to 1 at the request and to 2 once the banner has loaded.
  EXPECT_EQ(manager.loadBanner, 0);
  EXPECT_TRUE(Logged("Loaded Banner fail No fill."));
  ads->UpdateSettings(TestAdSimulation());
  manager.RequestAds();
  EXPECT_EQ(manager.loadBanner, 1);
  Seconds(0.6);
  EXPECT_EQ(manager.loadBanner, 2);
}

TEST_F(AdsManager, ABannerTapIsReportedAndEndsItsShowing) {
  AdServiceScript& manager = ReadyManager();
  manager.ShowBanner("game_play");
  ASSERT_TRUE(ads->TapBanner());
  // The tap is raised by the service and reaches the manager through the main-thread queue, so it
  // takes frames to be seen.
  world.Step(2);
  EXPECT_FALSE(manager.bannerShowing);
  EXPECT_EQ(AdEvents(), (Events{"ads_show ads_type=banner game_location=game_play",
                                "ads_click ads_type=banner game_location="}));
}

// ---- the player's remove-advertisements switch --------------------------------------------------

TEST_F(AdsManager, RemovedAdvertisementsMeanNoBannerNoInterstitialButRewardedStillWorks) {
  AdServiceScript& manager = ReadyManager();
  manager.ShowBanner("game_play");
  ASSERT_EQ(ads->VisibleBanners().size(), 1u);
  // Set after everything has loaded and a banner is up, so what is refused below is refused
  // because of the switch and not for want of an advertisement.
  SCR_PlayerProfile::IsAdsDisable(1);
  sink->Clear();

  manager.ShowBanner("main_menu");
  EXPECT_TRUE(ads->VisibleBanners().empty());  // the banner shown before goes too
  Callbacks calls;
  manager.ShowInterstitialAds(nullptr, calls.Note("next level"), "game_play");
  // The continuation must still run, and at once, or a player without advertisements would be
  // stuck between levels.
  EXPECT_EQ(calls.calls, Events{"next level"});
  world.Step(2);
  EXPECT_FALSE(ads->CurrentOverlay().has_value());
  EXPECT_TRUE(AdEvents().empty());

  manager.handleShowRewardAds(calls.Note("reward"), calls.Note("closed"), calls.Note("failed"),
                              "game_play");
  Seconds(0.6);
  ASSERT_TRUE(ads->CurrentOverlay().has_value());
}

// ---- rewarded requests --------------------------------------------------------------------------

TEST_F(AdsManager, AWatchedHintRunsEachCallbackOnceOnTheMainThreadInOrder) {
  AdServiceScript& manager = ReadyManager();
  Callbacks calls;
  manager.handleShowRewardAds(calls.Note("reward"), calls.Note("closed"), calls.Note("failed"),
                              "game_play");
  // Set within the call, before any frame, so the waiting time counts from the request.
  EXPECT_TRUE(manager.isRewardAdsLoading);
  // 0.6 s is 36 frames, a little more than the half second the load takes. The advertisement is
  // then shown without a further call from the test.
  Seconds(0.6);
  ASSERT_TRUE(ads->CurrentOverlay().has_value());
  EXPECT_EQ(ads->CurrentOverlay()->format, AdFormat::Rewarded);
  ASSERT_TRUE(ads->WatchToEnd());
  // Both outcomes are queued for the main thread, and the reward has to come out before the close.
  world.Step(2);
  EXPECT_EQ(calls.calls, (Events{"reward", "closed"}));
  EXPECT_FALSE(manager.isRewardAdsLoading);
  EXPECT_EQ(
      AdEvents(),
      (Events{"ads_load ads_type=RewardVideo game_location=game_play",
              "ads_show ads_type=RewardVideo game_location=game_play",
              "ads_earn_reward ads_type=RewardVideo game_location=game_play ads_reward=Reward",
              "ads_close ads_type=RewardVideo game_location="}));
  // The time-out is at twenty seconds, so 25 would bring it out if closing had left the loading
  // flag set.
  Seconds(25);  // no time-out afterwards
  EXPECT_EQ(calls.calls, (Events{"reward", "closed"}));
  EXPECT_FALSE(Logged("adsRewardFailCallback"));
}

TEST_F(AdsManager, EachRequestUsesItsOwnPlacement) {
  AdServiceScript& manager = ReadyManager();
  struct Case {
    void (AdServiceScript::*request)(AdServiceScript::Action, AdServiceScript::Action,
                                     AdServiceScript::Action, const std::string&);
    const char* diagnostic;
    const char* location;
    std::string unit;
  };
  const Case cases[] = {
      {&AdServiceScript::handleShowRewardAds, "handleShowRewardAds", "game_play", kHint},
      {&AdServiceScript::handleDailySpinShowRewardAds, "handleDailySpinShowRewardAds",
       "daily_screen", "unit/daily"},
      {&AdServiceScript::handleShopShowRewardAds, "handleShopShowRewardAds", "shop_menu",
       "unit/shop"},
  };
  // One manager serves all the cases and the log is not cleared between them. That works because
  // none of the diagnostic names contains another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diagnostic);
    Callbacks calls;
    (manager.*c.request)(calls.Note("reward"), calls.Note("closed"), calls.Note("failed"),
                         c.location);
    EXPECT_TRUE(Logged(c.diagnostic));
    Seconds(0.6);
    ASSERT_TRUE(ads->CurrentOverlay().has_value());
    EXPECT_EQ(ads->CurrentOverlay()->unitId, c.unit);
    // Also clears the screen for the advertisement of the next case.
    ads->CloseEarly();
    world.Step(2);
    EXPECT_EQ(calls.calls, Events{"closed"});  // closed early: no reward
  }
}

TEST_F(AdsManager, NoFillReportsTheServiceMessageThenTimesOutAtTwentySeconds) {
  // Only the hint unit loses its fill, so ReadyManager still finds its banner and interstitial
  // loaded.
  ads->UpdateSettings([] {
    auto s = TestAdSimulation();
    s.units[kHint].fillRate = 0;
    return s;
  }());
  AdServiceScript& manager = ReadyManager();
  Callbacks calls;
  manager.handleShowRewardAds(calls.Note("reward"), calls.Note("closed"), calls.Note("failed"),
                              "game_play");
  Seconds(1);
  EXPECT_EQ(AdEvents(), (Events{"Ads_Load_Failed ads_type=RewardVideo game_location=game_play "
                                "error_code=No fill."}));
  EXPECT_TRUE(calls.calls.empty());  // the caller hears of it through the time-out only
  // 60 + 1134 frames make 1194, just under the 1200 of twenty seconds. The 12 frames of the next
  // wait bring the total to 1206.
  Seconds(18.9);                     // 19.9 s after the request
  EXPECT_TRUE(calls.calls.empty());
  Seconds(0.2);
  EXPECT_EQ(calls.calls, Events{"failed"});
  EXPECT_FALSE(manager.isRewardAdsLoading);
  EXPECT_EQ(manager.rewardAdsLoadingTime, 0);
  // The space after "game_auto_timeout" belongs to the reported value, and the exact comparison
  // needs it.
  EXPECT_EQ(AdEvents().back(),
            "Ads_Load_Failed ads_type=RewardVideo game_location=game_play "
            "error_code=game_auto_timeout ");
  EXPECT_TRUE(Logged("adsRewardFailCallback ----------"));
  Seconds(25);
  EXPECT_EQ(calls.calls, Events{"failed"});  // once
}

TEST_F(AdsManager, ALateLoadAfterTheTimeOutIsShownOnlyWhenNoPlacementWasChosen) {
  // A hint advertisement that takes 25 s to load, asked for from two locations: the game
  // screen's chooses the hint placement, whose load handlers the time-out removes; a location
  // the manager does not know chooses none, so the time-out removes nothing.
  struct Case {
    const char* location;
    bool lateLoadShown;
  };
  for (const Case& c : {Case{"game_play", false}, Case{"level_menu", true}}) {
    SCOPED_TRACE(c.location);
    ads->UpdateSettings([] {
      auto s = TestAdSimulation();
      s.units[kHint].loadLatencySeconds = 25;
      return s;
    }());
    AdServiceScript& manager = ReadyManager();
    Callbacks calls;
    manager.handleShowRewardAds(calls.Note("reward"), calls.Note("closed"), calls.Note("failed"),
                                c.location);
    // One second past the time-out and four short of the load, so "failed" is seen on its own.
    Seconds(21);
    EXPECT_EQ(calls.calls, Events{"failed"});
    Seconds(5);  // the load arrives at 25 s
    EXPECT_EQ(ads->CurrentOverlay().has_value(), c.lateLoadShown);
    const std::string timeout = std::string("Ads_Load_Failed ads_type=RewardVideo game_location=") +
                                c.location + " error_code=game_auto_timeout ";
    // When the handlers are gone the late load is not even reported, so the time-out remains the
    // only event. Otherwise the load and the show follow it in the list.
    if (c.lateLoadShown)
      EXPECT_EQ(
          AdEvents(),
          (Events{timeout, std::string("ads_load ads_type=RewardVideo game_location=") + c.location,
                  std::string("ads_show ads_type=RewardVideo game_location=") + c.location}));
    else
      EXPECT_EQ(AdEvents(), Events{timeout});
    ads->CloseEarly();
    platform::Destroy(&manager.gameObject());
    world.Step(2);
  }
}

TEST_F(AdsManager, ACloseAfterTheTimeOutStillRunsTheCloseCallback) {
  AdServiceScript& manager = ReadyManager();
  Callbacks calls;
  manager.handleShowRewardAds(calls.Note("reward"), calls.Note("closed"), calls.Note("failed"),
                              "game_play");
  Seconds(0.6);
  ASSERT_TRUE(ads->CurrentOverlay().has_value());  // on screen, the player watching
  // Having the advertisement on screen does not end the wait: 20.6 seconds after the request the
  // time-out runs although the player is still watching.
  Seconds(20);
  EXPECT_EQ(calls.calls, Events{"failed"});
  ads->CloseEarly();
  world.Step(2);
  EXPECT_EQ(calls.calls, (Events{"failed", "closed"}));
}

TEST_F(AdsManager, ARewardedRequestBeforeAnyPlacementFailsAtOnce) {
  AdServiceScript& manager = StartedManager("Could not connect");
  // Gives the manager the frame in which it sees the failed answer.
  world.Step();
  ASSERT_EQ(manager.hintRewardAds, nullptr);
  Callbacks calls;
  manager.handleShowRewardAds(calls.Note("reward"), calls.Note("closed"), calls.Note("failed"),
                              "game_play");
  // The failure comes from inside the call, since there is no placement whose load could be waited
  // for.
  EXPECT_EQ(calls.calls, Events{"failed"});
  EXPECT_FALSE(manager.isRewardAdsLoading);
  // Goes past the time-out to show that the failure is not told twice. The retry probe made
  // meanwhile is left unanswered, so no placement appears.
  Seconds(21);
  EXPECT_EQ(calls.calls, Events{"failed"});
}

TEST_F(AdsManager, ASecondLoadedEventShowsTheNewestAdvertisementOnce) {
  AdServiceScript& manager = ReadyManager();
  Callbacks first, second;
  // The second request takes the place of the first before either has loaded. Leaving out the
  // failure callback is allowed.
  manager.handleShowRewardAds(first.Note("reward 1"), first.Note("closed 1"), nullptr, "game_play");
  manager.handleShowRewardAds(second.Note("reward 2"), second.Note("closed 2"), nullptr,
                              "game_play");
  Seconds(0.6);
  // The first advertisement's load shows the placement's current one; the second's load then
  // finds it shown already.
  ASSERT_TRUE(ads->CurrentOverlay().has_value());
  ASSERT_TRUE(ads->WatchToEnd());
  world.Step(2);
  // The callbacks of the replaced request are dropped: it gets neither a reward nor a close, even
  // though its load triggered the show.
  EXPECT_TRUE(first.calls.empty());
  EXPECT_EQ(second.calls, (Events{"reward 2", "closed 2"}));
}

// ---- lifetimes
// -----------------------------------------------------------------------------------

TEST(AdsManagerLifetime, AManagerThatOutlivesItsServicesStillEndsItsAdvertisementsSafely) {
  rubout_test::TestWorld world;  // made first, so destroyed last: the manager goes with it
  {
    rubout_test::ServiceFakes fakes;  // advertising, its units and the web; no analytics
    fakes.clock = false;
    fakes.analytics = false;
    rubout_test::TestServices services(fakes);
    // These systems belong to the world and not to the services, so they keep running in the
    // frames after the services are gone.
    world.engine.AddSystem(std::make_unique<MainThreadQueueSystem>());
    ads::InstallAdFrameClock(world.engine);
    AdServiceScript* manager =
        world.engine.CreateObject("AdService")->AddComponent<AdServiceScript>();
    // Called directly instead of waiting for the probe and initialisation, so that there are
    // advertisements to outlive the services.
    manager->RequestAds();
    manager->handleShowRewardAds(nullptr, nullptr, nullptr, "game_play");
    world.Step();
  }
  // The services that made the advertisements are uninstalled; the manager's advertisements
  // keep their service, so destroying them (with the engine, at the end) touches nothing freed.
  world.Step(40);
}

// ---- a placement on its own ------------------------------------------------------------------

using Assets::Scripts::Online::Ads::RewardedAdScript;

TEST_F(AdsManager, ALoadAlreadyOnItsWayWhenTheHandlersAreRemovedIsDropped) {
  auto placement = std::make_shared<RewardedAdScript>(kHint);
  Callbacks calls;
  placement->handleLoadAds(calls.Note("reward"), calls.Note("closed"), "game_play");
  // The load is raised on the service thread and waits in the main-thread queue ...
  ads->AdvanceClock(0.5);
  // The pending entry proves that the load was raised. The empty result below is then due to the
  // removal and not to a load that had yet to come.
  ASSERT_EQ(GameServices::MainThread()->PendingCount(), 1u);
  // ... when the manager gives up waiting: it must not be shown after all.
  placement->removeDelegateCallback();
  world.Step(2);
  EXPECT_FALSE(ads->CurrentOverlay().has_value());
  EXPECT_TRUE(AdEvents().empty());
}

TEST_F(AdsManager, AShowFailureIsReportedWithTheRequestsLocation) {
  // Loading still succeeds, so the failure strikes at the show and not earlier.
  ads->UpdateSettings([] {
    auto s = TestAdSimulation();
    s.showFailureRate = 1;
    s.showFailureMessage = "Could not show.";
    return s;
  }());
  auto placement = std::make_shared<RewardedAdScript>(kHint);
  Callbacks calls;
  placement->handleLoadAds(calls.Note("reward"), calls.Note("closed"), "shop_menu");
  // The load is due after 30 frames. The remaining three let the events pass through the
  // main-thread queue.
  world.Step(33);
  // The show is reported before its outcome is known, so a failed show leaves both events, with
  // the location given to handleLoadAds.
  EXPECT_EQ(AdEvents(), (Events{"ads_load ads_type=RewardVideo game_location=shop_menu",
                                "ads_show ads_type=RewardVideo game_location=shop_menu",
                                "Ads_Show_Failed ads_type=RewardVideo game_location=shop_menu "
                                "error_code=Could not show."}));
  // A failed show counts as neither a reward nor a close, and handleLoadAds takes no callback that
  // would tell its caller of the failure.
  EXPECT_TRUE(calls.calls.empty());
}

// ---- the connectivity probe
// ----------------------------------------------------------------------

// A caller's component that runs the probe, as the screens do.
class ProbeCaller : public Behaviour {
 public:
  std::vector<std::string> outcome;
  void Probe() {
    // The routine is started on this component and not on the manager that supplies it, so its
    // life follows the caller. A manager must be registered when it starts.
    StartRoutine(AdServiceScript::instance->checkInternetConnection(
        [this] { outcome.push_back("online"); }, [this] { outcome.push_back("offline"); }));
  }
};

TEST_F(AdsManager, TheProbeAgainstARealServerOnlineOfflineAndHung) {
  rubout_test::LoopbackServer server;
  const std::string refused =
      "http://127.0.0.1:" + std::to_string(rubout_test::ClosedLoopbackPort()) + "/";
  struct Case {
    const char* name;
    std::string url;
    const char* outcome;
  };
  // An error page counts as offline even though the server was reached: the probe wants a
  // successful answer, not just a connection.
  const Case cases[] = {
      {"online", server.Url("/ok"), "online"},
      {"offline", refused, "offline"},
      {"error page", server.Url("/missing"), "offline"},
      {"hung: the transport time-out ends it", server.Url("/silent"), "offline"},
  };
  MakeManager();
  // The short time-out is what ends the silent case, which would otherwise get no answer at all.
  auto curl = std::make_shared<CurlWebClient>(0.3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Changes a copy, so the shared configuration keeps its own address.
    auto configuration = std::make_shared<GameConfiguration>(*TestAdUnits());
    configuration->connectivityProbeUrl = c.url;
    // Starts from the installed set and replaces two members, so the other services stay the ones
    // the fixture set up.
    auto set = GameServices::Current();
    set.configuration = configuration;
    set.web = curl;
    GameServices::Install(set);
    auto* caller = world.engine.CreateObject("Caller")->AddComponent<ProbeCaller>();
    caller->Probe();
    // This transfer takes real time, which frames alone do not supply, hence the sleep. 400 rounds
    // of 5 ms allow at least two seconds, well over the 0.3 s time-out, and the loop ends early
    // once there is an outcome.
    for (int frame = 0; frame < 400 && caller->outcome.empty(); ++frame) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(caller->outcome, Events{c.outcome});
    platform::Destroy(&caller->gameObject());
  }
}

TEST_F(AdsManager, WithoutAnAddressTheSimulationAnswersAndOfflineAlwaysFails) {
  struct Case {
    const char* name;
    std::string url;
    bool offline;
    bool asksTheAddress;
    const char* outcome;
  };
  const Case cases[] = {
      {"no address: the simulation answers", "", false, false, "online"},
      {"an address is asked", "https://probe.example/", false, true, "online"},
      {"offline without an address", "", true, false, "offline"},
      {"offline whatever the address", "https://probe.example/", true, false, "offline"},
  };
  MakeManager();
  // Lets the manager's own start-up probe go out before the cases count requests. It is left
  // unanswered, so no failure sets off retries that would disturb the counts.
  world.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto configuration = std::make_shared<GameConfiguration>(*TestAdUnits());
    configuration->connectivityProbeUrl = c.url;
    configuration->offline = c.offline;
    auto set = GameServices::Current();
    set.configuration = configuration;
    GameServices::Install(set);
    const std::size_t before = web->Requests().size();
    auto* caller = world.engine.CreateObject("Caller")->AddComponent<ProbeCaller>();
    caller->Probe();
    EXPECT_TRUE(caller->outcome.empty());  // never while the caller is still starting it
    // An offline configuration asks nobody, even with an address set, and an empty address is not
    // sent to the web client either.
    ASSERT_EQ(web->Requests().size(), before + (c.asksTheAddress ? 1 : 0));
    // The caller's probe is the newest request, because the start-up probe went out before it.
    if (c.asksTheAddress) web->Requests().back()->Complete("", 200);
    world.Step(2);
    EXPECT_EQ(caller->outcome, Events{c.outcome});
    platform::Destroy(&caller->gameObject());
  }
}

TEST_F(AdsManager, TheProbeOutlivesTheManagerThatMadeIt) {
  AdServiceScript& manager = MakeManager();
  world.Step();
  auto* caller = world.engine.CreateObject("Caller")->AddComponent<ProbeCaller>();
  caller->Probe();
  // The manager goes while the caller's request is still open, so the answer below arrives with no
  // manager left.
  platform::Destroy(&manager.gameObject());
  world.Step();
  web->Requests().back()->Complete("");
  world.Step(2);
  EXPECT_EQ(caller->outcome, Events{"online"});
}

// ---- a screen's rewarded request -------------------------------------------------------------

// A screen that asks for a shop advertisement and writes down each step it is told to take, in
// a list that outlives it.
class RewardedScreen : public Behaviour {
 public:
  // Not owned. It must be set before Ask, because the steps are written through it.
  std::vector<std::string>* steps = nullptr;
  bool Ask() {
    // Each step goes through this screen, so it may run only while the screen is alive. The name
    // is kept as a plain pointer, which is enough because the notes are given string literals.
    auto note = [this](const char* step) { return [this, step] { steps->push_back(step); }; };
    return ads::RequestRewardedAd(*this, &AdServiceScript::handleShopShowRewardAds, "shop_menu",
                                  {.showLoading = note("loading"),
                                   .grant = note("grant"),
                                   .hideLoading = note("hide loading"),
                                   .showNoAd = note("no advertisement"),
                                   .showOffline = note("no connection")});
  }
};

TEST_F(AdsManager, AScreensRewardedRequestTakesTheStepsOfEachOutcome) {
  // Waits stands for a viewer with nothing to act on: in those cases no advertisement comes up.
  enum class Viewer { Watches, ClosesEarly, Waits };
  struct Case {
    const char* name;
    bool managerOnline;  // at start-up: offline, no placement exists yet
    double fillRate;
    std::string probeError;  // of the screen's own probe
    Viewer viewer;
    Events steps;
  };
  // "loading" comes only after the screen's probe has succeeded, so the offline case has its
  // message alone. Once shown, the loading display is taken down in each of the other outcomes:
  // after a grant, but before the message that there is no advertisement.
  const Case cases[] = {
      {"watched to the end", true, 1, "", Viewer::Watches, {"loading", "grant", "hide loading"}},
      {"closed early", true, 1, "", Viewer::ClosesEarly, {"loading", "hide loading"}},
      {"no fill: the time-out",
       true,
       0,
       "",
       Viewer::Waits,
       {"loading", "hide loading", "no advertisement"}},
      {"no placement yet",
       false,
       1,
       "",
       Viewer::Waits,
       {"loading", "hide loading", "no advertisement"}},
      {"offline", true, 1, "Could not resolve host", Viewer::Waits, {"no connection"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads->UpdateSettings([&c] {
      auto s = TestAdSimulation();
      s.units["unit/shop"].fillRate = c.fillRate;
      return s;
    }());
    AdServiceScript& manager = c.managerOnline ? ReadyManager() : StartedManager("Offline");
    // Lets an offline manager see its failed answer before the screen asks.
    world.Step();
    Events steps;
    auto* screen = world.engine.CreateObject("Screen")->AddComponent<RewardedScreen>();
    screen->steps = &steps;
    ASSERT_TRUE(screen->Ask());
    // Ask has just started the screen's own probe, which makes it the newest request.
    web->Requests().back()->Complete(c.probeError, c.probeError.empty() ? 200 : 0);
    Seconds(0.6);
    if (c.viewer != Viewer::Waits) {
      ASSERT_TRUE(ads->CurrentOverlay().has_value());
      if (c.viewer == Viewer::Watches)
        ads->WatchToEnd();
      else
        ads->CloseEarly();
    }
    // Also run after a watched or closed advertisement, so that a stray time-out would add a step
    // and fail the comparison.
    Seconds(21);  // past the loading time-out
    EXPECT_EQ(steps, c.steps);
    platform::Destroy(&screen->gameObject());
    platform::Destroy(&manager.gameObject());
    world.Step();
  }
}

TEST_F(AdsManager, AScreenGoneBeforeTheOutcomeIsToldNothing) {
  ReadyManager();
  Events steps;
  auto* screen = world.engine.CreateObject("Screen")->AddComponent<RewardedScreen>();
  screen->steps = &steps;
  ASSERT_TRUE(screen->Ask());
  web->Requests().back()->Complete("", 200);
  Seconds(0.6);
  ASSERT_TRUE(ads->CurrentOverlay().has_value());
  // Destroyed with the advertisement on screen, after "loading" was noted and before any outcome.
  platform::Destroy(&screen->gameObject());
  world.Step();
  // The manager is still there and receives the reward and the close. Neither may reach the
  // screen, nor may a time-out in the seconds that follow.
  ads->WatchToEnd();
  Seconds(21);
  EXPECT_EQ(steps, Events{"loading"});
}

TEST_F(AdsManager, WithNoManagerAScreensRewardedRequestDoesNothing) {
  Events steps;
  auto* screen = world.engine.CreateObject("Screen")->AddComponent<RewardedScreen>();
  screen->steps = &steps;
  // The refusal is told by the return value alone: no probe is sent and no step is taken, so a
  // caller that ignores the result gets no sign of it.
  EXPECT_FALSE(screen->Ask());
  world.Step(2);
  EXPECT_TRUE(web->Requests().empty());
  EXPECT_TRUE(steps.empty());
}

}  // namespace
