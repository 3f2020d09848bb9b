#pragma once
// A deterministic back end: each Update() mixes a fixed number of frames into a buffer
// that stays readable until the next Update(). Tests and headless runs read what was
// audible from it; no device and no thread are involved.

#include <span>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer.h"

namespace platform {

/// Root mean square of samples; 0 for an empty span.
float Rms(std::span<const float> samples);

/// Mixes framesPerUpdate frames per game frame into its own buffer.
class OfflineAudioBackend : public AudioBackend {
 public:
  /// Frames per game frame for a frame time at the mixer's rate (rounded, at least 1).
  static int FramesPerUpdate(const Mixer& mixer, double frameSeconds);

  /// Allocates the buffer once; mixer must outlive the back end.
  OfflineAudioBackend(Mixer& mixer, int framesPerUpdate);

  /// Mixes the next framesPerUpdate frames, replacing the previous buffer.
  void Update() override;
  /// The mixer this back end plays.
  Mixer& GetMixer() const override { return mixer_; }

  /// Frames mixed by each Update().
  int FramesPerUpdateCount() const { return framesPerUpdate_; }
  /// The interleaved output of the last Update() (silence before the first).
  std::span<const float> LastFrame() const { return buffer_; }
  /// RMS over every channel of the last Update().
  float LastFrameRms() const { return Rms(buffer_); }
  /// Frames mixed since creation.
  long long TotalFrames() const { return totalFrames_; }

 private:
  Mixer& mixer_;
  int framesPerUpdate_;
  std::vector<float> buffer_;
  long long totalFrames_ = 0;
};

}  // namespace platform
