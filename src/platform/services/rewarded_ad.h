#pragma once
// A full-screen advertisement that grants a reward when watched to the end.

#include <memory>
#include <string>

#include "platform/services/ad_types.h"
#include "platform/services/signal.h"

namespace platform {

class AdvertisingService;

/// A rewarded advertisement for one ad unit, made by AdvertisingService::CreateRewarded. One
/// load serves one show. Events are raised on the advertising service's thread. The service
/// must outlive the advertisement.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  /// Requests an advertisement; ends with OnAdLoaded or OnAdFailedToLoad.
  void Load(const AdRequest& request);
  /// Whether an advertisement has loaded and not been shown yet.
  bool IsLoaded() const;
  /// Puts the advertisement on screen (OnAdOpening), or raises OnAdFailedToShow when it has not
  /// loaded, was shown already, another advertisement is on screen, or the simulation's show
  /// failure is drawn.
  void Show();
  /// Drops the advertisement (and takes it off screen without a close event).
  void Destroy();
  /// The ad unit.
  const std::string& UnitId() const { return unitId_; }

  /// An advertisement arrived.
  Signal<> OnAdLoaded;
  /// No advertisement arrived; the message says why.
  Signal<std::string> OnAdFailedToLoad;
  /// Show did not put the advertisement on screen; the message says why.
  Signal<std::string> OnAdFailedToShow;
  /// The player watched to the end and earned the reward.
  Signal<Reward> OnUserEarnedReward;
  /// The advertisement is going on screen.
  Signal<> OnAdOpening;
  /// The player closed it (after or without the reward).
  Signal<> OnAdClosed;

 private:
  friend class AdvertisingService;
  RewardedAd(AdvertisingService& service, std::string unitId)
      : service_(service), unitId_(std::move(unitId)) {}

  AdvertisingService& service_;
  std::string unitId_;
  // Guarded by the service's lock.
  bool loaded_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
  std::uint64_t loadGeneration_ = 0;
};

}  // namespace platform
