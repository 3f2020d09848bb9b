#pragma once
// A full-screen advertisement shown between levels.

#include <string>

#include "platform/services/full_screen_ad.h"

namespace platform {

/// An interstitial for one ad unit, made by AdvertisingService::CreateInterstitial. One load
/// serves one show; after it closes it may be loaded again.
class InterstitialAd : public FullScreenAd {
 public:
  /// Puts the loaded advertisement on screen (OnAdOpening); logs a warning and does nothing
  /// when none has loaded or another advertisement is on screen.
  void Show();

  /// The player tapped it and is leaving the game for the advertiser's page.
  Signal<> OnAdLeavingApplication;

 private:
  friend class AdvertisingService;
  InterstitialAd(AdvertisingService& service, std::string unitId)
      : FullScreenAd(service, std::move(unitId), AdFormat::Interstitial) {}
};

}  // namespace platform
