#pragma once
// The daily wheel of fortune on the main menu. A spin picks its slot first, then turns the
// disc through 25 full turns plus 180 degrees plus the slot's angle plus a random landing
// offset, in three speed phases stepped with the physics clock (4500, 300 and 150 degrees a
// second over 90 %, 8 % and 2 % of the way), pauses spinnerDelayTime and hands the slot to the
// reward popup. A free spin writes the next free spin (now + 1 day) at the press.
//
// Press actions: "UIStartRotateSpinner", "WatchAdsButton", "HideSpinner".

#include <memory>
#include <vector>

#include "menu/menu_spinner.h"
#include "platform/engine/routine.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/services/random.h"
#include "platform/ui/action_event.h"
#include "platform/ui/image.h"
#include "wheel/spin_prize.h"

class SCR_SpinnerReward;

class SCR_SpinnerWheel : public MenuSpinner, public platform::NamedActions {
 public:
  enum class RewardType { Coin = 0, Eraser = 1 };

  /// One slot of the wheel.
  struct DailyReward {
    platform::AssetHandle<platform::Sprite> image;
    RewardType rewardType = RewardType::Coin;
    int getCoin = 0;
    void Visit(platform::FieldVisitor& v);
  };

  platform::Ref<platform::GameObject> spinnerWheel;
  platform::Ref<platform::GameObject> topUIObj;
  platform::Ref<platform::GameObject> canvasUIObj;
  float maximumRewardDegree = 0;
  platform::Ref<platform::GameObject> spinnerButton;
  platform::Ref<SCR_SpinnerReward> rewardPopup;
  std::vector<DailyReward> rewards;
  platform::Ref<platform::Button> spinnerBtn;
  platform::Ref<platform::Image> spinnerBtnImg;
  platform::AssetHandle<platform::Sprite> freeButtonSpirte;
  platform::AssetHandle<platform::Sprite> watchAdsButtonSprite;
  platform::Ref<platform::GameObject> spinnerBtnObj;
  platform::Ref<platform::GameObject> WatchAdsBtnObj;
  platform::Ref<platform::GameObject> suggestWatchAdsText;
  platform::Ref<platform::GameObject> closeBtnObj;
  platform::Ref<platform::GameObject> okRewardBtnObj;
  float spinnerDelayTime = 1.0f;
  bool isDebug = false;
  int spinRewardDebug = 0;

  /// The wheel's random numbers (slot and landing offset); seed it for a repeatable spin.
  platform::Random random;

  void PrepareSpinner(bool isFree, bool isSuggestWatchAds) override;
  void HideSpinner() override;
  platform::Button* SpinButton() const override { return spinnerBtn.Get(); }
  /// The spin button's press.
  void UIStartRotateSpinner();
  /// The offer's watch-advertisement button.
  void WatchAdsButton();
  /// A spin earned by a watched advertisement: opens the wheel for it. Its tap uses up one of
  /// the day's advertisement spins, together with the prize.
  void OpenEarnedSpin();

  /// Degrees turned so far in the current spin.
  float RotatedDegrees() const { return rotatedDegrees; }
  /// Whether a spin may start.
  bool IsSpinAllowed() const { return isSpinAllowed; }

  /// Turns the disc by the current speed, whenever the wheel's object is active.
  void FixedUpdate() override;
  void PressActions(platform::ActionTable& table) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  platform::Routine StartRotateSpinner(int randomReward);
  void FinishRotation(int randomReward);

  float currentWheelSpeed = 0;
  bool isSpinAllowed = false;
  std::vector<float> rewardDegrees;
  int numberOfReward = 6;
  bool isFreeRotation = false;
  float rotatedDegrees = 0;
  SpinPrize prize;  // decided and committed at the tap, shown when the disc stops
};
