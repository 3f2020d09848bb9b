// The settings panel: pictures from the profile, each switch's writes, volume request and
// event, the close and the privacy page.
#include "menu/setting_menu.h"

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"
#include "menu/sound_manager.h"

namespace {

using menu_test::MenuScreen;
using menu_test::Param;
using menu_test::Picture;

// Builds a settings panel and a sound manager in one world, presses the switches by calling their
// handlers and checks what each press reaches. A press writes the profile and the store and
// records an event at once, while the pictures and the volumes follow in the next frame. The panel
// and the sound manager share no direct link in this setup: the panel asks for new volumes through
// a flag on the sound manager. Tests therefore check the flag before stepping and the results
// after it.
class SettingMenu : public ::testing::Test {
 protected:
  SettingMenu() {
    sound = screen.world.engine.CreateObject("SoundManager")->AddComponent<SCR_SoundManager>();
    platform::GameObject* root = screen.world.engine.CreateObject("Settings");
    panel = root->AddComponent<SCR_SettingMenu>();
    for (auto* image : {&panel->musicImage, &panel->soundImage, &panel->notificationImage})
      *image = screen.world.engine.CreateObject("Switch", &root->transform())
                   ->AddComponent<platform::Image>();
    // Six separate pictures, one for each state of each switch, so that a wrong picture can't pass
    // for the right one.
    for (auto* sprite :
         {&panel->musicOnSprite, &panel->musicOffSprite, &panel->soundOnSprite,
          &panel->soundOffSprite, &panel->notificationOnSprite, &panel->notificationOffSprite})
      *sprite = Picture();
    // This frame draws the switches from the fresh profile. Clearing the sink afterwards leaves
    // just the test's own events to count.
    screen.world.Step();
    screen.services.sink->Clear();
  }
  static bool Shows(const platform::Ref<platform::Image>& image,
                    const platform::AssetHandle<platform::Sprite>& sprite) {
    // Compares identity and not content, since the pictures all have the same size.
    return image->GetSprite() == sprite.Get();
  }
  std::vector<platform::AnalyticsRecord> SettingEvents() {
    return screen.services.sink->Events("setting");
  }

  // Declared first and so destroyed last; the two pointers below refer to objects that live in its
  // world.
  MenuScreen screen;
  SCR_SoundManager* sound = nullptr;
  SCR_SettingMenu* panel = nullptr;
};

TEST_F(SettingMenu, AFreshProfileShowsEverySwitchOn) {
  EXPECT_TRUE(Shows(panel->musicImage, panel->musicOnSprite));
  EXPECT_TRUE(Shows(panel->soundImage, panel->soundOnSprite));
  EXPECT_TRUE(Shows(panel->notificationImage, panel->notificationOnSprite));
}

TEST_F(SettingMenu, MusicPressedTwiceRecordsTwoEventsAndEndsAsItStarted) {
  panel->OnMusicButtonChange();
  EXPECT_FALSE(SCR_PlayerProfile::IsMusicEnable());
  // The default given here is 1, so reading 0 proves that the value was really written.
  EXPECT_EQ(screen.services.store->GetInt(SCR_PlayerProfile::MUSIC_ENABLE, 1), 0)
      << "stored at once";
  EXPECT_TRUE(sound->volumeMusicSoundChange);
  EXPECT_TRUE(Shows(panel->musicImage, panel->musicOnSprite)) << "the picture follows next frame";
  screen.world.Step();
  EXPECT_TRUE(Shows(panel->musicImage, panel->musicOffSprite));
  EXPECT_EQ(sound->MusicSource()->Volume(), 0.0f);
  panel->OnMusicButtonChange();
  screen.world.Step();
  EXPECT_TRUE(SCR_PlayerProfile::IsMusicEnable());
  EXPECT_TRUE(Shows(panel->musicImage, panel->musicOnSprite));
  const auto events = SettingEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(Param(events[0], "music"), "False");
  EXPECT_EQ(Param(events[1], "music"), "True");
  // Every event carries the state of all three switches, not just the one pressed, so the other
  // two must read True in both.
  for (const auto& e : events) {
    EXPECT_EQ(Param(e, "sound"), "True");
    EXPECT_EQ(Param(e, "notification"), "True");
    EXPECT_EQ(Param(e, "game_location"), AnalyticManager::game_location_setting);
  }
}

TEST_F(SettingMenu, TheSoundSwitchSilencesEffectsFromTheNextFrame) {
  panel->OnSoundButtonChange();
  EXPECT_FALSE(SCR_PlayerProfile::IsSoundEnable());
  screen.world.Step();
  EXPECT_EQ(sound->OneShotSource()->Volume(), 0.0f);
  EXPECT_TRUE(Shows(panel->soundImage, panel->soundOffSprite));
  ASSERT_EQ(SettingEvents().size(), 1u);
  EXPECT_EQ(Param(SettingEvents()[0], "sound"), "False");
}

TEST_F(SettingMenu, TheNotificationSwitchChangesNoVolume) {
  panel->OnNotificationButtonChange();
  // Checked before the frame, because the sound manager might have handled and lowered the flag by
  // the end of it.
  EXPECT_FALSE(sound->volumeMusicSoundChange);
  screen.world.Step();
  EXPECT_FALSE(SCR_PlayerProfile::IsNotificationEnable());
  EXPECT_TRUE(Shows(panel->notificationImage, panel->notificationOffSprite));
  // Both sources stay at full volume, so the notification switch affects neither music nor
  // effects.
  EXPECT_EQ(sound->MusicSource()->Volume(), 1.0f);
  EXPECT_EQ(sound->OneShotSource()->Volume(), 1.0f);
  ASSERT_EQ(SettingEvents().size(), 1u);
  EXPECT_EQ(Param(SettingEvents()[0], "notification"), "False");
}

// The three switches are read back to make sure that closing is no press on any of them, and the
// empty event list shows that it isn't reported as a change.
TEST_F(SettingMenu, ClosingHidesThePanelAndRecordsAndChangesNothing) {
  panel->ClosePanel();
  EXPECT_FALSE(panel->gameObject().ActiveSelf());
  EXPECT_TRUE(SettingEvents().empty());
  EXPECT_TRUE(SCR_PlayerProfile::IsMusicEnable());
  EXPECT_TRUE(SCR_PlayerProfile::IsSoundEnable());
  EXPECT_TRUE(SCR_PlayerProfile::IsNotificationEnable());
  // With no button sound assigned the second half is true, so playback is required just when there
  // is a clip to play.
  EXPECT_TRUE(sound->OneShotSource()->IsPlaying() || !sound->sfx_buttonPress)
      << "the button sound plays when there is one";
}

TEST_F(SettingMenu, ShownAgainItRedrawsFromAChangeMadeElsewhere) {
  // The profile changes while the panel is hidden, so the picture it last drew is out of date.
  // Showing it again must read the profile anew instead of keeping that picture.
  panel->gameObject().SetActive(false);
  SCR_PlayerProfile::IsSoundEnable(false);  // the other screen's panel
  panel->gameObject().SetActive(true);
  screen.world.Step();
  EXPECT_TRUE(Shows(panel->soundImage, panel->soundOffSprite));
}

TEST_F(SettingMenu, ThePrivacyLinkOpensTheConfiguredPage) {
  // The page goes to the recording browser, so the test reads the address asked for and no real
  // browser opens.
  panel->OpenPrivacyPolicyBrowser();
  ASSERT_EQ(screen.browser->Opened().size(), 1u);
  EXPECT_EQ(screen.browser->Opened()[0], SCR_PlayerProfile::PRIVACY_POLICY_URL());
}

}  // namespace
