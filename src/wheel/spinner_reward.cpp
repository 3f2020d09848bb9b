/*
 * Turns a wheel slot into a prize and puts that prize on the popup. DecidePrize computes without
 * paying; the profile is paid either by ShowRewardImage, which decides and grants in one go, or by
 * ShowPendingPrize, which pays what the spin's tap committed. Both end in Show, which keeps the
 * objects and the wheel that StartToHideReward needs later to close the popup and offer another
 * spin.
 */
#include "wheel/spinner_reward.h"

#include <string>

#include "menu/main_menu_manager.h"
#include "menu/sound_manager.h"
#include "platform/engine/log.h"
#include "platform/locale/catalogue.h"
#include "profile/player_profile.h"
#include "telemetry/analytic_manager.h"

namespace Debug = platform::Debug;

namespace {
SCR_MainMenuManager& Menu() {
  return *SCR_MainMenuManager::Instance();
}

// The wheel's reward line, in the player's language (English as the game has always said it).
std::string CoinText(int coins) {
  return platform::TrCount("You get %d coin", "You get %d coin", static_cast<uint64_t>(coins));
}
}  // namespace

SpinPrize SCR_SpinnerReward::DecidePrize(const SCR_SpinnerWheel::DailyReward& slot) {
  // Shared by coin slots and by the fallback for an empty shop, so both give the same text,
  // picture and telemetry.
  const auto coins = [&slot] {
    return SpinPrize{SCR_PlayerProfile::Reward::Coins(slot.getCoin), slot.image,
                     CoinText(slot.getCoin), "Coin", slot.getCoin};
  };
  if (slot.rewardType != SCR_SpinnerWheel::RewardType::Eraser) return coins();
  std::vector<Eraser> candidates;
  // A missing catalogue leaves the list empty and ends in the coin fallback below.
  if (const SCR_EraserInfo* catalogue = Menu().eraserInfo.get())
    for (const Eraser& eraser : catalogue->erasers)
      if (eraser.type == TypeGetEraser::BUY) candidates.push_back(eraser);
  if (candidates.empty()) {
    // Nothing for sale to draw from: the slot pays its own coins, as a coin slot would.
    Debug::LogWarning("SCR_SpinnerReward: no eraser for sale to draw; the slot pays its coins");
    return coins();
  }
  // The upper bound is excluded: the last for-sale eraser is never drawn among two or more.
  const int index = random.Range(0, static_cast<int>(candidates.size()) - 1);
  const Eraser& drawn = candidates[static_cast<size_t>(index)];
  // Ownership is settled now, not at payment: an owned eraser priced 300 becomes 300 coins,
  // reported as "Coin" and 300, under the eraser's own picture.
  if (SCR_PlayerProfile::IsOwnedEraser(drawn.id))
    return {SCR_PlayerProfile::Reward::Coins(drawn.price), drawn.image, CoinText(drawn.price),
            "Coin", drawn.price};
  return {SCR_PlayerProfile::Reward::OfEraser(drawn.id), drawn.image, drawn.description, drawn.id,
          1};
}

void SCR_SpinnerReward::ShowRewardImage(
    const SCR_SpinnerWheel::DailyReward& dailyReward,
    const std::vector<platform::Ref<platform::GameObject>>& objs, SCR_SpinnerWheel* wheel,
    bool isFreeRotation) {
  // Decide before granting: once the drawn eraser is owned, the same draw would come out as coins.
  const SpinPrize prize = DecidePrize(dailyReward);
  SCR_PlayerProfile::GrantReward(prize.reward);
  Show(prize, objs, wheel, isFreeRotation);
}

void SCR_SpinnerReward::ShowPendingPrize(
    const SpinPrize& prize, const std::vector<platform::Ref<platform::GameObject>>& objs,
    SCR_SpinnerWheel* wheel, bool isFreeRotation) {
  // Pays the profile's own pending record; the prize passed in feeds the display and the
  // telemetry, so it must be the one given to SpendSpin.
  SCR_PlayerProfile::PayPendingSpinPrize();
  Show(prize, objs, wheel, isFreeRotation);
}

void SCR_SpinnerReward::Show(const SpinPrize& prize,
                             const std::vector<platform::Ref<platform::GameObject>>& objs,
                             SCR_SpinnerWheel* wheel, bool isFreeRotation) {
  gameObject().SetActive(true);
  AnalyticManager::GetInstance().TrackDailySpinEvent(isFreeRotation, prize.eventName,
                                                     prize.eventAmount,
                                                     AnalyticManager::game_location_daily_spin);
  if (platform::Image* image = reward.Get()) image->SetSprite(prize.image);
  if (platform::Text* text = descriptionText.Get()) text->SetText(prize.text);
  // Both callers pay before they call Show, so the menu is refreshed after the payment.
  Menu().RefreshCoinText();
  if (prize.reward.kind == SCR_PlayerProfile::Reward::Kind::Eraser) Menu().RefreshShopItem();
  currentObjs = objs;
  currentWheel = platform::Ref<SCR_SpinnerWheel>(wheel);
}

void SCR_SpinnerReward::StartToHideReward() {
  SCR_SoundManager::Instance()->PlaySfxButtonPress();
  for (const auto& object : currentObjs)
    if (platform::GameObject* o = object.Get()) o->SetActive(false);
  gameObject().SetActive(false);
  Debug::Log("SCR_PlayerProfile.WatchAdsSpinnerAvailable " +
             std::to_string(SCR_PlayerProfile::WatchAdsSpinnerAvailable()));
  // The wheel hid itself when the disc stopped. With advertisement spins left it reopens in offer
  // mode, not free and with the watch button in place of the spin button; with none left it stays
  // closed.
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
