#pragma once
// The reward popup of the wheel: grants the slot's coins, or an eraser drawn from the shop's
// for-sale erasers (coins at its price when it is owned already), and shows it. Its OK button
// closes it and, while advertisement spins are left, brings the wheel back with the offer.
//
// Press action: "StartToHideReward".

#include <vector>

#include "platform/engine/component.h"
#include "platform/services/random.h"
#include "platform/ui/action_event.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "wheel/spin_prize.h"
#include "wheel/spinner_wheel.h"

class SCR_SpinnerReward : public platform::Behaviour, public platform::NamedActions {
 public:
  float delayBeforeHide = 1.0f;
  platform::Ref<platform::Text> descriptionText;
  platform::Ref<platform::Image> reward;

  /// The popup's random numbers (the eraser draw); seed it for a repeatable draw.
  platform::Random random;

  /// Decides what a slot gives: its coins, or an eraser drawn from the for-sale ones (its price
  /// in coins when it is owned already). Changes nothing.
  SpinPrize DecidePrize(const SCR_SpinnerWheel::DailyReward& dailyReward);
  /// Shows the popup for a slot and grants it; objs are hidden again with the popup.
  void ShowRewardImage(const SCR_SpinnerWheel::DailyReward& dailyReward,
                       const std::vector<platform::Ref<platform::GameObject>>& objs,
                       SCR_SpinnerWheel* wheel, bool isFreeRotation);
  /// Shows the popup for a prize the spin committed as pending (SCR_PlayerProfile::SpendSpin)
  /// and pays it; objs are hidden again with the popup.
  void ShowPendingPrize(const SpinPrize& prize,
                        const std::vector<platform::Ref<platform::GameObject>>& objs,
                        SCR_SpinnerWheel* wheel, bool isFreeRotation);
  /// The OK button.
  void StartToHideReward();

  void PressActions(platform::ActionTable& table) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void Show(const SpinPrize& prize, const std::vector<platform::Ref<platform::GameObject>>& objs,
            SCR_SpinnerWheel* wheel, bool isFreeRotation);

  std::vector<platform::Ref<platform::GameObject>> currentObjs;
  platform::Ref<SCR_SpinnerWheel> currentWheel;
};
