/*
 * Decides how one shop entry looks and reacts, and carries a coin purchase or an advertisement
 * reward back to it. EraserInfor must run first: it stores the eraser, shows the object for its
 * state and installs the matching press action. A press then leads either to the purchase popup or
 * to a rewarded advertisement, and both paths end in BoughtItem, which retires the press action.
 * Ownership, coins and the current eraser live in SCR_PlayerProfile, which Update polls each time
 * it runs, so a change made elsewhere reaches the entry without a notification.
 */
#include "menu/shop.h"

#include <string>

#include "ads/ad_service_script.h"
#include "ads/rewarded_request.h"
#include "menu/main_menu_manager.h"
#include "menu/sound_manager.h"
#include "platform/engine/log.h"
#include "profile/player_profile.h"
#include "telemetry/analytic_manager.h"

namespace Debug = platform::Debug;

namespace {
// An empty reference is skipped, so a layout may leave out any of the objects passed here.
void Show(const platform::Ref<platform::GameObject>& object, bool show) {
  if (platform::GameObject* o = object.Get()) o->SetActive(show);
}

// Precondition: the main menu manager exists, because the instance pointer is dereferenced
// directly.
SCR_MainMenuManager& Menu() {
  return *SCR_MainMenuManager::Instance();
}
}  // namespace

void SCR_EraserShopItem::EraserInfor(const Eraser& eraser) {
  // Kept by value, since the press actions and Update read it long after this call has returned.
  eraserItem = eraser;
  const bool owned = SCR_PlayerProfile::IsOwnedEraser(eraserItem.id);
  Debug::Log(std::string("SCR_PlayerProfile.IsOwnedEraser(eraserItem.id) ") +
             (owned ? "True" : "False"));
  // Ownership is tested before the type, so an advertisement or for-sale eraser that the player
  // already has shows as owned.
  if (owned) {
    BoughtItem();
  } else if (eraserItem.type == TypeGetEraser::ADS) {
    Show(buyObj, false);
    Show(ownedObj, false);
    Show(watchAdsObj, true);
    SetPressAction(&SCR_EraserShopItem::ShowAdsBuy);
  } else if (eraserItem.type == TypeGetEraser::BUY) {
    Show(buyObj, true);
    Show(ownedObj, false);
    Show(watchAdsObj, false);
    // Undoes the disabling done by BoughtItem, in case this entry is bound again to an eraser that
    // is for sale.
    if (platform::Button* button = objButton.Get()) button->Interactable(true);
    if (platform::Text* text = price.Get()) text->SetText(std::to_string(eraserItem.price));
    SetPressAction(&SCR_EraserShopItem::ShowBuyConfirmation);
  }
  if (platform::Image* image = eraserImage.Get()) image->SetSprite(eraserItem.image);
}

void SCR_EraserShopItem::Update() {
  // A price the player cannot pay yet reads in red until the coins are there.
  const bool tooDear = eraserItem.type == TypeGetEraser::BUY && !eraserItem.id.empty() &&
                       !SCR_PlayerProfile::IsOwnedEraser(eraserItem.id) &&
                       SCR_PlayerProfile::PlayerCoin() < eraserItem.price;
  // The colour is written only when the answer changes. showsTooDear starts as false, so without
  // pricePainted an affordable price would count as painted already and never receive priceColor.
  // For example, a price of 300 is too dear at 299 coins and affordable at 300.
  if (platform::Text* text = price.Get(); text && (tooDear != showsTooDear || !pricePainted)) {
    text->color = tooDear ? tooDearPriceColor : priceColor;
    showsTooDear = tooDear;
    pricePainted = true;
  }
  // The empty id test keeps an entry that is not bound yet from matching a profile whose current
  // eraser is empty too.
  const bool selected = !eraserItem.id.empty() && SCR_PlayerProfile::IsOwnedEraser(eraserItem.id) &&
                        SCR_PlayerProfile::CurrentEraser() == eraserItem.id;
  if (selected == showsSelected) return;
  // Recorded before the card is looked up, so ShowsSelected answers correctly for an entry that
  // has no card image.
  showsSelected = selected;
  if (platform::Image* card = cardImage.Get())
    if (normalCard && selectedCard) card->SetSprite(selected ? selectedCard : normalCard);
}

