// The advertisement overlay driven as a player would: scripted taps through the event system,
// frames of a fixed length, and the advertisements' events brought back to the main thread.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_overlay_view.h"
#include "floor/game_services.h"
#include "floor/service_systems.h"
#include "platform/gpu/graphics.h"
#include "platform/gpu/render_target.h"
#include "platform/ui/image.h"
#include "platform/ui/ui.h"
#include "support/test_world.h"

using namespace platform;

namespace {

// Portrait, in pixels. Tap points and expected banner sizes are worked out from these.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

Engine::Options Screen() {
  Engine::Options o;
  o.screenWidth = kWidth;
  o.screenHeight = kHeight;
  o.contentRoot = RUBOUT_CONTENT_DIR;
  return o;
}

// No latency makes a load due at once, the three seconds give the "Reward in 3" the tests start
// from, and the fixed seed makes runs repeat.
AdSimulationSettings Immediate() {
  AdSimulationSettings s;
  s.loadLatencySeconds = 0;
  s.durationSeconds = 3;
  s.rewardType = "coins";
  s.rewardAmount = 5;
  s.seed = 1;
  return s;
}

GameServiceSet WithAds(const std::shared_ptr<AdvertisingService>& ads) {
  GameServiceSet set;
  set.advertising = ads;
  return set;
}

// Gives each test its own service, engine and overlay. Advertisement events travel through the
// main-thread queue into events, so a test calls Settle before it compares them.
class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest()
      : ads(std::make_shared<AdvertisingService>(Immediate())),
        services(WithAds(ads)),
        world(Screen()) {
    renderer = InstallUi(world.engine);
    world.engine.AddSystem(std::make_unique<MainThreadQueueSystem>());
    system = &ads::InstallAdOverlay(world.engine);
    // One frame runs before the view is fetched; the first test asserts that it is there.
    world.Step();
    view = system->View();
  }

  /// Lets the service raise what is due, then runs a frame so the queue hands it over.
  void Settle() {
    // Waiting comes first: a frame run before the service is idle could miss an event that is
    // queued just after it. A failed wait leaves Settle without running the frame.
    ASSERT_TRUE(ads->WaitUntilIdle(std::chrono::seconds(5)));
    world.Step();
  }

  /// Subscribes to every event of a full-screen advertisement; each is noted on the main
  /// thread, through the queue, with a mark when it was raised on the main thread itself.
  template <typename Ad>
  void Record(Ad& ad) {
    // Captures by value, because the callbacks outlive this call. The thread is compared at the
    // moment of raising, while the list is changed from the queue on the main thread and so needs
    // no lock.
    auto note = [this](const std::string& what) {
      const bool raisedOnMain = std::this_thread::get_id() == mainThread;
      GameServices::MainThread()->Enqueue([this, what, raisedOnMain] {
        // The mark makes the text differ from the expected lists, so an event raised on the main
        // thread fails the test that compares them.
        events.push_back(raisedOnMain ? what + " (raised on the main thread)" : what);
      });
    };
    ad.OnAdOpening.Subscribe([note] { note("opening"); });
    ad.OnAdClosed.Subscribe([note] { note("closed"); });
    // Chosen at compile time, so the branch for the other kind of advertisement is not
    // instantiated for this one.
    if constexpr (std::is_same_v<Ad, RewardedAd>)
      ad.OnUserEarnedReward.Subscribe([note](const Reward& r) {
        // The amount is cut to a whole number: 5 coins read "reward coins 5".
        note("reward " + r.type + " " + std::to_string(int(r.amount)));
      });
    else
      ad.OnAdLeavingApplication.Subscribe([note] { note("leaving"); });
  }

  std::shared_ptr<RewardedAd> LoadedRewarded() {
    auto ad = ads->CreateRewarded("unit/rewarded");
    // Subscribed before the load, so no event of this advertisement is missed.
    Record(*ad);
    ad->Load({});
    Settle();
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }
  std::shared_ptr<InterstitialAd> LoadedInterstitial() {
    auto ad = ads->CreateInterstitial("unit/interstitial");
    Record(*ad);
    ad->Load({});
    Settle();
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }

