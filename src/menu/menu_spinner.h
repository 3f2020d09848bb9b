#pragma once
// What the main menu needs of the daily reward wheel, which sits a floor above the menu: the
// menu opens or hides the wheel at start-up and greys its spin button while a wheel
// advertisement loads. The wheel (wheel/, SCR_SpinnerWheel) implements it and is referenced by
// the menu's `spinner` field in the scene data.

#include "platform/engine/component.h"
#include "platform/ui/button.h"

/// The daily reward wheel as the menu sees it.
class MenuSpinner : public platform::Behaviour {
 public:
  /// Shows the wheel ready for a spin (isSuggestWatchAds false) or with the offer to watch an
  /// advertisement for another spin (true); isFree marks the daily free spin.
  virtual void PrepareSpinner(bool isFree, bool isSuggestWatchAds) = 0;
  /// Hides the wheel.
  virtual void HideSpinner() = 0;
  /// The spin button (null when the layout has none).
  virtual platform::Button* SpinButton() const = 0;
};