// Replaces the entry's own listener on the button; a null action leaves it with none. The old
// listener is removed first, otherwise binding the entry twice would make one press run two
// actions. An id of 0 stands for no listener, and the lambda holds a plain pointer to this entry.
void SCR_EraserShopItem::SetPressAction(void (SCR_EraserShopItem::*action)()) {
  platform::Button* button = objButton.Get();
  if (!button) return;
  if (pressListener) button->onClick.RemoveListener(pressListener);
  pressListener = 0;
  if (action) pressListener = button->onClick.AddListener([this, action] { (this->*action)(); });
}

// Changes only the display and the button, not the profile, and may be repeated without further
// effect. EraserInfor, the advertisement reward and the popup's confirm button all come through
// here.
void SCR_EraserShopItem::BoughtItem() {
  Show(buyObj, false);
  Show(ownedObj, true);
  Show(watchAdsObj, false);
  if (platform::Button* button = objButton.Get()) button->Interactable(false);
  SetPressAction(nullptr);
}

void SCR_EraserShopItem::ShowBuyConfirmation() {
  AnalyticManager::GetInstance().TrackShopItemClick(
      eraserItem.id, SCR_PlayerProfile::CurrentPlayerLevel(), AnalyticManager::game_location_shop);
  SCR_SoundManager::Instance()->PlaySfxButtonPress();
  // The entry hands itself over with the eraser so that the popup can switch it to owned later;
  // false marks a purchase for coins.
  Menu().UIShowBuyConfirmationPopup(eraserItem, this, false);
}

void SCR_EraserShopItem::ShowAdsBuy() {
  AnalyticManager::GetInstance().TrackShopItemClick(
      eraserItem.id, SCR_PlayerProfile::CurrentPlayerLevel(), AnalyticManager::game_location_shop);
  // The callbacks hold the rest of the flow: only grant changes the profile, while the others
  // drive the loading circle and the failure popups.
  const bool asked = ads::RequestRewardedAd(
      *this, &AdServiceScript::handleShopShowRewardAds, AnalyticManager::game_location_shop,
      {.showLoading = [] { Menu().ShowUICenterLoadingCircle(); },
       .grant =
           [this] {
             // The unlock comes first because PopupInfo asks the profile about ownership; in the
             // reverse order the popup would offer the eraser as not yet owned.
             SCR_PlayerProfile::UnlockEraser(eraserItem.id);
             BoughtItem();
             if (SCR_BuyPopup* popup = Menu().confirmPopup.Get())
               popup->PopupInfo(eraserItem, this, true);
             Menu().ShowNotiWhenHaveEraseByAds();
           },
       .hideLoading = [] { Menu().HideUICenterLoadingCircle(); },
       .showNoAd = [] { Menu().ShowNoAdsPopUpCenter(); },
       .showOffline = [] { Menu().ShowInternetConnectionPopup(); }});
  if (!asked) Debug::LogError("SCR_EraserShopItem: no ads manager is running");
}

void SCR_EraserShopItem::PressActions(platform::ActionTable& t) {
  t.Add("ShowBuyConfirmation", [this] { ShowBuyConfirmation(); });
  t.Add("ShowAdsBuy", [this] { ShowAdsBuy(); });
}

// The bound eraser, the listener id and the paint flags are left out, being run-time state that
// EraserInfor and Update rebuild.
void SCR_EraserShopItem::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("buyObj", buyObj);
  v.Field("ownedObj", ownedObj);
  v.Field("watchAdsObj", watchAdsObj);
  v.Field("eraserImage", eraserImage);
  v.Field("price", price);
  v.Field("objButton", objButton);
  v.Field("cardImage", cardImage);
  v.Field("normalCard", normalCard);
  v.Field("selectedCard", selectedCard);
  v.Field("priceColor", priceColor);
  v.Field("tooDearPriceColor", tooDearPriceColor);
}

