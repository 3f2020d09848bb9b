/*
 * Checks how an AudioSourceState starts, stops, mutes and overlaps sounds on a real Mixer. A test
 * changes the source, runs the offline back end for a number of 4-frame updates, and compares what
 * was mixed with the clip's own samples. The clip position moves on only in those updates, so each
 * test knows the exact frame reached. A change to the source is heard from the next update on.
 */
#include "platform/audio/audio_source_state.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "platform/audio/offline_audio_backend.h"
#include "platform/engine/log.h"

using namespace platform;
using audio_test::Constant;
using audio_test::Ramp;
using audio_test::Record;

namespace {

// A mono 1 kHz mixer heard through 4-frame updates, so a test reads clip frames directly.
class AudioSourceTest : public ::testing::Test {
 protected:
  // Declared before the back end, which is built on it and must be destroyed first.
  Mixer mixer{{.sampleRate = 1000, .channels = 1, .maxVoices = 16}};
  OfflineAudioBackend output{mixer, 4};

  // Also called just to move playback on, with the result dropped; each update gives 4 samples.
  std::vector<float> Heard(int updates) { return Record(output, updates); }
  // The clip's frames [from, from + count), scaled.
  static std::vector<float> Frames(const AudioClip& clip, std::size_t from, std::size_t count,
                                   float gain = 1.0f) {
    std::vector<float> out;
    for (std::size_t i = 0; i < count; ++i) {
      // Wraps round like a looping clip: 4 frames from frame 8 of 10 are 8, 9, 0, 1. It indexes
      // samples directly, so the clip has to be mono.
      out.push_back(clip.Samples()[(from + i) % clip.Samples().size()] * gain);
    }
    return out;
  }
};

}  // namespace

