#pragma once
// Ogg Vorbis decoding (stb_vorbis) for AudioClip: the stream's format and its samples, the
// length checked against a limit before any sample is decoded, so a small hostile file cannot
// ask for a huge buffer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct VorbisStream {
  int channels = 0;
  int sampleRate = 0;
  /// Interleaved samples in [-1, 1].
  std::vector<float> samples;
  /// Empty on success; otherwise why the stream was refused.
  std::string problem;
};

/// Decodes a whole Ogg Vorbis image of at most maxSeconds.
VorbisStream DecodeVorbisStream(std::span<const std::uint8_t> bytes, std::size_t maxSeconds);

}  // namespace platform
