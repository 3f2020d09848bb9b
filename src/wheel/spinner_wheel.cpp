/*
 * Runs a spin from the opened wheel to the prize. PrepareSpinner resets the disc, the buttons and
 * the slot angles, and has to come before a tap. The tap draws the slot, decides the prize and
 * spends the spin in the profile, then starts a routine that sets currentWheelSpeed. FixedUpdate
 * turns the disc at that speed and adds up rotatedDegrees, which the routine reads to change
 * phase. At the final angle FinishRotation closes the wheel and hands the stored prize to the
 * popup, which pays it.
 */
#include "wheel/spinner_wheel.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "ads/ad_service_script.h"
#include "ads/rewarded_request.h"
#include "floor/game_services.h"
#include "menu/main_menu_manager.h"
#include "menu/sound_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/fx/animator.h"
#include "platform/ui/rect_transform.h"
#include "profile/player_profile.h"
#include "telemetry/analytic_manager.h"
#include "wheel/spinner_reward.h"

namespace Debug = platform::Debug;

namespace {
// Degrees a second. For a 9180-degree spin the phases cover 8262, 734.4 and 183.6 degrees, which
// takes about 1.8, 2.4 and 1.2 seconds.
constexpr float kFastSpeed = 4500.0f;
constexpr float kMediumSpeed = 300.0f;
constexpr float kSlowSpeed = 150.0f;
// Must stay a multiple of 360, or the disc would stop away from the drawn slot.
constexpr float kFullTurns = 9000.0f;  // 25 turns

// An unset reference is skipped, so a scene that lacks one of these objects still works.
void Show(const platform::Ref<platform::GameObject>& object, bool show) {
  if (platform::GameObject* o = object.Get()) o->SetActive(show);
}

void EnableAnimator(const platform::Ref<platform::GameObject>& object, bool on) {
  if (platform::GameObject* o = object.Get())
    if (auto* animator = o->GetComponent<platform::Animator>()) animator->Enabled(on);
}

SCR_SoundManager& Sound() {
  return *SCR_SoundManager::Instance();
}

const char* RewardTypeName(SCR_SpinnerWheel::RewardType type) {
  return type == SCR_SpinnerWheel::RewardType::Eraser ? "Eraser" : "Coin";
}
}  // namespace

void SCR_SpinnerWheel::DailyReward::Visit(platform::FieldVisitor& v) {
  v.Field("image", image);
  v.Field("rewardType", rewardType);
  // Matters for eraser slots too: it is what they pay when no eraser is for sale.
  v.Field("getCoin", getCoin);
}

void SCR_SpinnerWheel::PrepareSpinner(bool isFree, bool isSuggestWatchAds) {
  // The landing angle is counted from this unrotated position, so a disc left at its last stop
  // would end on the wrong slot.
  if (platform::GameObject* disc = spinnerWheel.Get())
    disc->transform().LocalRotation(platform::Quaternion::Identity());
  Show(okRewardBtnObj, false);
  isFreeRotation = isFree;
  // The offer shows the watch button, its text and the close button; an available spin shows the
  // spin button instead, without the close button.
  Show(WatchAdsBtnObj, isSuggestWatchAds);
  Show(suggestWatchAdsText, isSuggestWatchAds);
  Show(closeBtnObj, isSuggestWatchAds);
  Show(spinnerBtnObj, !isSuggestWatchAds);
  // The press that used the button switched its animator off; this brings it back.
  EnableAnimator(isSuggestWatchAds ? WatchAdsBtnObj : spinnerBtnObj, true);
  Show(spinnerButton, true);
  if (platform::Button* button = spinnerBtn.Get())
    if (!button->Interactable()) button->Interactable(true);
  gameObject().SetActive(true);
  Show(topUIObj, true);
  Show(canvasUIObj, true);
  isSpinAllowed = true;
  rotatedDegrees = 0;
  // Rebuilt at each opening. Six slots give 0, 60, 120, 180, 240 and 300 degrees.
  rewardDegrees.assign(static_cast<size_t>(numberOfReward), 0.0f);
  for (int i = 0; i < numberOfReward; ++i)
    rewardDegrees[static_cast<size_t>(i)] =
        static_cast<float>(i) * 360.0f / static_cast<float>(numberOfReward);
}

// Changes visibility alone: a prize committed at the tap stays pending in the profile.
void SCR_SpinnerWheel::HideSpinner() {
  gameObject().SetActive(false);
  Show(topUIObj, false);
  Show(canvasUIObj, false);
  Show(spinnerButton, false);
}

