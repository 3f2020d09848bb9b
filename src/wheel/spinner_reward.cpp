#include "wheel/spinner_reward.h"

#include <string>

#include "menu/main_menu_manager.h"
#include "menu/sound_manager.h"
#include "platform/engine/log.h"
#include "profile/player_profile.h"
#include "telemetry/analytic_manager.h"

namespace Debug = platform::Debug;

namespace {
SCR_MainMenuManager& Menu() {
  return *SCR_MainMenuManager::Instance();
}

std::string CoinText(int coins) {
  return "You get " + std::to_string(coins) + " coin";
}
}  // namespace

void SCR_SpinnerReward::ShowRewardImage(
    const SCR_SpinnerWheel::DailyReward& dailyReward,
    const std::vector<platform::Ref<platform::GameObject>>& objs, SCR_SpinnerWheel* wheel,
    bool isFreeRotation) {
  gameObject().SetActive(true);
  if (dailyReward.rewardType == SCR_SpinnerWheel::RewardType::Coin) {
    GrantCoins(dailyReward, isFreeRotation);
  } else if (dailyReward.rewardType == SCR_SpinnerWheel::RewardType::Eraser) {
    GrantEraser(dailyReward, isFreeRotation);
  }
  currentObjs = objs;
  currentWheel = platform::Ref<SCR_SpinnerWheel>(wheel);
}

void SCR_SpinnerReward::GrantCoins(const SCR_SpinnerWheel::DailyReward& slot, bool isFreeRotation) {
  AnalyticManager::GetInstance().TrackDailySpinEvent(isFreeRotation, "Coin", slot.getCoin,
                                                     AnalyticManager::game_location_daily_spin);
  if (platform::Image* image = reward.Get()) image->SetSprite(slot.image);
  if (platform::Text* text = descriptionText.Get()) text->SetText(CoinText(slot.getCoin));
  Menu().ChangeCoinValue(slot.getCoin);
}

void SCR_SpinnerReward::GrantEraser(const SCR_SpinnerWheel::DailyReward& slot,
                                    bool isFreeRotation) {
  std::vector<Eraser> candidates;
  if (const SCR_EraserInfo* catalogue = Menu().eraserInfo.get())
    for (const Eraser& eraser : catalogue->erasers)
      if (eraser.type == TypeGetEraser::BUY) candidates.push_back(eraser);
  if (candidates.empty()) {
    // Nothing for sale to draw from: the slot pays its own coins, as a coin slot would.
    Debug::LogWarning("SCR_SpinnerReward: no eraser for sale to draw; the slot pays its coins");
    GrantCoins(slot, isFreeRotation);
    return;
  }
  // The upper bound is excluded: the last for-sale eraser is never drawn among two or more.
  const int index = random.Range(0, static_cast<int>(candidates.size()) - 1);
  const Eraser& drawn = candidates[static_cast<size_t>(index)];
  if (SCR_PlayerProfile::IsOwnedEraser(drawn.id)) {
    if (platform::Text* text = descriptionText.Get()) text->SetText(CoinText(drawn.price));
    if (platform::Image* image = reward.Get()) image->SetSprite(drawn.image);
    Menu().ChangeCoinValue(drawn.price);
    AnalyticManager::GetInstance().TrackDailySpinEvent(isFreeRotation, "Coin", drawn.price,
                                                       AnalyticManager::game_location_daily_spin);
  } else {
    AnalyticManager::GetInstance().TrackDailySpinEvent(isFreeRotation, drawn.id, 1,
                                                       AnalyticManager::game_location_daily_spin);
    if (platform::Text* text = descriptionText.Get()) text->SetText(drawn.description);
    if (platform::Image* image = reward.Get()) image->SetSprite(drawn.image);
    SCR_PlayerProfile::UnlockEraser(drawn.id);
    Menu().RefreshShopItem();
  }
}

void SCR_SpinnerReward::StartToHideReward() {
  SCR_SoundManager::Instance()->PlaySfxButtonPress();
  for (const auto& object : currentObjs)
    if (platform::GameObject* o = object.Get()) o->SetActive(false);
  gameObject().SetActive(false);
  Debug::Log("SCR_PlayerProfile.WatchAdsSpinnerAvailable " +
             std::to_string(SCR_PlayerProfile::WatchAdsSpinnerAvailable()));
  if (SCR_PlayerProfile::WatchAdsSpinnerAvailable() > 0)
    if (SCR_SpinnerWheel* wheel = currentWheel.Get()) wheel->PrepareSpinner(false, true);
}

void SCR_SpinnerReward::PressActions(platform::ActionTable& t) {
  t.Add("StartToHideReward", [this] { StartToHideReward(); });
}

void SCR_SpinnerReward::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("delayBeforeHide", delayBeforeHide);
  v.Field("descriptionText", descriptionText);
  v.Field("reward", reward);
}
