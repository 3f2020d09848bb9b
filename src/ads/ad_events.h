#pragma once
// What the ads manager and its rewarded placements share: the "time" text of their analytics
// events, and the hand-over of an advertisement event to the main thread.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/services/advertising_service.h"

namespace ads {

/// The current local date and time as the "time" value of an advertising event.
std::string NowText();

/// Runs `action` on the main thread, after the work handed over before it (the main-thread
/// queue of the installed services). Safe from any thread.
void OnMainThread(std::function<void()> action);

/// The advertisement, held together with the service that made it: an advertisement needs its
/// service for every call, and the installed services may be replaced or gone (a test's scope,
/// the end of a run) before the manager that holds the advertisement is destroyed. The
/// advertisement is released first, then the service.
template <class Ad>
std::shared_ptr<Ad> HoldingItsService(std::shared_ptr<platform::AdvertisingService> service,
                                      std::shared_ptr<Ad> ad) {
  Ad* raw = ad.get();
  auto both = std::make_shared<
      std::pair<std::shared_ptr<platform::AdvertisingService>, std::shared_ptr<Ad>>>(
      std::move(service), std::move(ad));
  return std::shared_ptr<Ad>(std::move(both), raw);
}

}  // namespace ads
