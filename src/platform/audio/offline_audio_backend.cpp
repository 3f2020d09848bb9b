/*
 * Drives the mixer from Update instead of from a device, with a fixed block size, and measures the
 * loudness of a block.
 */
#include "platform/audio/offline_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Rms(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  // Summed in double to limit rounding error over long buffers; the samples {1, 0} give about
  // 0.707.
  double sum = 0.0;
  for (float s : samples)
    sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

int OfflineAudioBackend::FramesPerUpdate(const Mixer& mixer, double frameSeconds) {
  // 1/60 s at 48000 Hz gives 800 frames.
  return std::max(1, static_cast<int>(std::lround(frameSeconds * mixer.SampleRate())));
}

// The buffer starts zeroed and is sized from the corrected framesPerUpdate_, which must therefore
// be declared before it.
OfflineAudioBackend::OfflineAudioBackend(Mixer& mixer, int framesPerUpdate)
    : mixer_(mixer),
      framesPerUpdate_(std::max(framesPerUpdate, 1)),
      buffer_(static_cast<std::size_t>(framesPerUpdate_) *
              static_cast<std::size_t>(mixer.Channels())) {}

void OfflineAudioBackend::Update() {
  mixer_.Mix(buffer_.data(), framesPerUpdate_);
  totalFrames_ += framesPerUpdate_;
}

}  // namespace platform
