// WAV files, resampled to the mixer's rate as the game does.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  platform::AudioClip::DecodeWav(std::span<const std::uint8_t>(data, size), "fuzz.wav", 48000,
                                 &error);
  return 0;
}
