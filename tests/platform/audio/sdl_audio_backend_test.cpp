// Integration test: the real SDL back end on SDL's disk driver, which writes every
// buffer the device would have played to a raw file.

#include "platform/audio/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio_test_support.h"
#include "platform/audio/audio_source_state.h"

using namespace platform;

namespace {

std::vector<float> ReadFloats(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

}  // namespace

TEST(SdlAudioBackend, DiskDriverRecordsWhatTheSourcePlayed) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("rubout_disk_audio_" + std::to_string(::getpid()) + ".raw");
  std::filesystem::remove(file);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  // No pause between buffers: the driver writes as fast as the mixer fills them.
  ::setenv("SDL_DISKAUDIODELAY", "0", 1);

  Mixer mixer({.sampleRate = 22050, .channels = 2});
  // A looping clip with a distinct value in every frame, none of them silence.
  auto clip = audio_test::Ramp(48, 22050);
  AudioSourceState source(mixer);
  source.Clip(clip);
  source.Loop(true);
  source.Volume(0.5f);
  source.Play();

  constexpr int kBufferFrames = 256;
  std::string error;
  auto backend = SdlAudioBackend::Open(mixer, {.bufferFrames = kBufferFrames}, &error);
  ASSERT_NE(backend, nullptr) << error;
  EXPECT_EQ(backend->DriverName(), "disk");
  // Wait for a few buffers to reach the file; the deadline only guards against a hang.
  const std::uintmax_t wanted = 8u * kBufferFrames * 2 * sizeof(float);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((!std::filesystem::exists(file) || std::filesystem::file_size(file) < wanted) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  backend.reset();  // closes the device, so the file is complete
  source.Stop();

  std::vector<float> written = ReadFloats(file);
  std::filesystem::remove(file);
  ASSERT_GE(written.size(), wanted / sizeof(float));
  // The device may emit silence while still paused and once more while closing; the
  // sound is what lies between the first and last non-zero samples, and there it must be
  // the clip at half volume on both sides, unbroken.
  std::size_t start = 0;
  while (start < written.size() && written[start] == 0.0f)
    ++start;
  ASSERT_LT(start, written.size()) << "only silence was written";
  ASSERT_EQ(start % 2, 0u) << "the sound starts mid-frame";
  std::size_t end = written.size();
  while (end > start && written[end - 1] == 0.0f)
    --end;
  const std::size_t frames = (end - start) / 2;
  ASSERT_GE(frames, 4u * kBufferFrames);
  for (std::size_t f = 0; f < frames; ++f) {
    float expected = 0.5f * clip->Samples()[f % clip->Samples().size()];
    ASSERT_FLOAT_EQ(written[start + 2 * f], expected) << "frame " << f;
    ASSERT_FLOAT_EQ(written[start + 2 * f + 1], expected) << "frame " << f;
  }
}

TEST(SoundOutputProbe, TriesSdlOnlyWhereSomethingCanPlay) {
  const struct Case {
    const char* what;
    SoundOutputProbe probe;
    bool silent;
  } cases[] = {
      {"nothing at all", {}, true},
      {"the kernel lists no card", {.soundCards = "--- no soundcards ---\n"}, true},
      {"a card", {.soundCards = " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"}, false},
      {"a second card after text", {.soundCards = "junk\n 12 [USB ]: USB-Audio\n"}, false},
      {"a sound server socket", {.serverSocket = true}, false},
      {"a sound server by address", {.pulseServer = "tcp:host:4713"}, false},
      {"a driver chosen by name", {.chosenDriver = "dummy"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string reason = c.probe.NoOutputReason();
    EXPECT_EQ(!reason.empty(), c.silent) << reason;
  }
}