void SCR_SpinnerWheel::UIStartRotateSpinner() {
  // Turns away taps before the first PrepareSpinner, as the flag starts false, and taps while the
  // disc turns.
  if (!isSpinAllowed) return;
  // The slot is chosen at the tap and its prize committed with the spent spin, so a kill or a
  // closed menu while the disc turns still leaves the prize to be paid.
  const int slotCount = std::min(numberOfReward, static_cast<int>(rewards.size()));
  // rewardDegrees is empty until PrepareSpinner has run.
  if (rewardDegrees.empty() || slotCount <= 0) {
    Debug::LogError("SCR_SpinnerWheel: the wheel has no slots");
    return;
  }
  // The upper bound is excluded, so six slots give 0 to 5.
  const int randomReward = isDebug ? spinRewardDebug : random.Range(0, numberOfReward);
  // Also catches a spinRewardDebug outside the slots. Both refusals come before SpendSpin, so a
  // refused tap costs no spin.
  if (randomReward < 0 || randomReward >= slotCount) {
    Debug::LogError("SCR_SpinnerWheel: no slot " + std::to_string(randomReward));
    return;
  }
  Sound().PlaySfxButtonPress();
  EnableAnimator(spinnerBtnObj, false);
  if (platform::Button* button = spinnerBtn.Get()) button->Interactable(false);
  const DailyReward& slot = rewards[static_cast<size_t>(randomReward)];
  SCR_SpinnerReward* popup = rewardPopup.Get();
  // Kept in the member so that the popup later shows exactly what is committed here. Without a
  // popup even an eraser slot gives its coins.
  prize = popup ? popup->DecidePrize(slot)
                : SpinPrize{SCR_PlayerProfile::Reward::Coins(slot.getCoin),
                            slot.image,
                            {},
                            "Coin",
                            slot.getCoin};
  // Spent spin and prize go to the profile in one call, before the disc moves. isFreeRotation
  // tells whether the free spin or an advertisement spin is used.
  SCR_PlayerProfile::SpendSpin(isFreeRotation, GameServices::Clock()->Now(), prize.reward);
  AnalyticManager::GetInstance().TrackButtonClick(AnalyticManager::btnSpinName,
                                                  AnalyticManager::game_location_daily_spin);
  // Logged after SpendSpin, so a free spin shows the newly written time.
  Debug::Log("button click " + SCR_PlayerProfile::NextSpinnerClock());
  StartRoutine(StartRotateSpinner(randomReward));
}

// The caller has checked randomReward against both the rewards and the slot angles, so it indexes
// them here without another test.
platform::Routine SCR_SpinnerWheel::StartRotateSpinner(int randomReward) {
  Sound().PlaySpinWheel();
  if (platform::Button* button = spinnerBtn.Get()) button->Interactable(false);
  // With slots 60 degrees apart, a limit below 30 keeps the stop nearer to the drawn slot than to
  // its neighbours.
  const float randomMaxRewardDegree = random.Range(-maximumRewardDegree, maximumRewardDegree);
  isSpinAllowed = false;
  rotatedDegrees = 0;
  // Slot 2 with an offset of 10 gives 10 + 120 + 180 + 9000 = 9310 degrees: fast up to 8379,
  // medium up to 9123.8, slow to the end. The disc rests at 310 degrees, as the full turns cancel
  // out.
  float totalDegree = randomMaxRewardDegree + rewardDegrees[static_cast<size_t>(randomReward)];
  totalDegree += 180.0f;
  totalDegree += kFullTurns;
  const float fastDegree = 0.9f * totalDegree;
  const float mediumdegree = 0.98f * totalDegree;
  const DailyReward& slot = rewards[static_cast<size_t>(randomReward)];
  Debug::Log(std::string("reward is ") + RewardTypeName(slot.rewardType) + " type, number is " +
             std::to_string(slot.getCoin));
  // The phases go by the upper bounds alone, so an angle that lands exactly on a phase's end
  // moves on to the next phase instead of ending the spin there with the disc still turning.
  for (;;) {
    if (rotatedDegrees < fastDegree) {
      currentWheelSpeed = kFastSpeed;
    } else if (rotatedDegrees < mediumdegree) {
      currentWheelSpeed = kMediumSpeed;
    } else if (rotatedDegrees < totalDegree) {
      currentWheelSpeed = kSlowSpeed;
    } else {
      // Zero speed makes FixedUpdate stand still. The stop is noticed at the first check at or
      // past the total, so the disc may overshoot by up to about one slow step, 3 degrees for a
      // step of 0.02 s.
      currentWheelSpeed = 0;
      rotatedDegrees = 0;
      // Lifted before the pause, yet the spin button stays disabled until PrepareSpinner enables
      // it.
      isSpinAllowed = true;
      break;
    }
    // Checks the angle at the pace at which FixedUpdate changes it.
    co_await platform::NextPhysicsStep();
  }
  // Leaves the stopped disc in view before FinishRotation hides it.
  co_await platform::WaitForSeconds(spinnerDelayTime);
  std::ostringstream finished;
  finished << "Finished " << randomReward << ", " << randomMaxRewardDegree;
  Debug::Log(finished.str());
  // No wait separates this from the next call, so the spin sound ends in the same resumption that
  // hides the wheel.
  FinishRotation(randomReward);
  Sound().StopSpinWheel();
}

