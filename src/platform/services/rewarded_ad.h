#pragma once
// A full-screen advertisement that grants a reward when watched to the end.

#include <string>

#include "platform/services/full_screen_ad.h"

namespace platform {

/// A rewarded advertisement for one ad unit, made by AdvertisingService::CreateRewarded. One
/// load serves one show. OnAdClosed comes after or without the reward.
class RewardedAd : public FullScreenAd {
 public:
  /// Puts the advertisement on screen (OnAdOpening), or raises OnAdFailedToShow when it has not
  /// loaded, was shown already, another advertisement is on screen, or the simulation's show
  /// failure is drawn.
  void Show();

  /// Show did not put the advertisement on screen; the message says why.
  Signal<std::string> OnAdFailedToShow;
  /// The player watched to the end and earned the reward.
  Signal<Reward> OnUserEarnedReward;

 private:
  friend class AdvertisingService;
  RewardedAd(AdvertisingService& service, std::string unitId)
      : FullScreenAd(service, std::move(unitId), AdFormat::Rewarded) {}
};

}  // namespace platform
