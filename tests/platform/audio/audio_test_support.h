#pragma once
// Small helpers shared by the audio tests: clips with recognisable samples and a way to
// collect the output of several offline updates as one stream.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/offline_audio_backend.h"

namespace audio_test {

// A mono clip whose frame i holds a distinct non-zero value, so any skipped, repeated or
// misplaced frame shows in the output.
inline std::shared_ptr<const platform::AudioClip> Ramp(int frames, int sampleRate = 1000,
                                                       std::string name = "ramp") {
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    samples[i] = static_cast<float>(i + 1) / 64.0f;
  return platform::AudioClip::FromSamples(std::move(name), 1, sampleRate, std::move(samples));
}

// A mono clip holding one value throughout.
inline std::shared_ptr<const platform::AudioClip> Constant(float value, int frames,
                                                           int sampleRate = 1000) {
  return platform::AudioClip::FromSamples(
      "constant", 1, sampleRate, std::vector<float>(static_cast<std::size_t>(frames), value));
}

// Runs the back end `updates` times and returns everything it produced, in order.
inline std::vector<float> Record(platform::OfflineAudioBackend& backend, int updates) {
  std::vector<float> out;
  for (int i = 0; i < updates; ++i) {
    backend.Update();
    auto frame = backend.LastFrame();
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

}  // namespace audio_test
