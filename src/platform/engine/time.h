#pragma once
// Frame time: scaled and unscaled frame time, the fixed physics step, the frame counter.

namespace platform {

/// The engine's time state, advanced once per frame.
struct TimeState {
  float deltaTime = 0;          // scaled
  float unscaledDeltaTime = 0;  // as measured (or fixed in headless runs)
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  double time = 0;          // scaled seconds since start
  double unscaledTime = 0;  // unscaled seconds since start
  double fixedTime = 0;     // scaled seconds of physics steps taken
  int frameCount = 0;
  bool inFixedStep = false;  // inside the physics-step callbacks
  int maxPhysicsStepsPerFrame = 8;
};

/// Read access for game code; reads the current engine's state.
namespace Time {
/// The scaled frame time; the fixed step inside physics-step callbacks.
float DeltaTime();
float UnscaledDeltaTime();
float FixedDeltaTime();
float TimeScale();
void TimeScale(float scale);
/// Scaled seconds since start.
double time();
double UnscaledTime();
int FrameCount();
}  // namespace Time

/// Where frame times come from.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  /// Unscaled seconds since the previous frame.
  virtual float NextFrameSeconds() = 0;
};

/// The same time every frame: tests and headless runs.
class FixedFrameClock : public FrameClock {
 public:
  explicit FixedFrameClock(float seconds = 1.0f / 60.0f) : seconds_(seconds) {}
  float NextFrameSeconds() override { return seconds_; }
  void Seconds(float s) { seconds_ = s; }

 private:
  float seconds_;
};

}  // namespace platform