// ---- purchase popup -----------------------------------------------------------------------

void SCR_BuyPopup::PopupInfo(const Eraser& eraser, SCR_EraserShopItem* currentShopItem,
                             bool isAdsEraser) {
  // ConfirmBuyButton looks the entry up again through this reference and skips it when it is
  // empty.
  shopItem = platform::Ref<SCR_EraserShopItem>(currentShopItem);
  platform::Button* confirm = confirmButton.Get();
  // The popup is reused, and its last opening may have left the button disabled for lack of coins.
  if (confirm) confirm->Interactable(true);
  eraserItem = eraser;
  SCR_SoundManager::Instance()->PlaySfxButtonPress();
  if (platform::Text* text = descriptionText.Get()) text->SetText(eraser.description);
  if (platform::Image* image = eraserImage.Get()) image->SetSprite(eraser.image);
  gameObject().SetActive(true);
  if (isAdsEraser) {
    Show(priceObj, false);
  } else {
    Show(priceObj, true);
    if (platform::Text* text = priceText.Get()) text->SetText(std::to_string(eraser.price));
  }
  // An eraser already the player's (an advertisement just unlocked it) is not offered for sale.
  const bool owned = SCR_PlayerProfile::IsOwnedEraser(eraser.id);
  Show(ownedObj, owned);
  // Has to follow the branch above, which may just have shown the price row.
  if (owned) Show(priceObj, false);
  // With 250 coins a price of 300 disables the button; with 300 coins it stays enabled. An
  // advertisement eraser is not measured against the coins.
  const bool shortOfCoins = SCR_PlayerProfile::PlayerCoin() < eraser.price && !isAdsEraser;
  if (shortOfCoins && confirm) confirm->Interactable(false);
  if (platform::Text* label = confirmLabel.Get())
    label->SetText(owned ? ownedText : shortOfCoins ? shortOfCoinsText : confirmText);
}

void SCR_BuyPopup::ClosePopup() {
  SCR_SoundManager::Instance()->PlaySfxButtonPress();
  gameObject().SetActive(false);
}

void SCR_BuyPopup::ConfirmBuyButton() {
  // The price, the eraser owned and made current: one transaction in the profile.
  if (SCR_PlayerProfile::BuyEraser(eraserItem)) {
    SCR_SoundManager::Instance()->PlaySfxButtonPress();
    Menu().RefreshCoinText();
    // The balance is read after the purchase, so the event carries what is left: 500 coins less a
    // price of 300 reports 200.
    AnalyticManager::GetInstance().TrackCurrencySpentEvent(eraserItem.id, 1, eraserItem.price,
                                                           SCR_PlayerProfile::PlayerCoin(),
                                                           AnalyticManager::game_location_shop);
    gameObject().SetActive(false);
  }
  if (SCR_EraserShopItem* item = shopItem.Get()) item->BoughtItem();
}

void SCR_BuyPopup::PressActions(platform::ActionTable& t) {
  t.Add("ClosePopup", [this] { ClosePopup(); });
  t.Add("ConfirmBuyButton", [this] { ConfirmBuyButton(); });
}

void SCR_BuyPopup::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("priceObj", priceObj);
  v.Field("priceText", priceText);
  v.Field("descriptionText", descriptionText);
  v.Field("eraserImage", eraserImage);
  v.Field("confirmButton", confirmButton);
  v.Field("confirmLabel", confirmLabel);
  v.Field("ownedObj", ownedObj);
  v.Field("ownedText", ownedText);
  v.Field("confirmText", confirmText);
  v.Field("shortOfCoinsText", shortOfCoinsText);
}
