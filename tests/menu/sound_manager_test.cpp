// The sound manager on the mixer: what each switch silences, what stays continuous, and when
// a switch change takes effect.
#include "menu/sound_manager.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"

namespace {

using menu_test::Level;
using menu_test::MenuScreen;

constexpr float kLoud = 0.25f;  // every clip's level; RMS of one clip alone

// Each test gets a fresh screen. A test that measures output sets the profile switches, makes a
// manager and steps the world before it plays anything, because the manager has no sources until
// its first frame.
class SoundManager : public ::testing::Test {
 protected:
  /// A manager with every clip set; music only when asked, so the other rows hear one sound.
  SCR_SoundManager* Make(bool withMusic) {
    // Start-up has not run when this returns, so the source getters still give null. Callers step
    // the world first.
    auto* m = screen.world.engine.CreateObject("SoundManager")->AddComponent<SCR_SoundManager>();
    if (withMusic) m->backgroundMusic = Level(kLoud, 10.0f);
    for (auto* clip : {&m->sfx_buttonPress, &m->sfx_winSound, &m->sfx_wrong, &m->sfx_erasing,
                       &m->sfx_wheelRotation, &m->sfxNointernet, &m->sfxPopup, &m->sfxReward})
      *clip = Level(kLoud);
    return m;
  }
  // The switches are written through the profile's static functions and belong to no manager. A
  // manager that has already applied them needs volumeMusicSoundChange set to read them again.
  static void Switches(bool music, bool sound) {
    SCR_PlayerProfile::IsMusicEnable(music);
    SCR_PlayerProfile::IsSoundEnable(sound);
  }