void SCR_SpinnerWheel::FixedUpdate() {
  // An exact comparison is enough, because the speed is assigned from constants and never
  // computed.
  if (currentWheelSpeed == 0.0f) return;
  const float step = currentWheelSpeed * platform::Time::DeltaTime();
  if (platform::GameObject* disc = spinnerWheel.Get()) {
    // An interface disc turns about its normal, any other about its local z axis, by the same
    // step.
    if (auto* rect = dynamic_cast<platform::RectTransform*>(&disc->transform()))
      rect->RotateAboutNormal(step);
    else
      disc->transform().LocalRotation(disc->transform().LocalRotation() *
                                      platform::Quaternion::Euler({0, 0, step}));
  }
  // Counted even when no disc is set, so the spin still reaches its end and the prize is handed
  // over.
  rotatedDegrees += step;
}

void SCR_SpinnerWheel::FinishRotation(int randomReward) {
  gameObject().SetActive(false);
  Show(spinnerButton, false);
  // The popup hides these again when its OK button is pressed; until then the top interface stays
  // on screen.
  const std::vector<platform::Ref<platform::GameObject>> objs{topUIObj, okRewardBtnObj};
  // Passes the prize from the tap and does not decide again, since a second draw could give
  // another eraser than the committed one.
  if (SCR_SpinnerReward* popup = rewardPopup.Get())
    popup->ShowPendingPrize(prize, objs, this, isFreeRotation);
  else
    Debug::LogError("SCR_SpinnerWheel: no rewardPopup (slot " + std::to_string(randomReward) +
                    "); the prize stays pending");
  Show(okRewardBtnObj, true);
  Sound().PlaySfxReward();
}

void SCR_SpinnerWheel::WatchAdsButton() {
  Sound().PlaySfxButtonPress();
  EnableAnimator(WatchAdsBtnObj, false);
  AnalyticManager::GetInstance().TrackButtonClick(AnalyticManager::btnSpinnerWatchAdsName,
                                                  AnalyticManager::game_loacation_SpinnerWatchAds);
  // Differs from the menu button's request in using the daily-spin loading circle and in closing
  // this wheel when offline.
  const bool asked = ads::RequestRewardedAd(
      *this, &AdServiceScript::handleDailySpinShowRewardAds,
      AnalyticManager::game_location_daily_spin,
      {.showLoading = [] { SCR_MainMenuManager::Instance()->ShowUIDailySpinLoadingCircle(); },
       .grant = [this] { OpenEarnedSpin(); },
       .hideLoading = [] { SCR_MainMenuManager::Instance()->HideUIDailySpinLoadingCircle(); },
       .showNoAd = [] { SCR_MainMenuManager::Instance()->ShowNoAdsPopUp(); },
       .showOffline =
           [this] {
             HideSpinner();
             SCR_MainMenuManager::Instance()->ShowInternetConnectionPopup();
           }});
  if (!asked) Debug::LogError("SCR_SpinnerWheel: no ads manager is running");
}

// Opens in spin mode and not as free, so SpendSpin charges the tap to the advertisement spins.
void SCR_SpinnerWheel::OpenEarnedSpin() {
  // The spin is taken from the day's advertisement spins at its tap, with its prize.
  PrepareSpinner(false, false);
}

void SCR_SpinnerWheel::PressActions(platform::ActionTable& t) {
  t.Add("UIStartRotateSpinner", [this] { UIStartRotateSpinner(); });
  t.Add("WatchAdsButton", [this] { WatchAdsButton(); });
  // The click sound belongs to the player's press, so HideSpinner itself stays silent when the
  // offline callbacks call it.
  t.Add("HideSpinner", [this] {
    Sound().PlaySfxButtonPress();
    HideSpinner();
  });
}

void SCR_SpinnerWheel::Visit(platform::FieldVisitor& v) {
  MenuSpinner::Visit(v);
  v.Field("spinnerWheel", spinnerWheel);
  v.Field("topUIObj", topUIObj);
  v.Field("canvasUIObj", canvasUIObj);
  v.Field("maximumRewardDegree", maximumRewardDegree);
  v.Field("spinnerButton", spinnerButton);
  v.Field("rewardPopup", rewardPopup);
  // The number of slots is not a listed field and stays at six, so a scene needs six rewards for
  // each draw to find its slot.
  v.Field("rewards", rewards);
  v.Field("spinnerBtn", spinnerBtn);
  v.Field("spinnerBtnImg", spinnerBtnImg);
  v.Field("freeButtonSpirte", freeButtonSpirte);
  v.Field("watchAdsButtonSprite", watchAdsButtonSprite);
  v.Field("spinnerBtnObj", spinnerBtnObj);
  v.Field("WatchAdsBtnObj", WatchAdsBtnObj);
  v.Field("suggestWatchAdsText", suggestWatchAdsText);
  v.Field("closeBtnObj", closeBtnObj);
  v.Field("okRewardBtnObj", okRewardBtnObj);
  v.Field("spinnerDelayTime", spinnerDelayTime);
  v.Field("isDebug", isDebug);
  v.Field("spinRewardDebug", spinRewardDebug);
}
