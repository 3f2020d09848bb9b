/*
 * Builds WAV images in memory, writes them to a temporary folder and checks what AudioClip makes
 * of them: samples, rates and lengths for good files, error text and log entry for refused ones.
 * MakeWav turns a WavLayout into bytes through ByteWriter, the fixture's Write puts them on disk,
 * and LoadWav reads them back by path. Most broken files are a good image with a few bytes
 * overwritten, so a single field is at fault. Clips made from samples in memory and Ogg Vorbis
 * streams are checked without the fixture.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "platform/engine/log.h"

using namespace platform;

namespace {

// Writes little-endian fields into a buffer sized in advance.
class ByteWriter {
 public:
  // The size has to be the exact byte count of the image: a write past it throws from at(), and
  // bytes never reached stay zero in the result.
  explicit ByteWriter(std::size_t size) : bytes_(size) {}
  // Takes 32 bits so that U32 can pass its halves; the casts drop everything above the low 16. The
  // low byte goes first: 0x1234 is stored as 34 12.
  void U16(std::uint32_t v) {
    bytes_.at(at_++) = static_cast<std::uint8_t>(v);
    bytes_.at(at_++) = static_cast<std::uint8_t>(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  // Copies exactly four characters without looking for a terminator, so a shorter id must not be
  // passed.
  void Id(const char* id) {
    for (int i = 0; i < 4; ++i)
      bytes_.at(at_++) = static_cast<std::uint8_t>(id[i]);
  }
  void Byte(std::uint8_t b) { bytes_.at(at_++) = b; }
  // Moves the buffer out, so it must be the last call on a writer.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// What a test WAV image holds; the fields left alone give a well-formed file.
struct WavLayout {
  int channels = 1;
  int sampleRate = 8000;
  // Only 8 and 16 give a consistent image: any other depth still writes two bytes a sample while
  // the sizes follow this field. The 24-bit case below therefore patches the header of a 16-bit
  // image instead.
  int bits = 16;
  std::uint16_t formatTag = 1;
  std::vector<int> samples;      // raw values as stored: unsigned for 8 bit, signed for 16
  bool extraChunkFirst = false;  // an odd-sized chunk before fmt, to exercise padding
};

std::vector<std::uint8_t> MakeWav(const WavLayout& layout) {
  // The samples are single values, not frames: four 16-bit values are 8 bytes, which is two frames
  // in stereo.
  const std::size_t dataSize = layout.samples.size() * static_cast<std::size_t>(layout.bits / 8);
  // An 8-byte chunk header, 3 bytes of content and 1 pad byte.
  const std::size_t extra = layout.extraChunkFirst ? 12 : 0;
  ByteWriter out(44 + extra + dataSize);
  out.Id("RIFF");
  // The RIFF size leaves out its own id and size field, the first 8 bytes: 44 - 8 = 36, plus
  // whatever is added to the plain header.
  out.U32(static_cast<std::uint32_t>(36 + extra + dataSize));
  out.Id("WAVE");
  if (layout.extraChunkFirst) {
    out.Id("LIST");
    // Says 3 though 4 bytes follow: RIFF pads odd chunks to an even length without counting the
    // pad. A reader that skipped just 3 would look for the next chunk one byte early.
    out.U32(3);
    for (char b : {'a', 'b', 'c', '\0'})
      out.Byte(static_cast<std::uint8_t>(b));  // and pad
  }
  out.Id("fmt ");
  out.U32(16);
  out.U16(layout.formatTag);
  out.U16(static_cast<std::uint32_t>(layout.channels));
  out.U32(static_cast<std::uint32_t>(layout.sampleRate));
  // Bytes in one frame: 2 channels of 16 bits give 4, and at 8000 Hz a byte rate of 32000.
  const int blockAlign = layout.channels * layout.bits / 8;
  out.U32(static_cast<std::uint32_t>(layout.sampleRate * blockAlign));
  out.U16(static_cast<std::uint32_t>(blockAlign));
  out.U16(static_cast<std::uint32_t>(layout.bits));
  out.Id("data");
  out.U32(static_cast<std::uint32_t>(dataSize));
  for (int s : layout.samples) {
    if (layout.bits == 8) {
      out.Byte(static_cast<std::uint8_t>(s));
    } else {
      // Going through int16_t keeps the two's complement pattern: -32768 is stored as 0x8000.
      out.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
  }
  return out.Take();
}

// Writes WAV images under a fresh temporary folder, removed afterwards.
class WavFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture running side by side do not
    // remove each other's folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("rubout_wav_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = (dir_ / name).string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned. A file of the same name is replaced, which lets a test reuse
    // one name for case after case.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::filesystem::path dir_;
};

}  // namespace

TEST_F(WavFileTest, DecodesPcmLayouts) {
  // One call per layout rather than a table: GCC 12 at -O3 warns falsely about the table's
  // clean-up path (a partly built array of aggregates holding vectors).
  auto decodes = [this](const char* what, const WavLayout& layout,
                        const std::vector<float>& expected) {
    SCOPED_TRACE(what);
    std::string path = Write("clip.wav", MakeWav(layout));
    std::string error;
    // Rate 0 asks for no conversion: the clip keeps the file's own rate, and its samples can be
    // compared one for one.
    auto clip = AudioClip::LoadWav(path, 0, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Name(), path);
    EXPECT_EQ(clip->Channels(), layout.channels);
    EXPECT_EQ(clip->SampleRate(), layout.sampleRate);
    // Exact comparison works because the scaling divides by powers of two, which floats hold
    // exactly: 16384 / 32768 is 0.5, and in 8 bits (192 - 128) / 128 is 0.5 too.
    EXPECT_EQ(std::vector<float>(clip->Samples().begin(), clip->Samples().end()), expected);
  };
  decodes("16-bit mono", {.samples = {0, 16384, -32768, 32767}},
          {0.0f, 0.5f, -1.0f, 32767 / 32768.0f});
  decodes("16-bit stereo", {.channels = 2, .samples = {8192, -8192, 0, 16384}},
          {0.25f, -0.25f, 0.0f, 0.5f});
  decodes("8-bit mono (unsigned, 128 is silence)", {.bits = 8, .samples = {128, 192, 0, 255}},
          {0.0f, 0.5f, -1.0f, 127 / 128.0f});
  decodes("8-bit stereo", {.channels = 2, .bits = 8, .samples = {64, 192}}, {-0.5f, 0.5f});
  decodes("unknown odd-sized chunk before fmt is skipped",
          {.samples = {16384}, .extraChunkFirst = true}, {0.5f});
}

TEST_F(WavFileTest, ResamplesToTheRequestedRateKeepingPitchAndDuration) {
  // 40 ms of a 441 Hz tone at several file rates, read at 44.1 kHz.
  for (int fileRate : {11025, 22050, 48000}) {
    SCOPED_TRACE(std::to_string(fileRate) + " Hz file");
    // A 25th of a second: 441, 882 or 1920 frames. At 44.1 kHz each of them becomes 1764.
    const int frames = fileRate / 25;
    WavLayout layout;
    layout.channels = 2;
    layout.sampleRate = fileRate;
    for (int i = 0; i < frames; ++i) {
      double phase = 2 * std::numbers::pi * 441.0 * i / fileRate;
      layout.samples.push_back(static_cast<int>(std::lround(16000 * std::sin(phase))));
      // The second channel is the first one inverted, so swapped or blended channels would miss
      // the expected values.
      layout.samples.push_back(static_cast<int>(std::lround(-16000 * std::sin(phase))));
    }
    auto clip = AudioClip::LoadWav(Write("tone.wav", MakeWav(layout)), 44100);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->FrameCount(), 1764);
    // Linear interpolation of a well-sampled tone stays close to the tone itself.
    const double tolerance = fileRate < 20000 ? 0.02 : 0.005;
    // Leaves out the last 8, 4 or 1 output frames for the three rates (the division is in
    // integers). Near the end there may be no later file frame to interpolate towards.
    for (std::int64_t f = 0; f < clip->FrameCount() - 2 * 44100 / fileRate; ++f) {
      double tone = 16000.0 / 32768.0 * std::sin(2 * std::numbers::pi * 441.0 * f / 44100.0);
      ASSERT_NEAR(clip->Samples()[2 * f], tone, tolerance) << "frame " << f;
      ASSERT_NEAR(clip->Samples()[2 * f + 1], -tone, tolerance) << "frame " << f;
    }
  }
}

TEST_F(WavFileTest, BrokenFilesAreRefusedWithAnErrorNamingTheFile) {
  // Four 16-bit samples after the 44-byte header: 52 bytes, with a data size of 8.
  const std::vector<std::uint8_t> good = MakeWav({.samples = {1, 2, 3, 4}});
  // Overwrites bytes in a copy, so the length stays the same and the good image serves every case.
  auto with = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
    auto out = good;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      out.at(at + i) = bytes[i];
    return out;
  };
  // Offsets in the image: 0 RIFF, 8 WAVE, 12 "fmt ", 16 its size, 20 tag, 22 channels,
  // 32 block align, 34 bits, 36 "data", 40 its size, 44 samples.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    // A part of the message that tells this refusal from the others; without it a file refused for
    // the wrong reason would pass.
    const char* reason;
  } cases[] = {
      {"empty file", {}, "not a RIFF/WAVE file"},
      {"not RIFF", with(0, {'R', 'I', 'F', 'X'}), "not a RIFF/WAVE file"},
      {"truncated samples", std::vector<std::uint8_t>(good.begin(), good.end() - 3), "truncated"},
      {"fmt too short", with(16, {8, 0, 0, 0}), "fmt chunk is 8 bytes"},
      {"float samples", with(20, {3, 0}), "unsupported format tag 3"},
      {"three channels", with(22, {3, 0}), "3 channels"},
      {"24-bit samples", with(34, {24, 0}), "24 bits per sample"},
      {"block align disagrees", with(32, {4, 0}), "block align 4"},
      {"no data chunk", with(36, {'j', 'u', 'n', 'k'}), "no data chunk"},
      {"data before fmt", with(12, {'d', 'a', 't', 'a'}), "data chunk comes before the fmt chunk"},
      // Resampled to the mixer's rate, one second at 1 Hz would become 44,100 frames.
      {"rate of 1 Hz", MakeWav({.sampleRate = 1, .samples = {1, 2, 3, 4}}),
       "sample rate is 1 Hz, outside 1000..192000"},
      {"rate of zero", MakeWav({.sampleRate = 0, .samples = {1, 2}}), "sample rate is 0 Hz"},
      {"rate above any recording", MakeWav({.sampleRate = 400000, .samples = {1, 2}}),
       "sample rate is 400000 Hz"},
      {"five minutes",
       MakeWav({.sampleRate = 1000, .bits = 8, .samples = std::vector<int>(1000 * 300, 128)}),
       "longer than 300 seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case, so the single entry expected below can only come from this
    // file.
    ScopedLogCapture log;
    std::string path = Write("broken.wav", c.bytes);
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav(path, 44100, &error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].level, LogLevel::Error);
    // The caller's error and the logged line are the same text, logged once.
    EXPECT_EQ(log->Entries()[0].text, error);
  }
}

TEST_F(WavFileTest, MissingFileIsReportedByPath) {
  ScopedLogCapture log;
  std::string path = (dir_ / "absent.wav").string();
  std::string error;
  EXPECT_EQ(AudioClip::LoadWav(path, 44100, &error), nullptr);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  EXPECT_TRUE(log->Contains(error));
}

TEST(AudioClip, FromSamplesRefusesMalformedInput) {
  ScopedLogCapture log;
  // Three values cannot be split into two-channel frames.
  EXPECT_EQ(AudioClip::FromSamples("odd", 2, 1000, {0.1f, 0.2f, 0.3f}), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("surround", 6, 1000, std::vector<float>(6)), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("no rate", 1, 0, {0.1f}), nullptr);
  // One entry for each of the three refusals; the good clip is made after this count.
  EXPECT_EQ(log->Entries().size(), 3u);
  auto clip = AudioClip::FromSamples("ok", 2, 1000, {0.1f, 0.2f, 0.3f, 0.4f});
  ASSERT_NE(clip, nullptr);
  // Four values in two channels are 2 frames, and 2 / 1000 Hz is 0.002 s.
  EXPECT_EQ(clip->FrameCount(), 2);
  EXPECT_DOUBLE_EQ(clip->Length(), 0.002);
}

namespace {

// A file that cannot be opened gives an empty vector rather than an error, so callers have to
// check the size where it matters.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's music: the one clip shipped as Ogg Vorbis (tools/sounds/make_sounds.py).
const std::string kMusic = std::string(RUBOUT_CONTENT_DIR) + "/sounds/music.ogg";

TEST(AudioClipVorbis, DecodesTheMusicWithItsWholeLengthSoItLoopsInTime) {
  std::string error;
  auto clip = AudioClip::Load(kMusic, 0, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->SampleRate(), 22050);
  // 32 beats of 0.3 s, to the frame: a longer or shorter decode would drift at every loop.
  EXPECT_EQ(clip->FrameCount(), 211680);
  // The peak shows that the decoder gave real sound, not silence of the right length, and that it
  // stays within full scale.
  float peak = 0;
  for (float s : clip->Samples())
    peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 1.0f);
  // Loaded at the mixer's rate, like every clip.
  auto resampled = AudioClip::Load(kMusic, 44100, &error);
  ASSERT_TRUE(resampled) << error;
  // From 22050 to 44100 Hz every frame becomes two, so the loop keeps its length of 9.6 s.
  EXPECT_EQ(resampled->FrameCount(), 2 * 211680);
}

TEST(AudioClipVorbis, RefusesDamagedOrOverlongStreamsNamingTheFile) {
  const std::vector<std::uint8_t> music = ReadFile(kMusic);
  // Stops here if the music could not be read; the case that takes its first 200 bytes needs them
  // to exist.
  ASSERT_GT(music.size(), 1000u);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* expected;
  } cases[] = {
      {"empty", {}, "not an Ogg Vorbis stream"},
      {"a WAV's header",
       {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
       "not an Ogg Vorbis stream"},
      {"headers only", {music.begin(), music.begin() + 200}, "not an Ogg Vorbis stream"},
      // 301 s of silence is 22 kB of Vorbis: refused from its length, before decoding.
      {"301 s", ReadFile(std::string(RUBOUT_TEST_DATA_DIR) + "/data/silence_301s_8khz.ogg"),
       "longer than 300 seconds"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The bytes go straight to the decoder, and the name passed along is what the error must
    // quote: no file is opened under it.
    EXPECT_FALSE(AudioClip::DecodeVorbis(c.bytes, "clip.ogg", 0, &error)) << c.what;
    EXPECT_NE(error.find("'clip.ogg'"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
