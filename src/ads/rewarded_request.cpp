#include "ads/rewarded_request.h"

#include <utility>

namespace ads {

namespace {

using Action = std::function<void()>;

// `step` made to run only while `owner` is alive.
Action WhileAlive(const platform::Ref<platform::Behaviour>& owner, Action step) {
  return [owner, step = std::move(step)] {
    if (owner && step) step();
  };
}

// Both steps, in order, while `owner` is alive.
Action WhileAlive(const platform::Ref<platform::Behaviour>& owner, Action first, Action second) {
  return [owner, first = std::move(first), second = std::move(second)] {
    if (!owner) return;
    if (first) first();
    if (owner && second) second();
  };
}

}  // namespace

bool RequestRewardedAd(platform::Behaviour& owner, RewardedPlacement placement,
                       const std::string& location, RewardedSteps steps) {
  AdServiceScript* ads = AdServiceScript::instance.Get();
  if (!ads) return false;
  const platform::Ref<platform::Behaviour> self(&owner);
  Action online = [self, placement, location, showLoading = std::move(steps.showLoading),
                   grant = WhileAlive(self, std::move(steps.grant)),
                   closed = WhileAlive(self, steps.hideLoading),
                   failed = WhileAlive(self, steps.hideLoading, std::move(steps.showNoAd))] {
    // The manager may have gone while the probe ran: then there is nothing to ask.
    AdServiceScript* live = AdServiceScript::instance.Get();
    if (!self || !live) return;
    if (showLoading) showLoading();
    (live->*placement)(grant, closed, failed, location);
  };
  owner.StartRoutine(ads->checkInternetConnection(std::move(online),
                                                  WhileAlive(self, std::move(steps.showOffline))));
  return true;
}

}  // namespace ads
