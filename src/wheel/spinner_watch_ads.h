#pragma once
// The menu's extra-spin button: pressed, it shows a wheel advertisement and opens the wheel for
// an earned spin; once the advertisement spins are used up it turns into a countdown
// ("hh:mm:ss") to the next free spin, not interactable until the menu starts again.
//
// Press action: "HandleWatchAds".

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/ui/action_event.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "wheel/spinner_wheel.h"

class SCR_SpinnerWatchAds : public platform::Behaviour, public platform::NamedActions {
 public:
  platform::AssetHandle<platform::Sprite> timerSprite;
  platform::AssetHandle<platform::Sprite> watchAdsSprite;
  platform::Ref<platform::Image> buttonUI;
  platform::Ref<platform::Button> watchAdsBtn;
  platform::Ref<platform::Text> remainingText;
  platform::Ref<SCR_SpinnerWheel> spinnerWheel;

  /// The button's press.
  void HandleWatchAds();
  /// Whether the countdown runs.
  bool CountdownRunning() const { return countdownRunning; }

  /// Starts the countdown once the advertisement spins are used up.
  void Update() override;
  void PressActions(platform::ActionTable& table) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  platform::Routine CountDown();

  bool countdownRunning = false;
};
