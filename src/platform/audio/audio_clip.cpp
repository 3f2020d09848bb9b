/*
 * Turns WAV or Ogg Vorbis bytes, or ready samples, into immutable clips of interleaved floats. The
 * file loaders read the whole file first, then hand the bytes to a decoder, which checks the
 * format, converts the samples and passes the clip through Resampled when a target rate is given.
 * A WAV is parsed here chunk by chunk; Vorbis decoding is left to DecodeVorbisStream and its
 * result is checked against the same channel and rate limits. Loading and decoding failures go
 * through Fail, so they end as a log line, an optional message for the caller and a null clip.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/audio/vorbis_stream.h"
#include "platform/engine/log.h"

namespace platform {

namespace {

// WAV numbers are little-endian. Building them byte by byte gives the same value on any host and
// needs no alignment: 0x44 0xAC reads as 0xAC44, which is 44100.
std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
  // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Compares exactly four bytes with no terminator, so short ids need their padding, as in "fmt ".
// The caller must have checked that four bytes are there.
bool ChunkIs(const std::uint8_t* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

// The id comes straight from the file, so anything outside printable ASCII becomes '?' to keep the
// error message readable.
std::string ChunkName(const std::uint8_t* p) {
  std::string name;
  for (int i = 0; i < 4; ++i) {
    char c = static_cast<char>(p[i]);
    name += (c >= 32 && c < 127) ? c : '?';
  }
  return name;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Rates outside what any recording uses only come from damaged or hostile files, and resampling
// from them asks for memory out of all proportion to the file (1 Hz up to the mixer's rate).
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 192000;
// The longest clip decoded, in seconds: the game's sounds last a few seconds, music minutes.
constexpr std::size_t kMaxClipSeconds = 300;

// Filled in field by field while ParseFormat is still checking, so its values may be used only
// once ParseFormat has returned an empty string.
struct WavFormat {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
};

// Fails with a message naming the source; shared by every error path of the decoder.
std::shared_ptr<const AudioClip> Fail(std::string_view sourceName, std::string_view reason,
                                      std::string* error) {
  std::string message =
      "AudioClip: cannot load '" + std::string(sourceName) + "': " + std::string(reason);
  Debug::LogError(message);
  if (error) *error = message;
  return nullptr;
}

// Parses the fmt chunk; an empty string means success.
std::string ParseFormat(const std::uint8_t* p, std::uint32_t size, WavFormat& format) {
  // The fields read below end at byte 16, so this check covers all of them; the extensible form
  // has its own check before byte 24 is read.
  if (size < 16) return "fmt chunk is " + std::to_string(size) + " bytes, needs at least 16";
  std::uint16_t tag = ReadU16(p);
  if (tag == kFormatExtensible) {
    // The real format tag is the first two bytes of the sub-format GUID.
    if (size < 40) return "extensible fmt chunk is too short";
    tag = ReadU16(p + 24);
  }
  if (tag != kFormatPcm) {
    return "unsupported format tag " + std::to_string(tag) + " (only integer PCM is supported)";
  }
  format.channels = ReadU16(p + 2);
  // A stored rate too large for int turns negative here and is then refused by the range check
  // below.
  format.sampleRate = static_cast<int>(ReadU32(p + 4));
  format.blockAlign = ReadU16(p + 12);
  format.bitsPerSample = ReadU16(p + 14);
  if (format.channels != 1 && format.channels != 2) {
    return std::to_string(format.channels) + " channels (only mono and stereo are supported)";
  }
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
    return std::to_string(format.bitsPerSample) + " bits per sample (only 8 and 16 are supported)";
  }
  if (format.sampleRate < kMinSampleRate || format.sampleRate > kMaxSampleRate)
    return "sample rate is " + std::to_string(format.sampleRate) + " Hz, outside " +
           std::to_string(kMinSampleRate) + ".." + std::to_string(kMaxSampleRate);
  // For 16-bit stereo this must be 2 * 16 / 8 = 4. DecodeWav divides by the block align and steps
  // through the data by sample size, so a mismatch would give a wrong frame count or reads past
  // the chunk. It also rules out zero.
  if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
    return "block align " + std::to_string(format.blockAlign) + " does not match " +
           std::to_string(format.channels) + " channels of " +
           std::to_string(format.bitsPerSample) + " bits";
  }
  return {};
}

}  // namespace

// Checks nothing itself: the factories must pass a non-zero channel count and rate, because
// FrameCount and Length divide by them.
AudioClip::AudioClip(Key, std::string name, int channels, int sampleRate,
                     std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                        int sampleRate,
                                                        std::vector<float> samples) {
  std::string reason;
  // The channel test has to come first, since the last test divides by the channel count. No
  // samples at all is accepted and makes a clip of zero frames.
  if (channels != 1 && channels != 2) {
    reason = std::to_string(channels) + " channels (only 1 or 2)";
  } else if (sampleRate <= 0) {
    reason = "sample rate " + std::to_string(sampleRate);
  } else if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    reason = std::to_string(samples.size()) + " samples is not a whole number of frames";
  }
  if (!reason.empty()) {
    Debug::LogError("AudioClip: cannot make '" + name + "': " + reason);
    return nullptr;
  }
  return std::make_shared<const AudioClip>(Key{}, std::move(name), channels, sampleRate,
                                           std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::DecodeWav(std::span<const std::uint8_t> bytes,
                                                      std::string_view sourceName, int targetRate,
                                                      std::string* error) {
  // The length is tested first so that the two id comparisons stay inside the buffer. The size
  // stored in bytes 4 to 7 is not used; the chunk walk goes by the real length of the data.
  if (bytes.size() < 12 || !ChunkIs(bytes.data(), "RIFF") || !ChunkIs(bytes.data() + 8, "WAVE")) {
    return Fail(sourceName, "not a RIFF/WAVE file", error);
  }
  WavFormat format;
  bool haveFormat = false;
  const std::uint8_t* data = nullptr;
  std::uint32_t dataSize = 0;
  std::size_t at = 12;
  // Each pass needs a full 8-byte chunk header, and fewer bytes left over at the end are ignored.
  // Unknown chunks are skipped: one of 5 bytes moves on by 8 + 5 + 1 = 14.
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    std::uint32_t size = ReadU32(chunk + 4);
    std::size_t remaining = bytes.size() - at - 8;
    // Comparing with what remains, rather than adding the size to the position, cannot overflow,
    // and it guarantees that ParseFormat and the sample loops read only bytes that exist.
    if (size > remaining) {
      return Fail(sourceName,
                  "chunk '" + ChunkName(chunk) + "' claims " + std::to_string(size) +
                      " bytes but only " + std::to_string(remaining) + " remain (truncated?)",
                  error);
    }
    if (ChunkIs(chunk, "fmt ")) {
      std::string problem = ParseFormat(chunk + 8, size, format);
      if (!problem.empty()) return Fail(sourceName, problem, error);
      haveFormat = true;
    } else if (ChunkIs(chunk, "data")) {
      if (!haveFormat) return Fail(sourceName, "data chunk comes before the fmt chunk", error);
      // Points into the caller's bytes without copying, which is enough because the samples are
      // converted before this function returns. The walk stops at the first data chunk.
      data = chunk + 8;
      dataSize = size;
      break;
    }
    // Chunks are padded to an even size.
    at += 8 + static_cast<std::size_t>(size) + (size & 1u);
  }
  if (!haveFormat) return Fail(sourceName, "no fmt chunk", error);
  if (!data) return Fail(sourceName, "no data chunk", error);

  // A trailing partial frame is dropped rather than refused: some writers pad the data.
  std::size_t frames = dataSize / static_cast<std::uint32_t>(format.blockAlign);
  // The length is judged before the sample buffer is allocated, so an overlong file costs no
  // memory for floats.
  if (frames / static_cast<std::size_t>(format.sampleRate) >= kMaxClipSeconds)
    return Fail(
        sourceName,
        "longer than " + std::to_string(kMaxClipSeconds) + " seconds, the longest clip read",
        error);
  std::vector<float> samples(frames * static_cast<std::size_t>(format.channels));
  if (format.bitsPerSample == 8) {
    // 8-bit WAV is unsigned with silence at 128.
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // Maps 0 to -1, 128 to 0 and 255 to about 0.992.
      samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
    }
  } else {
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // The cast to a signed type restores negative samples: 0x8000 becomes -32768 and so exactly
      // -1, while 32767 gives just under 1.
      auto value = static_cast<std::int16_t>(ReadU16(data + 2 * i));
      samples[i] = static_cast<float>(value) / 32768.0f;
    }
  }
  auto clip = std::make_shared<const AudioClip>(Key{}, std::string(sourceName), format.channels,
                                                format.sampleRate, std::move(samples));
  if (targetRate > 0) return Resampled(std::move(clip), targetRate);
  return clip;
}

namespace {

// The whole file, or nullopt after reporting why it could not be read.
std::optional<std::vector<std::uint8_t>> ReadClipFile(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // Fail is called for its log line and message; the null clip it returns is dropped.
    Fail(path, "cannot open the file", error);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  if (file.bad()) {
    Fail(path, "read error", error);
    return std::nullopt;
  }
  return bytes;
}

// The comparison is case-sensitive, and the size test keeps the subtraction from wrapping when the
// text is shorter than the suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, int targetRate,
                                                    std::string* error) {
  auto bytes = ReadClipFile(path, error);
  return bytes ? DecodeWav(*bytes, path, targetRate, error) : nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path, int targetRate,
                                                 std::string* error) {
  auto bytes = ReadClipFile(path, error);
  if (!bytes) return nullptr;
  // Only a lower-case ".ogg" ending selects Vorbis; a name ending in ".OGG" is parsed as WAV.
  if (EndsWith(path, ".ogg")) return DecodeVorbis(*bytes, path, targetRate, error);
  return DecodeWav(*bytes, path, targetRate, error);
}

std::shared_ptr<const AudioClip> AudioClip::DecodeVorbis(std::span<const std::uint8_t> bytes,
                                                         std::string_view sourceName,
                                                         int targetRate, std::string* error) {
  // The length limit goes to the stream decoder, since checking it here would come after the
  // samples were already in memory.
  auto decoded = DecodeVorbisStream(bytes, kMaxClipSeconds);
  if (!decoded.problem.empty()) return Fail(sourceName, decoded.problem, error);
  if (decoded.channels < 1 || decoded.channels > 2)
    return Fail(sourceName, "unsupported channel count " + std::to_string(decoded.channels), error);
  if (decoded.sampleRate < kMinSampleRate || decoded.sampleRate > kMaxSampleRate)
    return Fail(sourceName, "unsupported sample rate " + std::to_string(decoded.sampleRate), error);
  // Unlike DecodeWav, which accepts an empty data chunk, a stream without samples is an error.
  if (decoded.samples.empty()) return Fail(sourceName, "no sound in the file", error);
  auto clip = FromSamples(std::string(sourceName), decoded.channels, decoded.sampleRate,
                          std::move(decoded.samples));
  return targetRate > 0 ? Resampled(std::move(clip), targetRate) : clip;
}

std::shared_ptr<const AudioClip> AudioClip::Resampled(std::shared_ptr<const AudioClip> clip,
                                                      int targetRate) {
  // Returns the same shared clip, not a copy, when there is nothing to convert. A null clip passes
  // through, so callers can hand on a factory's result unchecked.
  if (!clip || targetRate <= 0 || clip->sampleRate_ == targetRate) return clip;
  return std::make_shared<const AudioClip>(
      Key{}, clip->name_, clip->channels_, targetRate,
      ResampleLinear(clip->samples_, clip->channels_, clip->sampleRate_, targetRate));
}

// The channel count and both rates must be positive, as they are used as divisors. Doubling the
// rate of 3 frames gives 6, read at source positions 0, 0.5, 1, 1.5, 2 and 2.5; the last two hold
// the final frame. A very short clip brought to a much lower rate can round to no frames.
std::vector<float> ResampleLinear(std::span<const float> samples, int channels, int fromRate,
                                  int toRate) {
  const auto ch = static_cast<std::size_t>(channels);
  const std::size_t inFrames = samples.size() / ch;
  if (inFrames == 0 || fromRate == toRate) return {samples.begin(), samples.end()};
  // Rounded, so that a clip keeps its duration to within half an output frame.
  const auto outFrames =
      static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) * toRate / fromRate));
  std::vector<float> out(outFrames * ch);
  const double step = static_cast<double>(fromRate) / toRate;
  for (std::size_t f = 0; f < outFrames; ++f) {
    // Computed from the frame index rather than by adding the step each time, so rounding errors
    // do not build up over a long clip.
    double source = static_cast<double>(f) * step;
    auto i0 = static_cast<std::size_t>(source);
    // The empty case has already returned, so the subtraction cannot wrap. Below this limit the
    // next frame, read for the blend, exists.
    if (i0 >= inFrames - 1) {
      // Past the last input frame: hold it instead of reading beyond the clip.
      for (std::size_t c = 0; c < ch; ++c)
        out[f * ch + c] = samples[(inFrames - 1) * ch + c];
      continue;
    }
    auto t = static_cast<float>(source - static_cast<double>(i0));
    for (std::size_t c = 0; c < ch; ++c) {
      // Both samples belong to the same channel, one frame apart. With a = 0.2, b = 0.6 and t =
      // 0.5 the output is 0.4.
      float a = samples[i0 * ch + c];
      float b = samples[(i0 + 1) * ch + c];
      out[f * ch + c] = a + (b - a) * t;
    }
  }
  return out;
}

}  // namespace platform
