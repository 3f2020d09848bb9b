/*
 * Runs the settings panel's switches directly on the profile. A press flips the stored value, then
 * AfterSwitch asks for a redraw, passes volume changes to the sound manager and records the event.
 * The pictures are drawn later, in Update, from the profile's values at that moment.
 */
#include "menu/setting_menu.h"

#include "floor/game_services.h"
#include "menu/sound_manager.h"
#include "platform/engine/game_object.h"
#include "profile/player_profile.h"
#include "telemetry/analytic_manager.h"

namespace {
// A picture the layout leaves out is skipped, and its switch still works.
void Show(const platform::Ref<platform::Image>& image, bool on,
          const platform::AssetHandle<platform::Sprite>& onSprite,
          const platform::AssetHandle<platform::Sprite>& offSprite) {
  if (platform::Image* target = image.Get()) target->SetSprite(on ? onSprite : offSprite);
}
}  // namespace

// The settings may have changed while the panel was hidden, so the pictures cannot be taken as
// current.
void SCR_SettingMenu::OnEnable() {
  isChanged = true;
}

void SCR_SettingMenu::Update() {
  // Several switches pressed before one update cost a single redraw.
  if (isChanged) SettingMenuSetup();
}

void SCR_SettingMenu::SettingMenuSetup() {
  Show(musicImage, SCR_PlayerProfile::IsMusicEnable(), musicOnSprite, musicOffSprite);
  Show(soundImage, SCR_PlayerProfile::IsSoundEnable(), soundOnSprite, soundOffSprite);
  Show(notificationImage, SCR_PlayerProfile::IsNotificationEnable(), notificationOnSprite,
       notificationOffSprite);
  isChanged = false;
}

void SCR_SettingMenu::OnMusicButtonChange() {
  // The same name reads the setting without an argument and writes it with one.
  SCR_PlayerProfile::IsMusicEnable(!SCR_PlayerProfile::IsMusicEnable());
  AfterSwitch(true);
}

void SCR_SettingMenu::OnSoundButtonChange() {
  SCR_PlayerProfile::IsSoundEnable(!SCR_PlayerProfile::IsSoundEnable());
  AfterSwitch(true);
}

void SCR_SettingMenu::OnNotificationButtonChange() {
  SCR_PlayerProfile::IsNotificationEnable(!SCR_PlayerProfile::IsNotificationEnable());
  AfterSwitch(false);
}

// Call this only after the profile holds the new value, because the event reads the settings back.
// Turning music off from on must report music as off. The notification switch passes false,
// leaving the volumes alone.
void SCR_SettingMenu::AfterSwitch(bool changesVolume) {
  isChanged = true;
  if (changesVolume) SCR_SoundManager::Instance()->volumeMusicSoundChange = true;
  TrackSettingEvent();
}

void SCR_SettingMenu::TrackSettingEvent() {
  // Sound goes before music here, unlike the order of the pictures.
  AnalyticManager::GetInstance().TrackSettingEvent(
      SCR_PlayerProfile::IsSoundEnable(), SCR_PlayerProfile::IsMusicEnable(),
      SCR_PlayerProfile::IsNotificationEnable(), AnalyticManager::game_location_setting);
}

void SCR_SettingMenu::ClosePanel() {
  SCR_SoundManager::Instance()->PlaySfxButtonPress();
  // The panel is deactivated, not destroyed, so showing it again goes through OnEnable and redraws
  // it.
  gameObject().SetActive(false);
}

void SCR_SettingMenu::OpenPrivacyPolicyBrowser() {
  // A refused address is logged by the browser; the settings panel stays as it is either way.
  static_cast<void>(GameServices::Browser()->OpenUrl(SCR_PlayerProfile::PRIVACY_POLICY_URL()));
}

// Layout buttons refer to these strings, so a renamed method must keep its string or the layouts
// must change with it.
void SCR_SettingMenu::PressActions(platform::ActionTable& table) {
  table.Add("OnMusicButtonChange", [this] { OnMusicButtonChange(); });
  table.Add("OnSoundButtonChange", [this] { OnSoundButtonChange(); });
  table.Add("OnNotificationButtonChange", [this] { OnNotificationButtonChange(); });
  table.Add("ClosePanel", [this] { ClosePanel(); });
  table.Add("OpenPrivacyPolicyBrowser", [this] { OpenPrivacyPolicyBrowser(); });
}

void SCR_SettingMenu::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("musicImage", musicImage);
  v.Field("soundImage", soundImage);
  v.Field("notificationImage", notificationImage);
  v.Field("musicOnSprite", musicOnSprite);
  v.Field("musicOffSprite", musicOffSprite);
  v.Field("soundOnSprite", soundOnSprite);
  v.Field("soundOffSprite", soundOffSprite);
  v.Field("notificationOnSprite", notificationOnSprite);
  v.Field("notificationOffSprite", notificationOffSprite);
}
