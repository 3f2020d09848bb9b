// The AudioSource component on the AudioSystem, read through the offline back end.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "audio_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/scene_data.h"
#include "support/test_world.h"

using namespace platform;

namespace {

// Runs the component in a test engine with a 6000 Hz mono mixer. One game step makes one buffer of
// 100 frames, so a test sets up a source, steps the world and reads the last buffer.
class AudioSourceComponentTest : public ::testing::Test {
 protected:
  AudioSourceComponentTest() {
    AudioSystemSettings settings;
    settings.mixer.sampleRate = 6000;
    settings.mixer.channels = 1;
    settings.frameSeconds = world.frameSeconds;  // 100 frames of audio per game frame
    audio = &AudioSystem::Install(world.engine, settings);
  }
  // For a constant signal the RMS equals its level, so a 0.5 tone at half volume reads 0.25. It
  // describes the last buffer made: a change to a source shows only after another step.
  float Rms() { return audio->Offline()->LastFrameRms(); }
  // The pointer is good only as long as its object lives; tests that destroy the object do not use
  // it afterwards.
  AudioSource* NewSource(const std::string& name = "sound") {
    return world.engine.CreateObject(name)->AddComponent<AudioSource>();
  }

  rubout_test::TestWorld world;
  AudioSystem* audio = nullptr;
  std::shared_ptr<const AudioClip> tone = audio_test::Constant(0.5f, 6000, 6000);  // 1 s
  // Half a buffer long, so one that starts with a step also ends within it.
  std::shared_ptr<const AudioClip> blip = audio_test::Constant(0.25f, 50, 6000);
};

TEST_F(AudioSourceComponentTest, PlayStopAndIsPlaying) {
  AudioSource* s = NewSource();
  s->Clip(tone);
  EXPECT_FALSE(s->IsPlaying());  // added without a clip: nothing played on creation
  s->Play();
  world.Step();
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(Rms(), 0.5f, 1e-4f);
  s->Stop();
  world.Step();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(Rms(), 0.0f);
}

TEST_F(AudioSourceComponentTest, PlayOnAwakeFromDataAndLoopAcrossFrames) {
  // Puts the clip in under the path that the template names, so no such file has to exist on disk.
  world.engine.Assets().Add(std::type_index(typeid(AudioClip)), "sounds/tone.wav",
                            std::const_pointer_cast<AudioClip>(tone));
  // Has to come before the JSON is loaded, which names AudioSource by its registered type.
  RegisterAudioTypes(ComponentRegistry::Global());
  std::string error;
  auto data = LoadTemplateJson(world.engine.Assets(), R"({"objects": [{"id": 1, "name": "music",
      "components": [{"type": "AudioSource", "clip": "sounds/tone.wav", "loop": true,
                      "volume": 0.5}]}]})",
                               "music.json", error);
  ASSERT_TRUE(data) << error;
  GameObject* go = world.engine.Instantiate(*data);
  auto* s = go->GetComponent<AudioSource>();
  EXPECT_TRUE(s->Loop());
  EXPECT_TRUE(s->IsPlaying());  // playOnAwake defaults to true
  // 90 steps of 100 frames are 9000, so the 6000-frame clip has gone round once and is at frame
  // 3000.
  world.Step(90);               // 1.5 s: past the end of the 1 s clip
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_NEAR(Rms(), 0.25f, 1e-4f);
}

// Plays or stops the object's audio source when it wakes, as a screen that starts silent or
// starts its music itself does.
class SourceDriver : public Behaviour {
 public:
  // Static because the component that wakes is made by Instantiate, which leaves the test no
  // moment to set a field on it. It has to be set before that call.
  static inline bool play = false;
  void Awake() override {
    if (auto* source = gameObject().GetComponent<AudioSource>())
      play ? source->Play() : source->Stop();
  }
};

