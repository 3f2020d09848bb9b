#pragma once
// The flag that asks the main menu to open its shop: raised by the game screen's shop link
// before it loads the menu, lowered by the menu once the shop is open. Survives scene changes;
// a later one is destroyed at its creation.

#include "floor/singleton.h"

/// The redirect flag holder.
class SCR_RedirectManager : public SingletonDontDestroy<SCR_RedirectManager> {
 public:
  /// Whether the menu should open its shop; false at construction.
  bool redirectToShop = false;

  /// Raises or lowers the flag.
  void SetRedirectToShop(bool isRedirect) { redirectToShop = isRedirect; }
  /// The flag.
  bool GetRedirectShop() const { return redirectToShop; }
};
