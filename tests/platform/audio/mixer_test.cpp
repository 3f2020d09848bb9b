#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "audio_test_support.h"
#include "platform/audio/audio_source_state.h"
#include "platform/audio/offline_audio_backend.h"
#include "platform/engine/log.h"

using namespace platform;
using audio_test::Constant;
using audio_test::Ramp;
using audio_test::Record;

namespace {

// A mono mixer at the clips' rate, so output frame k is exactly the sum of clip frames.
MixerSettings MonoAt1k(int maxVoices = 8) {
  return {.sampleRate = 1000, .channels = 1, .maxVoices = maxVoices};
}

}  // namespace

TEST(Mixer, LoopIsContinuousAcrossBufferBoundaries) {
  constexpr int kClipFrames = 10;
  auto clip = Ramp(kClipFrames);
  // Buffer sizes that divide the clip, do not, are larger than it, and a single frame.
  for (int bufferFrames : {1, 3, 7, 10, 23}) {
    SCOPED_TRACE("buffer of " + std::to_string(bufferFrames) + " frames");
    Mixer mixer(MonoAt1k());
    OfflineAudioBackend backend(mixer, bufferFrames);
    VoiceId voice = mixer.Play(clip, {.loop = true});
    auto out = Record(backend, 60 / bufferFrames + 1);
    for (std::size_t k = 0; k < out.size(); ++k) {
      ASSERT_FLOAT_EQ(out[k], clip->Samples()[k % kClipFrames]) << "output frame " << k;
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.Position(voice), static_cast<std::int64_t>(out.size() % kClipFrames));
  }
}

TEST(Mixer, ClipWithoutLoopPlaysOnceThenFallsSilentAndStops) {
  constexpr int kClipFrames = 10;
  auto clip = Ramp(kClipFrames);
  // 5 ends exactly on a boundary; 4 and 7 end inside a buffer.
  for (int bufferFrames : {4, 5, 7}) {
    SCOPED_TRACE("buffer of " + std::to_string(bufferFrames) + " frames");
    Mixer mixer(MonoAt1k());
    OfflineAudioBackend backend(mixer, bufferFrames);
    VoiceId voice = mixer.Play(clip);
    const int updatesToEnd = (kClipFrames + bufferFrames - 1) / bufferFrames;
    auto out = Record(backend, updatesToEnd);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "still playing after the clip's last frame";
    for (std::size_t k = 0; k < out.size(); ++k) {
      float expected = k < kClipFrames ? clip->Samples()[k] : 0.0f;
      ASSERT_FLOAT_EQ(out[k], expected) << "output frame " << k;
    }
    backend.Update();
    EXPECT_EQ(backend.LastFrameRms(), 0.0f);
  }
}

TEST(Mixer, OverlappingSoundsAddAndTheSumIsClippedAtTheOutput) {
  Mixer mixer(MonoAt1k());
  OfflineAudioBackend backend(mixer, 4);
  // A short and a long sound together, then the long one alone.
  mixer.Play(Constant(0.25f, 4));
  mixer.Play(Constant(0.125f, 8));
  auto out = Record(backend, 2);
  std::vector<float> expected = {0.375f, 0.375f, 0.375f, 0.375f, 0.125f, 0.125f, 0.125f, 0.125f};
  EXPECT_EQ(out, expected);

  // Three loud sounds saturate at +1 and -1 instead of wrapping or scaling each other.
  for (float sign : {1.0f, -1.0f}) {
    for (int i = 0; i < 3; ++i)
      mixer.Play(Constant(0.5f * sign, 4));
    mixer.Play(Constant(0.75f * sign, 4));
    backend.Update();
    for (float s : backend.LastFrame())
      EXPECT_EQ(s, sign);
  }
}

TEST(Mixer, ChannelLayoutsOfClipAndOutput) {
  auto mono = AudioClip::FromSamples("mono", 1, 1000, {0.5f, -0.25f});
  auto stereo = AudioClip::FromSamples("stereo", 2, 1000, {0.5f, -0.5f, 0.25f, 0.75f});
  struct Case {
    const char* what;
    std::shared_ptr<const AudioClip> clip;
    int outputChannels;
    std::vector<float> expected;
  } cases[] = {
      {"mono clip on stereo output: both sides", mono, 2, {0.5f, 0.5f, -0.25f, -0.25f}},
      {"stereo clip on stereo output: kept apart", stereo, 2, {0.5f, -0.5f, 0.25f, 0.75f}},
      {"stereo clip on mono output: averaged", stereo, 1, {0.0f, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer mixer({.sampleRate = 1000, .channels = c.outputChannels});
    OfflineAudioBackend backend(mixer, 2);
    mixer.Play(c.clip);
    backend.Update();
    EXPECT_EQ(std::vector<float>(backend.LastFrame().begin(), backend.LastFrame().end()),
              c.expected);
  }
}

TEST(Mixer, ClipAtAnotherRateIsConvertedAndKeepsItsDuration) {
  Mixer mixer({.sampleRate = 2000, .channels = 1});
  OfflineAudioBackend backend(mixer, 1);
  VoiceId voice = mixer.Play(Constant(0.5f, 10, 1000));
  // 10 frames at 1 kHz last 20 frames at 2 kHz.
  auto out = Record(backend, 20);
  EXPECT_EQ(out, std::vector<float>(20, 0.5f));
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, FullPoolRefusesWithWarningAndStaleIdsDoNotReachNewPlaybacks) {
  ScopedLogCapture log;
  Mixer mixer(MonoAt1k(2));
  auto clip = Constant(0.25f, 100, 1000);
  VoiceId first = mixer.Play(clip, {.loop = true});
  VoiceId second = mixer.Play(clip, {.loop = true});
  VoiceId refused = mixer.Play(clip);
  EXPECT_FALSE(refused.IsValid());
  EXPECT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(log->Entries().at(0).level, LogLevel::Warning);
  EXPECT_EQ(mixer.ActiveVoiceCount(), 2);

  // The first voice's slot is reused; its old id must not stop, mute or read the new sound.
  mixer.Stop(first);
  VoiceId reused = mixer.Play(clip, {.loop = true});
  ASSERT_EQ(reused.index, first.index);
  mixer.Stop(first);
  mixer.SetVolume(first, 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_EQ(mixer.Position(first), -1);
  EXPECT_TRUE(mixer.IsPlaying(reused));
  EXPECT_TRUE(mixer.IsPlaying(second));
  OfflineAudioBackend backend(mixer, 4);
  backend.Update();
  EXPECT_EQ(backend.LastFrame()[0], 0.5f);
}

// The device thread mixes without pause while the main thread starts, mutes and drops
// sources. Under the sanitizer build a clip freed while the mixer still reads it, or a
// torn voice, shows up here.
TEST(Mixer, DeviceThreadMixesWhileMainThreadControlsVoices) {
  Mixer mixer({.sampleRate = 1000, .channels = 2, .maxVoices = 8});
  std::atomic<bool> done = false;
  std::thread device([&] {
    std::vector<float> buffer(64 * 2);
    while (!done) {
      mixer.Mix(buffer.data(), 64);
      for (float s : buffer)
        ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    AudioSourceState source(mixer);
    source.Clip(Ramp(50 + i % 7));
    source.Loop(i % 2 == 0);
    source.Play();
    source.PlayOneShot(Constant(0.5f, 30));
    source.Volume(static_cast<float>(i % 3) / 2.0f);
    if (i % 5 == 0) source.Stop();
  }
  done = true;
  device.join();
  // Every source was destroyed, and a destroyed source leaves nothing playing.
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}
