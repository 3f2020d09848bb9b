/*
 * Runs the simulated advertising service through loading, showing, tapping, closing and
 * destroying, and compares the exact list of events that comes out. Handlers write to a Recorder
 * from the service's own thread, so a test waits for the service to go idle before it reads the
 * list. The test plays the viewer by advancing, tapping or closing the overlay, unless the
 * settings name a viewer mode that does it. Load latency is zero except in the frame clock tests,
 * which move time by hand.
 */
#include "platform/services/advertising_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/engine/log.h"
#include "platform/services/main_thread_queue.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Records each event with the thread it arrived on.
class Recorder {
 public:
  // Both lists grow under one lock, so the event and the thread at the same index belong together.
  void Add(std::string what) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(what));
    threads_.push_back(std::this_thread::get_id());
  }
  // Returns a copy taken under the lock, so a comparison can run while further events arrive.
  std::vector<std::string> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // An empty record gives false: a test in which nothing arrived cannot pass as "everything came
  // off the main thread".
  bool AllOffThread(std::thread::id main) const {
    std::lock_guard lock(mutex_);
    for (auto id : threads_)
      if (id == main) return false;
    return !threads_.empty();
  }

 private:
  // Mutable so that the const readers can lock it too.
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
};

// The handlers keep a reference to the recorder, so it must outlive every event the advertisement
// can still raise. Messages and the reward type become part of the text, which lets one list
// comparison check order and content together, as in "reward: coins".
void Watch(RewardedAd& ad, Recorder& r) {
  ad.OnAdLoaded.Subscribe([&r] { r.Add("loaded"); });
  ad.OnAdFailedToLoad.Subscribe([&r](const std::string& m) { r.Add("failed to load: " + m); });
  ad.OnAdFailedToShow.Subscribe([&r](const std::string& m) { r.Add("failed to show: " + m); });
  ad.OnUserEarnedReward.Subscribe([&r](const Reward& w) { r.Add("reward: " + w.type); });
  ad.OnAdOpening.Subscribe([&r] { r.Add("opening"); });
  ad.OnAdClosed.Subscribe([&r] { r.Add("closed"); });
}

// There is no entry for a failed show here; the test of a refused interstitial looks in the log
// instead.
void Watch(InterstitialAd& ad, Recorder& r) {
  ad.OnAdLoaded.Subscribe([&r] { r.Add("loaded"); });
  ad.OnAdFailedToLoad.Subscribe([&r](const std::string& m) { r.Add("failed to load: " + m); });
  ad.OnAdOpening.Subscribe([&r] { r.Add("opening"); });
  ad.OnAdClosed.Subscribe([&r] { r.Add("closed"); });
  ad.OnAdLeavingApplication.Subscribe([&r] { r.Add("leaving"); });
}

// A banner's tap event is recorded as "opened", not the "opening" of the full-screen kinds.
void Watch(BannerView& ad, Recorder& r) {
  ad.OnAdLoaded.Subscribe([&r] { r.Add("loaded"); });
  ad.OnAdFailedToLoad.Subscribe([&r](const std::string& m) { r.Add("failed to load: " + m); });
  ad.OnAdOpened.Subscribe([&r] { r.Add("opened"); });
  ad.OnAdClosed.Subscribe([&r] { r.Add("closed"); });
}

// The fixed seed keeps random outcomes the same from run to run. Fields not set here keep their
// defaults, and tests that expect "loaded" without naming a fill rate rely on the default filling
// the request.
AdSimulationSettings Immediate() {
  AdSimulationSettings settings;
  settings.loadLatencySeconds = 0;
  settings.seed = 1;
  settings.rewardType = "coins";
  return settings;
}

using Events = std::vector<std::string>;

class Advertising : public ::testing::Test {
 protected:
  AdvertisingService service{Immediate()};
  Recorder recorder;
  // The five seconds are only an upper limit. ASSERT_TRUE leaves just this helper, so after a
  // timeout the test is marked as failed but its next lines still run.
  void Settle() { ASSERT_TRUE(service.WaitUntilIdle(5s)); }
};