TEST_F(AudioSourceComponentTest, APlayOrStopInAnAwakeOfTheSameCreationWinsWhicheverWokeFirst) {
  RegisterAudioTypes(ComponentRegistry::Global());
  ComponentRegistry::Global().Register<SourceDriver>("SourceDriver");
  struct Case {
    const char* what;
    bool driverFirst;
    bool play;
  } cases[] = {
      {"stopped by a component that wakes first", true, false},
      {"stopped by a component that wakes after it", false, false},
      {"played by a component that wakes first", true, true},
      {"played by a component that wakes after it", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set first, as the copy wakes inside Instantiate and reads it there.
    SourceDriver::play = c.play;
    Template t;
    GameObject* root = t.CreateObject("music");
    // The order in which the components are added decides which wakes first. The source also plays
    // on awake by default, so in the stopped cases the driver's Stop has to win over that, even
    // when it comes first.
    if (c.driverFirst) root->AddComponent<SourceDriver>();
    root->AddComponent<AudioSource>()->Clip(tone);
    if (!c.driverFirst) root->AddComponent<SourceDriver>();
    GameObject* copy = world.engine.Instantiate(*root);
    ASSERT_TRUE(copy);
    auto* s = copy->GetComponent<AudioSource>();
    // Checked before any step: the outcome is settled by the time Instantiate returns.
    EXPECT_EQ(s->IsPlaying(), c.play);
    world.Step();
    EXPECT_NEAR(Rms(), c.play ? 0.5f : 0.0f, 1e-4f);
    // Shown again later, it plays on its own as before.
    copy->SetActive(false);
    copy->SetActive(true);
    // Expected in the stopped cases too: the driver's Stop counted for the creation only.
    EXPECT_TRUE(s->IsPlaying());
    Destroy(copy);
    // Lets the destruction take effect, so the next case measures the level of its own copy alone.
    world.Step();
  }
}

TEST_F(AudioSourceComponentTest, MutedSourceKeepsPlayingAndResumesWhereItWas) {
  AudioSource* s = NewSource();
  s->Clip(tone);
  s->Play();
  world.Step(10);
  s->Volume(0);
  world.Step(10);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(Rms(), 0.0f);
  s->Volume(1);
  // The tone is constant, so its level cannot tell a resumed sound from a restarted one; the
  // position can.
  EXPECT_EQ(s->TimeSamples(), 2000);  // 20 frames × 100: it went on while muted
  world.Step();
  EXPECT_NEAR(Rms(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceComponentTest, OneShotsOverlapAndEnd) {
  AudioSource* s = NewSource();
  s->PlayOneShot(blip);
  s->PlayOneShot(blip, 1.0f);
  world.Step();
  // Two 50-frame blips at 0.25 over a 100-frame buffer: 0.5 for half, silence after.
  auto frame = audio->Offline()->LastFrame();
  EXPECT_FLOAT_EQ(frame[0], 0.5f);
  // Frame 99 lies past both 50-frame blips, which started together at frame 0.
  EXPECT_FLOAT_EQ(frame[99], 0.0f);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceComponentTest, DisableAndDestroyStop) {
  AudioSource* s = NewSource();
  s->Clip(tone);
  s->Play();
  s->gameObject().SetActive(false);
  // Holds at once, without a step in between.
  EXPECT_FALSE(s->IsPlaying());
  s->Play();  // refused while inactive
  EXPECT_FALSE(s->IsPlaying());
  s->gameObject().SetActive(true);  // playOnAwake plays again on re-activation
  EXPECT_TRUE(s->IsPlaying());
  // Adds a second voice beside the main sound, so the count of 0 at the end covers both.
  s->PlayOneShot(blip);
  Destroy(&s->gameObject());
  world.Step();
  EXPECT_EQ(Rms(), 0.0f);
  EXPECT_EQ(audio->GetMixer().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceComponentTest, WavAssetLoadsByPathAtTheMixerRate) {
  // A 16-bit mono 3000 Hz file of 30 frames: converted to the mixer's 6000 Hz.
  std::string dir = ::testing::TempDir();
  std::string path = dir + "/beep.wav";
  {
    // The enclosing block closes the stream, so the file is complete before it is loaded.
    std::ofstream f(path, std::ios::binary);
    // Writes the bytes as they lie in memory, which on a little-endian machine is the order WAV
    // uses.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The data is 30 frames of 2 bytes, 60 in all, after 36 bytes of header beyond the first 8.
    u32(36 + 60);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(3000);
    // The byte rate, 3000 Hz × 2 bytes; that it equals the mixer's 6000 Hz is chance.
    u32(6000);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(60);
    for (int i = 0; i < 30; ++i)
      u16(16384);
  }
  // Paths given to Load are taken relative to this folder, and AssetPath stays the short path.
  world.engine.Assets().ContentRoot(dir);
  std::string error;
  auto clip = world.engine.Assets().Load<AudioClip>("beep.wav", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->SampleRate(), 6000);
  EXPECT_EQ(clip->AssetPath(), "beep.wav");
  EXPECT_FALSE(world.engine.Assets().Load<AudioClip>("missing.wav", &error));
  EXPECT_NE(error.find("missing.wav"), std::string::npos);
  std::remove(path.c_str());
}

TEST(AudioSystemTest, WithoutASystemSourcesAreSilent) {
  rubout_test::TestWorld world;
  auto* s = world.engine.CreateObject("s")->AddComponent<AudioSource>();
  s->Clip(audio_test::Constant(0.5f, 100));
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  // Installed after the source exists, to show that the system takes in sources that were already
  // there.
  AudioSystem& audio = AudioSystem::Install(world.engine);
  s->Play();  // joined at install
  EXPECT_TRUE(s->IsPlaying());
  // One voice, from the second Play: the call made before there was a system was dropped, not kept
  // for later.
  EXPECT_EQ(audio.GetMixer().ActiveVoiceCount(), 1);
}

}  // namespace
