#pragma once
// What the two full-screen advertisements share: one ad unit, one load serving one show, the
// load and on-screen events. InterstitialAd and RewardedAd add their own events.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/ad_types.h"
#include "platform/services/signal.h"

namespace platform {

class AdvertisingService;

/// The kind of a full-screen advertisement.
enum class AdFormat { Interstitial, Rewarded };

/// A full-screen advertisement for one ad unit, made by the AdvertisingService. Events are
/// raised on the advertising service's thread. The service must outlive the advertisement.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  /// Requests an advertisement; ends with OnAdLoaded or OnAdFailedToLoad.
  void Load(const AdRequest& request);
  /// Whether an advertisement has loaded and not been shown yet.
  bool IsLoaded() const;
  /// Drops the advertisement (and takes it off screen without a close event).
  void Destroy();
  /// The ad unit.
  const std::string& UnitId() const { return unitId_; }
  /// Interstitial or rewarded.
  AdFormat Format() const { return format_; }

  /// An advertisement arrived.
  Signal<> OnAdLoaded;
  /// No advertisement arrived; the message says why.
  Signal<std::string> OnAdFailedToLoad;
  /// The advertisement is going on screen.
  Signal<> OnAdOpening;
  /// The player closed it.
  Signal<> OnAdClosed;

 protected:
  FullScreenAd(AdvertisingService& service, std::string unitId, AdFormat format)
      : service_(service), unitId_(std::move(unitId)), format_(format) {}

  AdvertisingService& service_;

 private:
  friend class AdvertisingService;
  const std::string unitId_;
  const AdFormat format_;
  // Guarded by the service's lock.
  bool loaded_ = false;
  bool shown_ = false;  // shown since the last load
  bool destroyed_ = false;
  std::uint64_t loadGeneration_ = 0;
};

}  // namespace platform
