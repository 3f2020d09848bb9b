#pragma once
// The shop tab of the main menu: one entry per catalogue eraser (owned, for sale with its
// price, or unlocked by a rewarded advertisement) and the purchase popup that buys one for
// coins and makes it the current eraser.
//
// Press actions: the entry's button carries exactly the action of its state, set in code;
// the popup offers "ClosePopup" and "ConfirmBuyButton".

#include <string>
#include <vector>

#include "floor/eraser.h"
#include "platform/engine/component.h"
#include "platform/ui/action_event.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class SCR_EraserShopItem : public platform::Behaviour, public platform::NamedActions {
 public:
  platform::Ref<platform::GameObject> buyObj;
  platform::Ref<platform::GameObject> ownedObj;
  platform::Ref<platform::GameObject> watchAdsObj;
  platform::Ref<platform::Image> eraserImage;
  platform::Ref<platform::Text> price;
  platform::Ref<platform::Button> objButton;
  /// The card's face, and its pictures for an ordinary entry and for the eraser in use (the
  /// owned eraser that is the profile's current one). Optional: without them the face stays.
  platform::Ref<platform::Image> cardImage;
  platform::AssetHandle<platform::Sprite> normalCard;
  platform::AssetHandle<platform::Sprite> selectedCard;
  /// The price's colour while the player has the coins for it, and while they have not.
  platform::Color priceColor{0.169f, 0.129f, 0.251f, 1};      // ink
  platform::Color tooDearPriceColor{0.68f, 0.24f, 0.25f, 1};  // the red button's lip

  /// Binds the entry to a catalogue entry and applies the state the profile gives it.
  void EraserInfor(const Eraser& eraser);
  /// Press of a for-sale entry: opens the purchase popup.
  void ShowBuyConfirmation();
  /// Press of an advertisement entry: shows the shop's rewarded advertisement and unlocks the
  /// eraser when the reward is earned.
  void ShowAdsBuy();
  /// Switches the entry to the owned state.
  void BoughtItem();
  const Eraser& EraserItem() const { return eraserItem; }
  /// Whether the entry shows the eraser in use.
  bool ShowsSelected() const { return showsSelected; }

  /// Keeps the in-use face and the price's colour in step with the profile (a purchase
  /// changes the current eraser, coins come and go).
  void Update() override;
  void PressActions(platform::ActionTable& table) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void SetPressAction(void (SCR_EraserShopItem::*action)());

  Eraser eraserItem;
  platform::ActionEvent::ListenerId pressListener = 0;
  bool showsSelected = false;
  bool showsTooDear = false;
  bool pricePainted = false;
};

class SCR_BuyPopup : public platform::Behaviour, public platform::NamedActions {
 public:
  platform::Ref<platform::GameObject> priceObj;
  platform::Ref<platform::Text> priceText;
  platform::Ref<platform::Text> descriptionText;
  platform::Ref<platform::Image> eraserImage;
  platform::Ref<platform::Button> confirmButton;
  /// The confirm button's label: `confirmText`, or `shortOfCoinsText` while the player has
  /// too few coins, so the grey button says why it does nothing.
  platform::Ref<platform::Text> confirmLabel;
  std::string confirmText = "Buy";
  std::string shortOfCoinsText = "Not enough coins";
  /// Shown in the price row's place when the eraser offered is already the player's (the
  /// popup after an advertisement unlocked it); the confirm button then reads `ownedText`.
  platform::Ref<platform::GameObject> ownedObj;
  std::string ownedText = "Use it";

  /// Fills the popup for an eraser and opens it; without enough coins (for a purchase) the
  /// confirm button is not interactable.
  void PopupInfo(const Eraser& eraser, SCR_EraserShopItem* currentShopItem, bool isAdsEraser);
  /// Button sound, hides the popup; nothing is bought.
  void ClosePopup();
  /// Buys the eraser when the coins suffice (owned, current, coins taken, "currency_spent"
  /// recorded, popup hidden); the entry then shows owned either way.
  void ConfirmBuyButton();

  void PressActions(platform::ActionTable& table) override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  Eraser eraserItem;
  platform::Ref<SCR_EraserShopItem> shopItem;
};

/// The shop panel's own component; it has no behaviour.
class SCR_ShopMenu : public platform::Behaviour {
 private:
  std::vector<platform::Ref<platform::GameObject>> listOfErasers;
};
