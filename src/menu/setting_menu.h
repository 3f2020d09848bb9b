#pragma once
// The settings panel over the main menu and the game screen: music, sound-effect and
// notification switches shown as on/off pictures, a close button and the privacy-policy link.
//
// A switch flips the profile's setting at once (the profile writes it through), redraws the
// pictures in the next frame and, for music and sound, asks the sound manager to re-apply its
// volumes in the next frame; every switch records a "setting" event with the values after the
// change. The panel keeps no copy of the settings and redraws from the profile every time it
// is shown, so a change made on the other screen is always reflected.
//
// Press actions: "OnMusicButtonChange", "OnSoundButtonChange", "OnNotificationButtonChange",
// "ClosePanel", "OpenPrivacyPolicyBrowser".

#include <memory>

#include "platform/engine/component.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/ui/action_event.h"
#include "platform/ui/image.h"

class SCR_SettingMenu : public platform::Behaviour, public platform::NamedActions {
 public:
  platform::Ref<platform::Image> musicImage;
  platform::Ref<platform::Image> soundImage;
  platform::Ref<platform::Image> notificationImage;
  platform::AssetHandle<platform::Sprite> musicOnSprite;
  platform::AssetHandle<platform::Sprite> musicOffSprite;
  platform::AssetHandle<platform::Sprite> soundOnSprite;
  platform::AssetHandle<platform::Sprite> soundOffSprite;
  platform::AssetHandle<platform::Sprite> notificationOnSprite;
  platform::AssetHandle<platform::Sprite> notificationOffSprite;

  /// The music switch.
  void OnMusicButtonChange();
  /// The sound-effect switch.
  void OnSoundButtonChange();
  /// The notification switch (stored, shown and reported; no volume follows it).
  void OnNotificationButtonChange();
  /// Button sound, then hides the panel. Records nothing and leaves any pause to its owner.
  void ClosePanel();
  /// Opens the privacy-policy page (the profile's PRIVACY_POLICY_URL) in the browser.
  void OpenPrivacyPolicyBrowser();
  /// Records the "setting" event with the three switches as they are now.
  void TrackSettingEvent();

  /// Redraws in the next frame.
  void OnEnable() override;
  /// Redraws the pictures when asked to.
  void Update() override;
  void PressActions(platform::ActionTable& table) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void SettingMenuSetup();
  void AfterSwitch(bool changesVolume);

  bool isChanged = false;
};
