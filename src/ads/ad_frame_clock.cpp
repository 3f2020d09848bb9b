/*
 * After each frame, moves the advertising service's clock on by that frame's unscaled time;
 * installing twice on one engine returns the system already there.
 */
#include "ads/ad_frame_clock.h"

#include "floor/game_services.h"
#include "platform/engine/time.h"

namespace ads {

void AdFrameClockSystem::AfterFrame() {
  const auto service = GameServices::Advertising();
  service->FollowFrameClock();
  service->AdvanceClock(platform::Time::UnscaledDeltaTime());
}

AdFrameClockSystem& InstallAdFrameClock(platform::Engine& engine) {
  if (auto* system = engine.GetSystem<AdFrameClockSystem>()) return *system;
  return engine.AddSystem(std::make_unique<AdFrameClockSystem>());
}

}  // namespace ads
