#pragma once
// Headless runs and tests: the advertising simulation's time follows the engine's frames.

#include "platform/engine/engine.h"

namespace ads {

/// Puts the installed advertising service on its frame clock and, at the end of every frame,
/// lets that frame's unscaled time pass there, waiting until every event due by then has been
/// raised (and so handed to the main-thread queue, which runs it at the start of the next
/// frame). Load latencies then end in the same frame on every run, however fast the machine.
/// A windowed run does not install it: there the simulation keeps real time, as a network does.
class AdFrameClockSystem : public platform::EngineSystem {
 public:
  /// Advances the service installed now (GameServices can be reinstalled between frames).
  void AfterFrame() override;
};

/// Adds the system once.
AdFrameClockSystem& InstallAdFrameClock(platform::Engine& engine);

}  // namespace ads
