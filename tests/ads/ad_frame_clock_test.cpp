// Headless runs on the frame clock: the advertising simulation's latencies count frames.

#include "ads/ad_frame_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "floor/game_services.h"
#include "floor/service_systems.h"
#include "platform/engine/time.h"
#include "support/test_world.h"

using namespace platform;

namespace {

TEST(AdFrameClock, ALoadArrivesInTheFrameItsLatencyEndsOnEveryRun) {
  AdSimulationSettings settings;
  settings.loadLatencySeconds = 0.5;
  settings.seed = 1;
  auto service = std::make_shared<AdvertisingService>(settings);
  GameServiceSet set;
  set.advertising = service;
  ScopedGameServices services(set);
  rubout_test::TestWorld world;
  world.engine.AddSystem(std::make_unique<MainThreadQueueSystem>());
  ads::InstallAdFrameClock(world.engine);
  ads::InstallAdFrameClock(world.engine);  // once only: a second call adds no second clock

  auto ad = service->CreateInterstitial("unit/interstitial");
  std::optional<int> loadedInFrame;
  ad->OnAdLoaded.Subscribe(
      [&] { GameServices::MainThread()->Enqueue([&] { loadedInFrame = Time::FrameCount(); }); });
  ad->Load({});
  // Thirty frames of a sixtieth make the half second; the event raised at the end of frame 30
  // runs at the start of frame 31.
  world.Step(30);
  EXPECT_FALSE(loadedInFrame.has_value());
  world.Step();
  EXPECT_EQ(loadedInFrame, 31);
  EXPECT_TRUE(service->FollowsFrameClock());
}

}  // namespace