TEST_F(AudioSourceTest, StartingAgainPlaysFromTheFirstFrame) {
  auto clip = Ramp(20);
  struct Case {
    const char* what;
    bool stopFirst;
  } cases[] = {{"stop, then play", true}, {"play while playing", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSourceState source(mixer);
    source.Clip(clip);
    source.Loop(true);
    source.Play();
    Heard(2);
    // Two updates of 4 frames: well inside the 20-frame clip, so going on from here would sound
    // different from starting again.
    ASSERT_EQ(source.TimeSamples(), 8);
    if (c.stopFirst) {
      source.Stop();
      EXPECT_FALSE(source.IsPlaying());
      EXPECT_EQ(Heard(1), std::vector<float>(4, 0.0f));
    }
    source.Play();
    EXPECT_EQ(Heard(2), Frames(*clip, 0, 8));
  }
}

TEST_F(AudioSourceTest, MutedSourceKeepsPlayingAndIsHeardAgainWhereItReached) {
  auto music = Ramp(10);
  AudioSourceState source(mixer);
  source.Clip(music);
  source.Loop(true);
  source.Play();
  Heard(1);

  source.Volume(0.0f);
  for (int i = 0; i < 3; ++i) {
    output.Update();
    EXPECT_EQ(output.LastFrameRms(), 0.0f) << "heard while muted";
    EXPECT_TRUE(source.IsPlaying());
  }
  // 4 frames before muting and 12 while muted: the loop has gone round to frame 6.
  EXPECT_EQ(source.TimeSamples(), 6);

  source.Volume(1.0f);
  EXPECT_EQ(Heard(1), Frames(*music, 6, 4));
}

TEST_F(AudioSourceTest, MutedOneShotRunsToItsEndSilently) {
  AudioSourceState source(mixer);
  source.Volume(0.0f);
  // Six frames need two updates: after the first, 2 are left and the source still counts as
  // playing although nothing is heard.
  source.PlayOneShot(Constant(0.5f, 6));
  output.Update();
  EXPECT_EQ(output.LastFrameRms(), 0.0f);
  EXPECT_TRUE(source.IsPlaying());
  output.Update();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainSound) {
  AudioSourceState source(mixer);
  source.Clip(Constant(0.125f, 100));
  source.Loop(true);
  source.Play();
  auto shot = Ramp(6);
  // Two one-shots of the same clip in the same frame are both heard: twice as loud.
  source.PlayOneShot(shot);
  source.PlayOneShot(shot);
  auto heard = Heard(1);
  for (std::size_t k = 0; k < heard.size(); ++k) {
    EXPECT_FLOAT_EQ(heard[k], 0.125f + 2 * shot->Samples()[k]) << k;
  }
  // A third one-shot starts later, over the tail of the first two; the main sound goes on.
  source.PlayOneShot(shot, 0.5f);
  heard = Heard(1);
  for (std::size_t k = 0; k < heard.size(); ++k) {
    // The first two shots have played 4 of their 6 frames, so they add sound only for k = 0 and 1,
    // at twice the level.
    float tail = k + 4 < 6 ? 2 * shot->Samples()[k + 4] : 0.0f;
    EXPECT_FLOAT_EQ(heard[k], 0.125f + tail + 0.5f * shot->Samples()[k]) << k;
  }
  // The third shot has 2 frames left and ends in this update, so the next one holds the main sound
  // alone.
  Heard(1);
  EXPECT_EQ(Heard(1), std::vector<float>(4, 0.125f)) << "one-shots outlived their clip";
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeScalesMainSoundAndOneShotsAtOnce) {
  AudioSourceState source(mixer);
  source.Clip(Constant(0.5f, 100));
  source.Volume(0.5f);
  source.Play();
  source.PlayOneShot(Constant(0.5f, 100), 0.5f);
  // 0.5·0.5 for the main sound, 0.5·0.5·0.5 for the one-shot.
  EXPECT_EQ(Heard(1), std::vector<float>(4, 0.375f));
  // Changing the volume reaches sounds already playing, one-shots included.
  source.Volume(1.0f);
  // The one-shot keeps its own scale of 0.5: 0.5 for the main sound plus 0.5·0.5 is 0.75.
  EXPECT_EQ(Heard(1), std::vector<float>(4, 0.75f));
}

TEST_F(AudioSourceTest, StopSilencesOneShotsToo) {
  AudioSourceState source(mixer);
  source.PlayOneShot(Constant(0.5f, 100));
  // No main sound was ever started here, so Stop has to reach the one-shot's voice by itself.
  source.Stop();
  output.Update();
  EXPECT_EQ(output.LastFrameRms(), 0.0f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AwakePlaysOnlyWithPlayOnAwake) {
  for (bool playOnAwake : {true, false}) {
    SCOPED_TRACE(playOnAwake ? "play on awake" : "no play on awake");
    AudioSourceState source(mixer);
    source.Clip(Constant(0.5f, 100));
    source.PlayOnAwake(playOnAwake);
    source.Awake();
    EXPECT_EQ(source.IsPlaying(), playOnAwake);
  }
}

TEST_F(AudioSourceTest, LoopSwitchedOffLetsTheClipRunToItsEnd) {
  auto clip = Ramp(6);
  AudioSourceState source(mixer);
  source.Clip(clip);
  source.Loop(true);
  source.Play();
  Heard(2);  // 8 frames: once round and into the second pass
  source.Loop(false);
  // After 8 frames a 6-frame clip is at frame 2. The 4 frames left fill the update exactly, so no
  // silence follows them and the source has ended by its close.
  auto expected = Frames(*clip, 2, 4);
  EXPECT_EQ(Heard(1), expected);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOneAndDestructionStopsEverything) {
  auto source = std::make_unique<AudioSourceState>(mixer);
  source->Clip(Constant(0.5f, 100));
  source->Play();
  source->Clip(Constant(0.25f, 100));
  EXPECT_FALSE(source->IsPlaying()) << "still playing a clip it no longer names";

  source->Play();
  // Gives the source a second voice, so the count of 0 below shows that both the main sound and
  // the one-shot ended with it.
  source->PlayOneShot(Constant(0.5f, 100));
  source.reset();
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayingNothingIsHarmless) {
  ScopedLogCapture log;
  AudioSourceState source(mixer);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  // Play without a clip does nothing and logs nothing, while a null one-shot below leaves one
  // warning.
  EXPECT_TRUE(log->Entries().empty());
  source.PlayOneShot(nullptr);
  EXPECT_FALSE(source.IsPlaying());
  ASSERT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(log->Entries()[0].level, LogLevel::Warning);
}
