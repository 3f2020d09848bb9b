#pragma once
// Where a frame's time goes, without a profiler (`rubout --profile-frames`): per frame the
// systems' physics steps, their render step (the drawing), the window's present and the rest
// (the game's logic: input, behaviours, routines, scene loads), summed up at the end as the
// mean and 95th-percentile frame time and each stage's share.
//
// Two probe systems bracket the engine's other systems: the first added before every other
// system, the last after them, so their physics and render callbacks see the stages begin and
// end. Behaviours' FixedUpdate counts as logic.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

class FrameProfile {
 public:
  /// Seconds spent in one frame, by stage.
  struct Frame {
    double total = 0, physics = 0, draw = 0, present = 0;
    int64_t redrawn = 0;  ///< pixels the frame drew (0 for a frame left as it was)
  };

  /// The probe that marks where the systems' stages begin: add before any other system.
  void AddFirstProbe(Engine& engine);
  /// The probe that marks where they end: add after every other system.
  void AddLastProbe(Engine& engine);

  /// Around each frame: before the engine steps, after it stepped, after the present.
  void BeginFrame();
  void EndStep();
  void EndFrame();

  /// Where EndStep reads how many pixels the frame drew (the renderer's count; unset: no
  /// redraw line in the report).
  void CountRedrawnPixels(std::function<int64_t()> count) { redrawnPixels_ = std::move(count); }
  /// "Frame profile: redrawn X pixels a frame on average, I of N frames left as they were"
  /// with a count set, else empty.
  std::string RedrawSummary() const;

  /// Adds a measured frame (the calls above do this; tests give their own).
  void Record(const Frame& frame) { frames_.push_back(frame); }
  /// "Frame profile: N frames, mean X ms, 95th percentile Y ms; logic A%, physics B%, draw C%,
  /// present D%"; "Frame profile: no frames" before the first.
  std::string Summary() const;
  /// Writes each frame's time in milliseconds to path, one a line in frame order (for a
  /// script that measures a stretch of a run); false with error naming the file when it
  /// cannot be written.
  bool WriteFrameTimes(const std::string& path, std::string& error) const;

 private:
  class Probe;
  using Clock = std::chrono::steady_clock;
  static double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
  }
  std::vector<Frame> frames_;
  std::function<int64_t()> redrawnPixels_;
  Frame current_;
  Clock::time_point frameStart_, stepEnd_, stageStart_;
};

}  // namespace platform
