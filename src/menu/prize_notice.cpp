/*
 * Pays the pending wheel prize through the profile first, then builds the message and shows the
 * popup, so an absent popup, text, picture or catalogue never holds back the payment.
 */
#include "menu/prize_notice.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/locale/catalogue.h"
#include "profile/player_profile.h"

bool PayLeftoverSpinPrize(const SCR_EraserInfo* catalogue, platform::GameObject* popup,
                          platform::Text* text, platform::Image* image) {
  const std::optional<SCR_PlayerProfile::PendingPrize> paid =
      SCR_PlayerProfile::PayPendingSpinPrize();
  if (!paid) return false;
  std::string said;
  if (paid->reward.kind == SCR_PlayerProfile::Reward::Kind::Coins) {
    said = "You get " + std::to_string(paid->reward.coins) + " coin";
  } else {
    // This general line stays when there is no catalogue or the prize's id is not in it; a match
    // replaces it with the eraser's description.
    said = "You get a new eraser";
    if (catalogue)
      for (const Eraser& eraser : catalogue->erasers)
        if (eraser.id == paid->reward.eraserId) {
          said = eraser.description;
          if (image) image->SetSprite(eraser.image);
        }
  }
  platform::Debug::Log("paid the wheel prize left from the last spin: " + said);
  // The log keeps the English line; the player reads theirs.
  if (text)
    text->SetText(paid->reward.kind == SCR_PlayerProfile::Reward::Kind::Coins
                      ? platform::TrCount("You get %d coin", "You get %d coin",
                                          static_cast<uint64_t>(paid->reward.coins))
                      : said);
  // Shown last, once its text and picture are in place.
  if (popup) popup->SetActive(true);
  return true;
}
