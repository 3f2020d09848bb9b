#pragma once
// One rewarded advertisement as a screen asks for it (the hint, the shop's advertisement
// erasers, the wheel's extra spins): the connectivity probe first; offline, the screen's
// no-connection popup; online, the screen's loading circle and a request on one placement with
// three outcomes: watched to the end (grant the reward), closed (hide the circle), and no
// advertisement in time (hide the circle, show the no-advertisement popup). The ads manager
// logs and reports each outcome.
//
// The ads manager outlives every screen, so an outcome may arrive after the screen is gone:
// each step runs only while the screen's component that asked is alive.

#include <functional>
#include <string>

#include "ads/ad_service_script.h"
#include "platform/engine/component.h"

namespace ads {

/// What a screen does around one rewarded advertisement. Any step may be empty.
struct RewardedSteps {
  /// Online, just before the request: the loading circle (and whatever goes with it).
  std::function<void()> showLoading;
  /// The advertisement was watched to its end.
  std::function<void()> grant;
  /// The request is over, closed or failed: the loading circle goes.
  std::function<void()> hideLoading;
  /// No advertisement came in time (after `hideLoading`).
  std::function<void()> showNoAd;
  /// The probe failed: the no-connection popup.
  std::function<void()> showOffline;
};

/// The ads manager's request on one placement, e.g. `&AdServiceScript::handleShopShowRewardAds`.
using RewardedPlacement = void (AdServiceScript::*)(AdServiceScript::Action,
                                                    AdServiceScript::Action,
                                                    AdServiceScript::Action, const std::string&);

/// Starts the probe as a routine of `owner`, then the request on `placement` for the game
/// location `location`. Returns false, doing nothing, when no ads manager is running.
[[nodiscard]] bool RequestRewardedAd(platform::Behaviour& owner, RewardedPlacement placement,
                                     const std::string& location, RewardedSteps steps);

}  // namespace ads