// Runs every case for all three kinds of advertisement, nine runs in all, because they should
// share the same fill rules.
TEST_F(Advertising, EachLoadOutcomeCanBeProducedOnPurpose) {
  struct Case {
    const char* name;
    double fillRate;
    AdUnitBehaviour unit;
    Events expected;
  };
  // Sets nothing, so the service-wide rate and message apply: at rate 0.0 the failure carries the
  // message from the settings.
  AdUnitBehaviour emptyUnit;
  AdUnitBehaviour starved;
  // The unit's own values win over the service-wide ones: the service fills at 1.0, yet this unit
  // fails, and with its own message.
  starved.fillRate = 0.0;
  starved.noFillMessage = "Unit starved.";
  const Case cases[] = {
      {"fills", 1.0, emptyUnit, {"loaded"}},
      {"no fill", 0.0, emptyUnit, {"failed to load: Request failed: no ads."}},
      {"unit override", 1.0, starved, {"failed to load: Unit starved."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = Immediate();
    settings.fillRate = c.fillRate;
    settings.noFillMessage = "Request failed: no ads.";
    settings.units["unit/x"] = c.unit;
    // New settings reach the running service, so one fixture service can serve all the cases.
    service.UpdateSettings(settings);
    for (int kind = 0; kind < 3; ++kind) {
      Recorder r;
      // Holds the advertisement after its branch ends, since dropping the last reference would
      // discard the pending outcome. It is declared after the recorder and therefore destroyed
      // before it, while the handlers' reference is still valid.
      std::shared_ptr<void> keep;
      if (kind == 0) {
        auto ad = service.CreateRewarded("unit/x");
        Watch(*ad, r);
        ad->Load({});
        keep = ad;
      } else if (kind == 1) {
        auto ad = service.CreateInterstitial("unit/x");
        Watch(*ad, r);
        ad->Load({});
        keep = ad;
      } else {
        auto ad = service.CreateBanner("unit/x", AdSize::Banner(), AdPosition::Bottom);
        Watch(*ad, r);
        ad->Load({});
        keep = ad;
      }
      Settle();
      EXPECT_EQ(r.Events(), c.expected) << "kind " << kind;
    }
  }
}

// Each event has two subscribers: the recorder notes it directly on the service thread, while the
// second handler queues work that the test thread runs later. Comparing both lists shows that the
// queue loses and reorders nothing.
TEST_F(Advertising, RewardedEventsArriveOffTheMainThreadAndTheQueueKeepsTheirOrder) {
  MainThreadQueue queue;
  Events onMain;
  auto ad = service.CreateRewarded("reward/hint");
  Watch(*ad, recorder);
  // The game's way: every handler only enqueues, the frame runs the work.
  ad->OnAdLoaded.Subscribe([&] {
    queue.Enqueue([&] {
      onMain.push_back("loaded");
      // Runs inside RunPending on the test thread, so the overlay cannot open before the first
      // frame.
      ad->Show();
    });
  });
  ad->OnAdOpening.Subscribe([&] { queue.Enqueue([&] { onMain.push_back("opening"); }); });
  // The reward is copied into the queued work, because the reference is only good during the
  // handler and the work runs after it has returned.
  ad->OnUserEarnedReward.Subscribe(
      [&](const Reward& r) { queue.Enqueue([&, r] { onMain.push_back("reward " + r.type); }); });
  ad->OnAdClosed.Subscribe([&] { queue.Enqueue([&] { onMain.push_back("closed"); }); });

  EXPECT_FALSE(service.CurrentOverlay().has_value());
  ad->Load({});
  Settle();
  EXPECT_TRUE(ad->IsLoaded());
  queue.RunPending();  // frame 1: shows the loaded advertisement
  Settle();
  auto overlay = service.CurrentOverlay();
  ASSERT_TRUE(overlay.has_value());
  EXPECT_EQ(overlay->format, AdFormat::Rewarded);
  EXPECT_EQ(overlay->unitId, "reward/hint");
  EXPECT_FALSE(ad->IsLoaded());  // one load serves one show

  // The viewer watches part of it, then the rest; the reward comes at the end, once.
  ASSERT_TRUE(service.AdvanceOverlay(2.0));
  // Two seconds watched with three remaining means the reward takes five seconds to earn.
  EXPECT_FALSE(service.CurrentOverlay()->rewardEarned);
  EXPECT_DOUBLE_EQ(service.CurrentOverlay()->RemainingSeconds(), 3.0);
  // Ten seconds overshoot the three that remain. The reward is earned, but the overlay stays up
  // until something closes it.
  ASSERT_TRUE(service.AdvanceOverlay(10.0));
  EXPECT_TRUE(service.CurrentOverlay()->rewardEarned);
  ASSERT_TRUE(service.WatchToEnd());
  Settle();
  EXPECT_FALSE(service.CurrentOverlay().has_value());
  // The second frame runs the three pieces of work queued since the first: opening, reward and
  // closed.
  queue.RunPending();

  EXPECT_EQ(recorder.Events(), (Events{"loaded", "opening", "reward: coins", "closed"}));
  EXPECT_TRUE(recorder.AllOffThread(std::this_thread::get_id()));
  EXPECT_EQ(onMain, (Events{"loaded", "opening", "reward coins", "closed"}));
}

TEST_F(Advertising, ClosedEarlyARewardedAdvertisementPaysNothing) {
  auto ad = service.CreateRewarded("reward/shop");
  Watch(*ad, recorder);
  ad->Load({});
  Settle();
  ad->Show();
  Settle();
  // 4.9 of the 5 seconds, just short of the reward, so closing now must leave it out of the list.
  ASSERT_TRUE(service.AdvanceOverlay(4.9));
  ASSERT_TRUE(service.CloseEarly());
  Settle();
  EXPECT_EQ(recorder.Events(), (Events{"loaded", "opening", "closed"}));
  EXPECT_FALSE(service.CloseEarly());  // nothing on screen any more
  EXPECT_FALSE(service.WatchToEnd());
}

TEST_F(Advertising, RewardedShowFailuresAreReportedWithAMessage) {
  struct Case {
    const char* name;
    bool load;
    double showFailureRate;
    int shows;
    Events expected;
  };
  // The cases cover a show with nothing loaded, a show made to fail by the settings, and a second
  // show after the one load is used up.
  const Case cases[] = {
      {"not loaded", false, 0.0, 1, {"failed to show: The advertisement has not loaded yet."}},
      {"configured failure", true, 1.0, 1, {"loaded", "failed to show: Broken player."}},
      {"shown twice",
       true,
       0.0,
       2,
       {"loaded", "opening", "failed to show: The advertisement has already been shown."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = Immediate();
    settings.showFailureRate = c.showFailureRate;
    settings.showFailureMessage = "Broken player.";
    service.UpdateSettings(settings);
    Recorder r;
    auto ad = service.CreateRewarded("reward/wheel");
    Watch(*ad, r);
    if (c.load) ad->Load({});
    Settle();
    // The shows follow each other without a wait. In the last case the second call is refused
    // although the first may not have been reported yet, and "opening" still comes first in the
    // record.
    for (int i = 0; i < c.shows; ++i)
      ad->Show();
    Settle();
    EXPECT_EQ(r.Events(), c.expected);
    // The last case leaves its advertisement on screen. The other cases have none, so the result
    // is ignored. The list was compared before this, which is why no case expects "closed".
    service.CloseEarly();
    Settle();
  }
}

// Loading is not exclusive, so both report "loaded"; the screen is what they compete for. The
// limit holds across kinds: an interstitial blocks a rewarded advertisement.
TEST_F(Advertising, OnlyOneFullScreenAdvertisementAtATime) {
  ScopedLogCapture log;
  auto first = service.CreateInterstitial("inter");
  auto second = service.CreateRewarded("reward");
  Recorder r2;
  Watch(*first, recorder);
  Watch(*second, r2);
  first->Load({});
  second->Load({});
  Settle();
  first->Show();
  second->Show();
  Settle();
  EXPECT_EQ(r2.Events(), (Events{"loaded", "failed to show: Another advertisement is on screen."}));
  EXPECT_EQ(service.CurrentOverlay()->unitId, "inter");
}

TEST_F(Advertising, InterstitialTapCloseAndReload) {
  ScopedLogCapture log;
  auto ad = service.CreateInterstitial("inter/next");
  Watch(*ad, recorder);
  ad->Show();  // not loaded: refused, no event
  Settle();
  // The log line is the only trace of the refusal.
  EXPECT_TRUE(log->Contains(
      "advertising: interstitial inter/next: Show ignored, no advertisement has loaded"));
  EXPECT_TRUE(recorder.Events().empty());

  ad->Load({});
  Settle();
  EXPECT_TRUE(ad->IsLoaded());
  ad->Show();
  Settle();
  EXPECT_FALSE(ad->IsLoaded());
  // A tap raises "leaving" but does not close the overlay, so the close after it still finds
  // something to close.
  ASSERT_TRUE(service.TapOverlay());
  ASSERT_TRUE(service.CloseEarly());
  Settle();
  ad->Load({});  // the same advertisement is loaded again after it closes
  Settle();
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(recorder.Events(), (Events{"loaded", "opening", "leaving", "closed", "loaded"}));
}

// The screen counts as 360 dp wide whatever its pixels: 1080 / 360 gives 3 pixels per dp. In
// portrait the height is 0.15 × 360 = 54. In landscape 0.10 × 360 = 36 is below the minimum, so it
// becomes 50. A square screen is treated as portrait.
TEST(AdSizes, AFullWidthBannerIsTheScreenWidthInDpAndItsHeightFollowsTheOrientation) {
  struct Case {
    int width, height;
    AdSize size;
    float pixelsPerDp;
  } cases[] = {
      {1080, 1920, {360, 54, true}, 3.0f},  // portrait: 15 % of the width
      {720, 1280, {360, 54, true}, 2.0f},
      {1920, 1080, {360, 50, true}, 5.333333f},  // landscape: 10 %, held at 50
      {500, 500, {360, 54, true}, 500.0f / 360},
      {0, 1920, AdSize::Banner(), 0.0f},  // no width: the fixed banner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(AdSize::FullWidthAdaptive(c.width, c.height), c.size);
    EXPECT_NEAR(AdSize::PixelsPerDp(c.width), c.pixelsPerDp, 1e-4);
  }
}

TEST_F(Advertising, BannerIsHiddenUntilShownAndReportsTaps) {
  auto banner = service.CreateBanner(
      "banner", AdSize::AnchoredAdaptive(360, AdOrientation::Portrait), AdPosition::Bottom);
  Watch(*banner, recorder);
  // The banner exists but is not visible, so there is nothing to tap.
  EXPECT_FALSE(service.TapBanner());
  banner->Load({});
  Settle();
  EXPECT_TRUE(banner->IsLoaded());
  EXPECT_FALSE(banner->IsVisible());
  EXPECT_TRUE(service.VisibleBanners().empty());
  banner->Show();
  // Show and Hide take effect in this list at once, without waiting for the service thread; only
  // the events need that.
  auto visible = service.VisibleBanners();
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_EQ(visible[0].size, (AdSize{360, 54, true}));
  EXPECT_EQ(visible[0].position, AdPosition::Bottom);
  ASSERT_TRUE(service.TapBanner());
  Settle();
  banner->Hide();
  EXPECT_TRUE(service.VisibleBanners().empty());
  EXPECT_FALSE(service.TapBanner());
  // Shown again first, so that the empty list afterwards is the work of Destroy and not of the
  // earlier Hide.
  banner->Show();
  banner->Destroy();
  EXPECT_TRUE(service.VisibleBanners().empty());
  EXPECT_EQ(recorder.Events(), (Events{"loaded", "opened", "closed"}));
}

TEST_F(Advertising, DestroyDropsAnEventStillOnItsWay) {
  // Hold the service thread inside the initialisation callback, so the load's outcome is
  // certainly still pending when the banner is destroyed.
  std::promise<void> release;
  // A shared future can be copied, which the callback needs when it is stored as a function
  // object.
  auto released = release.get_future().share();
  std::promise<void> entered;
  service.Initialize([&, released](const InitializationStatus&) {
    entered.set_value();
    released.wait();
  });
  // Once this is ready the service thread is known to be inside the callback, so neither load
  // below can be delivered before the release.
  ASSERT_EQ(entered.get_future().wait_for(5s), std::future_status::ready);
  auto banner = service.CreateBanner("banner", AdSize::Banner(), AdPosition::Bottom);
  auto rewarded = service.CreateRewarded("reward");
  Watch(*banner, recorder);
  Watch(*rewarded, recorder);
  banner->Load({});
  rewarded->Load({});
  banner->Destroy();
  rewarded.reset();  // dropping the last reference works like Destroy
  // Must come before the wait, or the service thread would stay blocked in the callback and never
  // go idle.
  release.set_value();
  Settle();
  EXPECT_TRUE(recorder.Events().empty());
  EXPECT_FALSE(banner->IsLoaded());
}

// Nothing here touches the overlay: after Show, the configured viewer acts by itself. In Tap mode
// it also closes the advertisement, unlike TapOverlay, which leaves it open.
TEST(AdvertisingViewer, StandInViewerModesForHeadlessRuns) {
  struct Case {
    AdViewerMode mode;
    bool rewarded;
    Events expected;
  };
  const Case cases[] = {
      {AdViewerMode::WatchToEnd, true, {"loaded", "opening", "reward: coins", "closed"}},
      {AdViewerMode::CloseEarly, true, {"loaded", "opening", "closed"}},
      {AdViewerMode::Tap, false, {"loaded", "opening", "leaving", "closed"}},
      {AdViewerMode::WatchToEnd, false, {"loaded", "opening", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto settings = Immediate();
    settings.viewer = c.mode;
    AdvertisingService service(settings);
    Recorder r;
    std::shared_ptr<RewardedAd> rewarded;
    std::shared_ptr<InterstitialAd> inter;
    if (c.rewarded) {
      rewarded = service.CreateRewarded("r");
      Watch(*rewarded, r);
      rewarded->Load({});
    } else {
      inter = service.CreateInterstitial("i");
      Watch(*inter, r);
      inter->Load({});
    }
    // The load has to be finished first, since a show without a loaded advertisement is refused.
    ASSERT_TRUE(service.WaitUntilIdle(5s));
    c.rewarded ? rewarded->Show() : inter->Show();
    ASSERT_TRUE(service.WaitUntilIdle(5s));
    EXPECT_EQ(r.Events(), c.expected);
    EXPECT_FALSE(service.CurrentOverlay().has_value());
  }
}

// The second constructor argument is this device's id. Test advertisements are reported when the
// configured list holds that id, at any position, or "SIMULATOR"; an empty list or a foreign id
// does not count.
TEST(AdvertisingInitialization, ReportsReadinessAndTestDevicesOnTheServiceThread) {
  auto settings = Immediate();
  AdvertisingService service(settings, "device-42");
  struct Case {
    std::vector<std::string> ids;
    bool testAds;
  };
  for (const Case& c : {Case{{}, false}, Case{{"other"}, false}, Case{{"SIMULATOR"}, true},
                        Case{{"x", "device-42"}, true}}) {
    // Set before Initialize, because the status text is expected to reflect it.
    service.SetRequestConfiguration({c.ids});
    EXPECT_EQ(service.GetRequestConfiguration().testDeviceIds, c.ids);
    std::promise<std::pair<InitializationStatus, std::thread::id>> done;
    service.Initialize([&](const InitializationStatus& status) {
      done.set_value({status, std::this_thread::get_id()});
    });
    auto future = done.get_future();
    ASSERT_EQ(future.wait_for(5s), std::future_status::ready);
    auto [status, thread] = future.get();
    EXPECT_TRUE(status.ready);
    EXPECT_NE(thread, std::this_thread::get_id());
    // Compares presence with expectation, so the phrase must also be absent when no test device
    // matches.
    EXPECT_EQ(status.text.find("test advertisements") != std::string::npos, c.testAds)
        << status.text;
  }
}

// Two separate services with the same seed must give the same forty outcomes in the same order.
TEST(AdvertisingFill, PartialFillIsRepeatableWithASeed) {
  auto outcomes = [] {
    auto settings = Immediate();
    settings.fillRate = 0.5;
    settings.seed = 99;
    AdvertisingService service(settings);
    Recorder r;
    std::vector<std::shared_ptr<RewardedAd>> ads;
    for (int i = 0; i < 40; ++i) {
      ads.push_back(service.CreateRewarded("r"));
      Watch(*ads.back(), r);
      ads.back()->Load({});
      // Waiting after each load keeps one request in flight at a time, so the outcomes do not
      // depend on timing. EXPECT is used because an ASSERT cannot return from a lambda that yields
      // a value.
      EXPECT_TRUE(service.WaitUntilIdle(5s));
    }
    return r.Events();
  };
  const Events first = outcomes();
  EXPECT_EQ(first, outcomes());
  const auto fills = std::count(first.begin(), first.end(), "loaded");
  EXPECT_GT(fills, 0);  // both outcomes occur at one half
  EXPECT_LT(fills, 40);
}

TEST(AdvertisingFrameClock, LatenciesCountOnlyTheTimeAdvanced) {
  auto settings = Immediate();
  settings.loadLatencySeconds = 0.5;
  settings.viewer = AdViewerMode::WatchToEnd;
  AdvertisingService service(settings);
  service.FollowFrameClock();
  ASSERT_TRUE(service.FollowsFrameClock());
  Recorder r;
  auto ad = service.CreateRewarded("r");
  Watch(*ad, r);
  // Initialisation waits for the same latency as the load, so this stays empty until the clock has
  // moved half a second.
  std::optional<InitializationStatus> init;
  service.Initialize([&](const InitializationStatus& status) { init = status; });
  ad->Load({});

  // Real time passing changes nothing: only AdvanceClock lets the latency run.
  std::this_thread::sleep_for(700ms);
  // On the frame clock, idle means that nothing is due at the present time: this succeeds although
  // the load is still pending.
  ASSERT_TRUE(service.WaitUntilIdle(5s));
  EXPECT_TRUE(r.Events().empty());
  EXPECT_FALSE(init.has_value());

  service.AdvanceClock(0.49);
  EXPECT_TRUE(r.Events().empty());
  // The step that reaches the latency returns with the load raised and what its handlers
  // started at once (here nothing) already done.
  service.AdvanceClock(0.01);
  // No wait is needed before reading, because AdvanceClock returns only after the due events have
  // been delivered.
  EXPECT_EQ(r.Events(), Events{"loaded"});
  EXPECT_TRUE(init.has_value());

  // The stand-in viewer acts at once after the opening: all of it is done when the next
  // advance (even of no time) returns.
  ad->Show();
  service.AdvanceClock(0);
  EXPECT_EQ(r.Events(), (Events{"loaded", "opening", "reward: coins", "closed"}));
}

TEST(AdvertisingFrameClock, ScheduledEventsKeepTheTimeTheyHadLeft) {
  auto settings = Immediate();
  settings.loadLatencySeconds = 3600;  // an hour of real time: only the frame clock ends it
  AdvertisingService service(settings);
  Recorder r;
  auto ad = service.CreateInterstitial("i");
  Watch(*ad, r);
  ad->Load({});
  // The load was scheduled on the real clock and moves over with its remaining time. The first
  // step of 3599 seconds leaves about one second of margin for real time spent before the switch;
  // 1.5 more brings the total to 3600.5 and passes the latency.
  service.FollowFrameClock();
  service.FollowFrameClock();  // idempotent: does not restart the time line
  service.AdvanceClock(3599);
  EXPECT_TRUE(r.Events().empty());
  service.AdvanceClock(1.5);
  EXPECT_EQ(r.Events(), Events{"loaded"});
}

TEST(AdvertisingFrameClock, OnTheRealClockAdvanceDoesNothing) {
  auto settings = Immediate();
  settings.loadLatencySeconds = 3600;
  AdvertisingService service(settings);
  Recorder r;
  auto ad = service.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
  Watch(*ad, r);
  ad->Load({});
  // Twice the latency, so the load would certainly arrive if this step counted.
  service.AdvanceClock(7200);
  // The load is still scheduled, so the wait times out and returns false. It is kept short because
  // the timeout is the expected result.
  EXPECT_FALSE(service.WaitUntilIdle(50ms));
  EXPECT_TRUE(r.Events().empty());
}

}  // namespace
}  // namespace platform