  /// The centre of an interface element, in screen pixels (the overlay canvas is in pixels).
  static Vector2 CentreOf(const Component& c) {
    // Corners 0 and 2 lie on a diagonal, so their average is the centre.
    auto corners = dynamic_cast<RectTransform&>(c.transform()).GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  /// A scripted press and release (two frames), then one more frame.
  void Tap(Vector2 p) {
    world.input.PointerDown(p);
    world.input.PointerUp();
    world.Step(3);
  }

  // A view that has no full-screen object counts as not shown.
  bool FullScreenShown() const { return view->fullScreen && view->fullScreen->ActiveSelf(); }
  std::string Countdown() const { return view->countdownLabel->GetText(); }

  // Taken while the fixture is built, on the thread that later steps the world.
  std::thread::id mainThread = std::this_thread::get_id();
  // The order of these members matters: the services are set up from ads and before the world, and
  // destruction runs backwards, so the engine goes before the services it uses.
  std::shared_ptr<AdvertisingService> ads;
  ScopedGameServices services;
  rubout_test::TestWorld world;
  std::shared_ptr<CanvasRenderer> renderer;
  ads::AdOverlaySystem* system = nullptr;
  ads::AdOverlayView* view = nullptr;
  std::vector<std::string> events;
};

TEST_F(AdOverlayTest, RewardedWatchedToTheEndPaysOnceThenTheCloseControlClosesIt) {
  ASSERT_TRUE(view);
  auto ad = LoadedRewarded();
  EXPECT_FALSE(FullScreenShown());

  ad->Show();
  world.Step();
  ASSERT_TRUE(FullScreenShown());
  EXPECT_EQ(view->kindLabel->GetText(), "Rewarded advertisement");
  EXPECT_EQ(Countdown(), "Reward in 3");

  // With the frame in Settle, 91 frames or about 1.52 s have passed; the 1.48 s left round up to
  // 2.
  world.Step(90);  // 1.5 s on the fixed clock
  Settle();
  EXPECT_EQ(Countdown(), "Reward in 2");
  EXPECT_EQ(events, (std::vector<std::string>{"opening"}));  // nothing paid half-way

  // Brings the total to 192 frames, 3.2 s, past the three-second duration.
  world.Step(100);
  Settle();
  EXPECT_EQ(Countdown(), "Reward earned");
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward coins 5"}));
  EXPECT_TRUE(FullScreenShown()) << "watching to the end does not close it by itself";

  Tap(CentreOf(*view->closeButton));
  Settle();
  EXPECT_FALSE(FullScreenShown());
  EXPECT_FALSE(ads->CurrentOverlay());
  // The reward is still listed once, so closing after the end does not pay again.
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward coins 5", "closed"}));
}

TEST_F(AdOverlayTest, TheCountdownStartsWhenTheAdvertisementIsFirstDrawn) {
  // Long frames show the fault of charging a frame that began before the show, or of
  // letting time pass twice in a frame.
  world.frameSeconds = 1.0f;
  auto ad = LoadedRewarded();
  ad->Show();
  world.Step();
  // A first frame charged to the advertisement would already read 2 here.
  EXPECT_EQ(Countdown(), "Reward in 3");
  world.Step();
  EXPECT_EQ(Countdown(), "Reward in 2");
  world.Step();
  EXPECT_EQ(Countdown(), "Reward in 1");
}

TEST_F(AdOverlayTest, TheViewerActsThroughScriptedTaps) {
  // One row is one visit: what is shown, how long it is watched, what is tapped and what must
  // follow.
  struct Case {
    const char* name;
    bool rewarded;
    bool tapPicture;  // else the close control
    int framesWatched;
    bool stillShown;
    std::vector<std::string> events;
  };
  // Sixty frames are one second of three, so the rewarded one closes without a reward. A tap on
  // the picture leaves either kind on screen. Record does not listen for "leaving" on a rewarded
  // advertisement, so its row lists the opening alone.
  const std::vector<Case> cases = {
      {"rewarded closed early", true, false, 60, false, {"opening", "closed"}},
      {"interstitial closed", false, false, 60, false, {"opening", "closed"}},
      {"interstitial picture tapped", false, true, 0, true, {"opening", "leaving"}},
      {"rewarded picture tapped", true, true, 0, true, {"opening"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also drops whatever the clean-up of the previous case raised after its check.
    events.clear();
    std::shared_ptr<RewardedAd> rewarded;
    std::shared_ptr<InterstitialAd> interstitial;
    if (c.rewarded)
      (rewarded = LoadedRewarded())->Show();
    else
      (interstitial = LoadedInterstitial())->Show();
    // The extra frame is the one that first draws the advertisement.
    world.Step(1 + c.framesWatched);
    ASSERT_TRUE(FullScreenShown());
    EXPECT_EQ(view->kindLabel->GetText(),
              c.rewarded ? "Rewarded advertisement" : "Interstitial advertisement");

    // The casts give both arms of the choice one common type.
    Tap(CentreOf(c.tapPicture ? static_cast<Component&>(*view->picture)
                              : static_cast<Component&>(*view->closeButton)));
    Settle();
    EXPECT_EQ(FullScreenShown(), c.stillShown);
    EXPECT_EQ(ads->CurrentOverlay().has_value(), c.stillShown);
    EXPECT_EQ(events, c.events);
    ads->CloseEarly();  // the next case starts with nothing on screen
    Settle();
  }
}

TEST_F(AdOverlayTest, TheOverlayTakesPressesMeantForTheGameBelow) {
  // A game button under the whole screen, on an ordinary canvas.
  RectTransform& game = CreateUiObject(world.engine, "GameCanvas", nullptr);
  game.gameObject().AddComponent<Canvas>();
  RectTransform& under = CreateUiObject(world.engine, "GameButton", &game);
  // Anchors at opposite corners with no extra size stretch the button over its whole canvas.
  under.AnchorMin({0, 0});
  under.AnchorMax({1, 1});
  under.SizeDelta({0, 0});
  under.gameObject().AddComponent<Image>();
  int gamePresses = 0;
  under.gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++gamePresses; });
  world.Step();

  Tap({kWidth / 2.0f, 60});  // below the picture
  // Proves that this point reaches the game button; without it the unchanged count below could
  // come from a tap that missed.
  EXPECT_EQ(gamePresses, 1) << "with nothing shown the overlay must let presses through";

  auto ad = LoadedInterstitial();
  ad->Show();
  world.Step();
  // This tap lands beside the picture and the next on the close control. Neither may reach the
  // game button, though the second must close the advertisement.
  Tap({kWidth / 2.0f, 60});
  Tap(CentreOf(*view->closeButton));
  EXPECT_EQ(gamePresses, 1);
  EXPECT_FALSE(ads->CurrentOverlay());
}

TEST_F(AdOverlayTest, ABannerShowsAtTheBottomWhileVisibleAndGoesWhenHidden) {
  // The size is made for a width of 360, which the view scales up to the 540-pixel screen.
  auto banner = ads->CreateBanner(
      "unit/banner", AdSize::AnchoredAdaptive(360, AdOrientation::Portrait), AdPosition::Bottom);
  std::vector<std::string> bannerEvents;
  banner->OnAdOpened.Subscribe(
      [&] { GameServices::MainThread()->Enqueue([&] { bannerEvents.push_back("opened"); }); });
  banner->Show();  // before it loads: nothing to show yet
  world.Step();
  // Entries may be null or inactive, and neither counts as visible.
  auto visibleStrips = [&] {
    int n = 0;
    for (auto& strip : view->bannerStrips)
      if (strip && strip->ActiveSelf()) ++n;
    return n;
  };
  EXPECT_EQ(visibleStrips(), 0);

  // No second Show follows: the one made before the load takes effect when the banner arrives.
  banner->Load({});
  Settle();
  world.Step();
  ASSERT_EQ(visibleStrips(), 1);
  auto corners = dynamic_cast<RectTransform&>(view->bannerStrips[0]->transform()).GetWorldCorners();
  EXPECT_NEAR(corners[0].y, 0, 0.5f) << "at the bottom edge";
  EXPECT_NEAR(corners[2].x - corners[0].x, kWidth, 0.5f) << "full width";
  // The height keeps the 54 to 360 proportion: 540 * 54 / 360 = 81 pixels.
  EXPECT_NEAR(corners[2].y - corners[0].y, kWidth * 54.0f / 360.0f, 0.5f);

  // Ten pixels up is well inside the 81-pixel strip.
  Tap({kWidth / 2.0f, 10});
  Settle();
  EXPECT_EQ(bannerEvents, (std::vector<std::string>{"opened"}));

  banner->Hide();
  world.Step();
  EXPECT_EQ(visibleStrips(), 0);
  // Hiding keeps the banner loaded, so Show alone brings it back.
  banner->Show();
  world.Step();
  EXPECT_EQ(visibleStrips(), 1);
  banner->Destroy();
  world.Step();
  EXPECT_EQ(visibleStrips(), 0);
}

TEST_F(AdOverlayTest, TheOverlayIsDrawnAboveTheGame) {
  // Something bright on a game canvas, to see it dimmed behind the advertisement.
  RectTransform& game = CreateUiObject(world.engine, "GameCanvas", nullptr);
  // A high sorting order puts the game's canvas above ordinary ones; the overlay must still come
  // out on top.
  game.gameObject().AddComponent<Canvas>()->sortingOrder = 500;
  // Far more green than red, which the pixel check below uses to recognise the game.
  game.gameObject().AddComponent<Image>()->color = {0.2f, 0.9f, 0.3f, 1};
  auto banner = ads->CreateBanner("unit/banner", AdSize::Banner(), AdPosition::Bottom);
  banner->Load({});
  banner->Show();
  auto ad = LoadedRewarded();
  ad->Show();
  // One frame to appear and sixty to pass one second of three, which leaves 2 on the label.
  world.Step(61);
  ASSERT_EQ(Countdown(), "Reward in 2");

  RenderTarget target(kWidth, kHeight);
  Graphics::ClearRenderTarget(target, {0, 0, 0, 1});
  FrameContext frame{target, kWidth, kHeight, nullptr, &world.engine};
  renderer->DrawFrame(frame);
  const std::string path = ::testing::TempDir() + "ad_overlay.png";
  // Saved before the pixel checks, so a failure message can point to the picture.
  ASSERT_TRUE(target.SaveToPng(path));

  // The game shows through the backdrop, dimmed; the close control is light on top of it.
  const Color32 behind = target.GetPixel32(kWidth / 2, 150);
  // Undimmed, the green of 0.9 would be about 230 of 255. Below 80 shows the dimming, and more
  // green than red shows that the backdrop is not simply opaque black.
  EXPECT_LT(behind.g, 80) << "see " << path;
  EXPECT_GT(behind.g, behind.r) << "see " << path;
  const Vector2 close = CentreOf(*view->closeButton);
  const Color32 control =
      target.GetPixel32(static_cast<int>(close.x) - 30, static_cast<int>(close.y) + 30);
  EXPECT_GT(control.r, 200) << "see " << path;
}

// Feeds CountdownText with overlays built by hand, so it needs neither a service nor an engine.
TEST(AdCountdownText, CountsWholeSecondsUp) {
  struct Case {
    AdFormat format;
    double duration, elapsed;
    bool earned;
    const char* text;
  };
  // The time left is rounded up: 4.9 s reads 5 and 1.5 s reads 2. A remainder of a billionth of a
  // second counts as finished even before the reward flag is set, and a duration of zero has ended
  // from the start.
  const Case cases[] = {
      {AdFormat::Rewarded, 5, 0, false, "Reward in 5"},
      {AdFormat::Rewarded, 5, 0.1, false, "Reward in 5"},
      {AdFormat::Rewarded, 5, 4.0, false, "Reward in 1"},
      {AdFormat::Rewarded, 5, 5 - 1e-9, false, "Reward earned"},
      {AdFormat::Rewarded, 5, 5, true, "Reward earned"},
      {AdFormat::Interstitial, 3, 1.5, false, "Ends in 2"},
      {AdFormat::Interstitial, 3, 3, false, "Ended"},
      {AdFormat::Interstitial, 0, 0, false, "Ended"},
  };
  for (const Case& c : cases) {
    AdOverlay overlay;
    overlay.format = c.format;
    overlay.durationSeconds = c.duration;
    overlay.elapsedSeconds = c.elapsed;
    overlay.rewardEarned = c.earned;
    EXPECT_EQ(ads::CountdownText(overlay), c.text) << c.elapsed << " of " << c.duration;
  }
}

}  // namespace