  MenuScreen screen;
};

struct SwitchCase {
  std::string name;
  std::function<void(SCR_SoundManager&)> play;  // empty: the music alone
  bool music;
  bool sound;
  bool audible;
};

TEST_F(SoundManager, EachSoundFollowsItsSwitchOnTheMixersOutput) {
  using M = SCR_SoundManager;
  // Wraps a member function so that it fits the play field. The music rows pass nullptr instead,
  // which leaves play empty and makes the loop below choose the music.
  auto call = [](void (M::*op)()) { return [op](M& m) { (m.*op)(); }; };
  // The "music off" rows for button, erasing and reward show that effects ignore the music switch.
  // The wheel rows expect sound even with both switches off: the wheel follows neither.
  const SwitchCase cases[] = {
      {"music on", nullptr, true, true, true},
      {"music off", nullptr, false, true, false},
      {"music on, sound off", nullptr, true, false, true},
      {"button, sound on", call(&M::PlaySfxButtonPress), true, true, true},
      {"button, sound off", call(&M::PlaySfxButtonPress), true, false, false},
      {"button, music off", call(&M::PlaySfxButtonPress), false, true, true},
      {"win, sound off", call(&M::PlaySfxWinSound), true, false, false},
      {"wrong, sound off", call(&M::PlaySfxWRong), true, false, false},
      {"popup, sound off", call(&M::PlayPopupSfx), true, false, false},
      {"no connection, sound off", call(&M::PlayNoInteretPopupSfx), true, false, false},
      {"reward, sound off", call(&M::PlaySfxReward), true, false, false},
      {"reward, sound on", call(&M::PlaySfxReward), false, true, true},
      {"erasing, sound on", call(&M::PlayErasing), true, true, true},
      {"erasing, sound off", call(&M::PlayErasing), true, false, false},
      {"erasing, music off", call(&M::PlayErasing), false, true, true},
      {"wheel, sound off", call(&M::PlaySpinWheel), true, false, true},
      {"wheel, both off", call(&M::PlaySpinWheel), false, false, true},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Switches(c.music, c.sound);
    // Music is set just for the rows without a play call. "button, sound off" has the music switch
    // on yet must measure exactly 0, which a music clip would spoil.
    SCR_SoundManager* manager = Make(!c.play);
    screen.world.Step(2);  // start-up, then the switches applied
    if (c.play) c.play(*manager);
    screen.world.Step();
    if (c.audible)
      EXPECT_NEAR(screen.Output(), kLoud, 0.01f);
    else
      EXPECT_EQ(screen.Output(), 0.0f);
    // A muted sound is not refused: it still runs.
    if (c.play && !c.audible) {
      // The erasing rows run on their own looping source and the other effects on the one-shot
      // source, so either one playing is enough.
      EXPECT_TRUE(manager->OneShotSource()->IsPlaying() || manager->ErasingSource()->IsPlaying());
    }
    // The rows share one screen, so a manager left alive would still be heard in the next row. The
    // step after this lets the destruction take effect before the silence is measured.
    platform::Destroy(&manager->gameObject());
    screen.world.Step();
    EXPECT_EQ(screen.Output(), 0.0f) << "everything ends with its screen";
  }
}

TEST_F(SoundManager, StartUpMakesFourSourcesOnceAndStartsTheMusic) {
  Switches(true, true);
  SCR_SoundManager* manager = Make(true);
  EXPECT_EQ(manager->MusicSource(), nullptr) << "made before the first frame, not at creation";
  screen.world.Step();
  ASSERT_NE(manager->MusicSource(), nullptr);
  EXPECT_TRUE(manager->created);
  EXPECT_TRUE(manager->MusicSource()->IsPlaying());
  EXPECT_TRUE(manager->MusicSource()->Loop());
  EXPECT_TRUE(manager->ErasingSource()->Loop());
  EXPECT_FALSE(manager->WheelSource()->Loop());
  EXPECT_FALSE(manager->ErasingSource()->IsPlaying());
  // Music, erasing, wheel and one-shots each have a source of their own on the manager's object.
  EXPECT_EQ(manager->gameObject().GetComponents<platform::AudioSource>().size(), 4u);
}

TEST_F(SoundManager, MusicSwitchedOffAndOnContinuesWhereItHadReached) {
  Switches(true, true);
  SCR_SoundManager* manager = Make(true);
  screen.world.Step(10);
  // Ten frames of playback are the yardstick: a restart at switch-on would leave about one frame
  // of samples by the final check, well below this value.
  const auto before = manager->MusicSource()->TimeSamples();
  SCR_PlayerProfile::IsMusicEnable(false);
  // Writing the profile alone changes no volume. This flag asks the manager to apply the switches
  // on its next frame.
  manager->volumeMusicSoundChange = true;
  screen.world.Step(10);
  EXPECT_EQ(screen.Output(), 0.0f);
  SCR_PlayerProfile::IsMusicEnable(true);
  manager->volumeMusicSoundChange = true;
  screen.world.Step();
  EXPECT_NEAR(screen.Output(), kLoud, 0.01f);
  EXPECT_GT(manager->MusicSource()->TimeSamples(), before) << "not restarted";
}

TEST_F(SoundManager, ErasingEveryFrameIsOneLoopAndRestartsAfterAPause) {
  Switches(true, true);
  SCR_SoundManager* manager = Make(false);
  screen.world.Step(2);
  // Below any real position, so the first frame passes wherever the loop stands.
  std::int64_t last = -1;
  for (int frame = 0; frame < 20; ++frame) {
    manager->PlayErasing();
    screen.world.Step();
    const auto now = manager->ErasingSource()->TimeSamples();
    EXPECT_GT(now, last) << "frame " << frame << ": the loop went on, it did not restart";
    last = now;
  }
  manager->PauseErasing();
  screen.world.Step();
  EXPECT_EQ(screen.Output(), 0.0f);
  manager->PlayErasing();
  // Read before another step, while the position is still exactly 0.
  EXPECT_EQ(manager->ErasingSource()->TimeSamples(), 0) << "from its beginning";
}

TEST_F(SoundManager, TwoOneShotsInOneFrameAreBothHeard) {
  Switches(true, true);
  SCR_SoundManager* manager = Make(false);
  screen.world.Step(2);
  manager->PlaySfxButtonPress();
  manager->PlaySfxWinSound();
  screen.world.Step();
  // The levels add up, 0.25 + 0.25 = 0.5. If the second one-shot replaced the first, this would
  // measure 0.25.
  EXPECT_NEAR(screen.Output(), 2 * kLoud, 0.01f);
}

TEST_F(SoundManager, ASwitchChangeIsAppliedOnceWithTheValuesOfTheFrameItIsAppliedIn) {
  Switches(true, true);
  SCR_SoundManager* manager = Make(false);
  screen.world.Step(2);
  manager->PlayErasing();
  // The switch goes off, on and off again within one frame. The two requests collapse into one
  // flag, and the value standing when the frame runs, off, is the one applied.
  SCR_PlayerProfile::IsSoundEnable(false);
  manager->volumeMusicSoundChange = true;
  SCR_PlayerProfile::IsSoundEnable(true);  // changed again before the frame
  manager->volumeMusicSoundChange = true;
  SCR_PlayerProfile::IsSoundEnable(false);
  screen.world.Step();
  // The manager clears the flag itself once it has applied the switches.
  EXPECT_FALSE(manager->volumeMusicSoundChange);
  EXPECT_EQ(manager->ErasingSource()->Volume(), 0.0f);
  EXPECT_EQ(screen.Output(), 0.0f);
  // Without a new request a later change waits.
  SCR_PlayerProfile::IsSoundEnable(true);
  screen.world.Step();
  EXPECT_EQ(manager->ErasingSource()->Volume(), 0.0f);
}

TEST_F(SoundManager, ASecondStartUpAddsNothing) {
  SCR_SoundManager* manager = Make(true);
  screen.world.Step();
  // The step above already ran Start. A repeat that made its sources again would bring the count
  // to 8.
  manager->Start();
  EXPECT_EQ(manager->gameObject().GetComponents<platform::AudioSource>().size(), 4u);
}

}  // namespace
