#pragma once
// A full-screen advertisement shown between levels.

#include <memory>
#include <string>

#include "platform/services/ad_types.h"
#include "platform/services/signal.h"

namespace platform {

class AdvertisingService;

/// An interstitial for one ad unit, made by AdvertisingService::CreateInterstitial. One load
/// serves one show; after it closes it may be loaded again. Events are raised on the
/// advertising service's thread. The service must outlive the advertisement.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  /// Requests an advertisement; ends with OnAdLoaded or OnAdFailedToLoad.
  void Load(const AdRequest& request);
  /// Whether an advertisement has loaded and not been shown yet.
  bool IsLoaded() const;
  /// Puts the loaded advertisement on screen (OnAdOpening); logs a warning and does nothing
  /// when none has loaded or another advertisement is on screen.
  void Show();
  /// Drops the advertisement (and takes it off screen without a close event).
  void Destroy();
  /// The ad unit.
  const std::string& UnitId() const { return unitId_; }

  /// An advertisement arrived.
  Signal<> OnAdLoaded;
  /// No advertisement arrived; the message says why.
  Signal<std::string> OnAdFailedToLoad;
  /// The advertisement is going on screen.
  Signal<> OnAdOpening;
  /// The player closed it.
  Signal<> OnAdClosed;
  /// The player tapped it and is leaving the game for the advertiser's page.
  Signal<> OnAdLeavingApplication;

 private:
  friend class AdvertisingService;
  InterstitialAd(AdvertisingService& service, std::string unitId)
      : service_(service), unitId_(std::move(unitId)) {}

  AdvertisingService& service_;
  std::string unitId_;
  // Guarded by the service's lock.
  bool loaded_ = false;
  bool destroyed_ = false;
  std::uint64_t loadGeneration_ = 0;
};

}  // namespace platform
