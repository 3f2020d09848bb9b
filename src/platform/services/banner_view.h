#pragma once
// A banner advertisement of the simulation.

#include <memory>
#include <string>

#include "platform/services/ad_types.h"
#include "platform/services/signal.h"

namespace platform {

class AdvertisingService;

/// A banner for one ad unit, made by AdvertisingService::CreateBanner. Hidden until shown.
/// Its events are raised on the advertising service's thread, never the main thread.
/// The service must outlive the banner.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  /// Requests a banner; ends with OnAdLoaded or OnAdFailedToLoad.
  void Load(const AdRequest& request);
  /// Makes a loaded banner visible (a banner that has not loaded shows when it does).
  void Show();
  /// Hides the banner; it stays loaded.
  void Hide();
  /// Removes the banner for good; its pending events are dropped.
  void Destroy();

  /// The ad unit.
  const std::string& UnitId() const { return unitId_; }
  /// The size given at creation.
  const AdSize& Size() const { return size_; }
  /// The position given at creation.
  AdPosition Position() const { return position_; }
  /// Whether a banner has loaded.
  bool IsLoaded() const;
  /// Whether the banner is on screen (loaded, shown, not hidden, not destroyed).
  bool IsVisible() const;

  /// A banner arrived.
  Signal<> OnAdLoaded;
  /// No banner arrived; the message says why.
  Signal<std::string> OnAdFailedToLoad;
  /// The player tapped the banner and its landing page opened.
  Signal<> OnAdOpened;
  /// The player came back from the landing page.
  Signal<> OnAdClosed;

 private:
  friend class AdvertisingService;
  BannerView(AdvertisingService& service, std::string unitId, AdSize size, AdPosition position)
      : service_(service), unitId_(std::move(unitId)), size_(size), position_(position) {}

  AdvertisingService& service_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  // Guarded by the service's lock.
  bool loaded_ = false;
  bool wantShown_ = false;
  bool destroyed_ = false;
  std::uint64_t loadGeneration_ = 0;
};

}  // namespace platform
