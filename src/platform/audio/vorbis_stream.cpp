/*
 * Turns an Ogg Vorbis image in memory into interleaved floats. The checks run in order from size
 * to header to length, and only then is the buffer allocated and filled. A refusal returns early
 * with what was learned so far.
 */
#include "platform/audio/vorbis_stream.h"

#include <algorithm>
#include <climits>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace platform {

namespace {

// Lets unique_ptr close the decoder on every return path.
struct CloseVorbis {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

VorbisStream DecodeVorbisStream(std::span<const std::uint8_t> bytes, std::size_t maxSeconds) {
  VorbisStream out;
  // The decoder takes the byte count as an int, so a larger size would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    out.problem = "the file is too large";
    return out;
  }
  int error = 0;
  std::unique_ptr<stb_vorbis, CloseVorbis> stream(
      stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
  if (!stream) {
    out.problem = "not an Ogg Vorbis stream (decoder error " + std::to_string(error) + ")";
    return out;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
  out.channels = info.channels;
  out.sampleRate = static_cast<int>(info.sample_rate);
  if (out.channels < 1 || out.sampleRate <= 0) return out;  // the caller names the format fault
  // The length the stream's last page gives, before anything is decoded.
  const std::size_t frames = stb_vorbis_stream_length_in_samples(stream.get());
  if (frames == 0) {
    out.problem = "the stream's length cannot be read";
    return out;
  }
  // Whole seconds are compared, and dividing avoids an overflow. With a limit of 60 at 44100 Hz,
  // 2645999 frames give 59 and pass, while 2646000 give 60 and are refused.
  if (frames / static_cast<std::size_t>(out.sampleRate) >= maxSeconds) {
    out.problem = "longer than " + std::to_string(maxSeconds) + " seconds, the longest clip read";
    return out;
  }
  out.samples.resize(frames * static_cast<std::size_t>(out.channels));
  std::size_t done = 0;
  while (done < frames) {
    // room counts floats, but the decoder returns frames per channel, hence the factor here and
    // none where done grows.
    const std::size_t room = (frames - done) * static_cast<std::size_t>(out.channels);
    const int got = stb_vorbis_get_samples_float_interleaved(
        stream.get(), out.channels, out.samples.data() + done * out.channels,
        static_cast<int>(std::min<std::size_t>(room, INT_MAX)));
    // The stream can end before its stated length; the resize below then drops the unfilled tail.
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  out.samples.resize(done * static_cast<std::size_t>(out.channels));
  return out;
}

}  // namespace platform
