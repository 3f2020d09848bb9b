#pragma once
// "ads-demo" (content/scenes/ads-demo.json): a scene that shows a banner and a rewarded
// advertisement as soon as they load, so the overlay can be looked at, and acted on by a
// headless run's scripted taps.

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/services/banner_view.h"
#include "platform/services/rewarded_ad.h"

namespace ads {

/// Loads a banner and a rewarded advertisement of the configured units and shows both; logs
/// what the advertisements report ("ads-demo: reward earned: Reward 1", "ads-demo: closed").
class AdDemo : public platform::Behaviour {
 public:
  /// Creates and loads the advertisements.
  void Start() override;
  /// Destroys the advertisements, so no late event finds the demo gone.
  void OnDestroy() override;

 private:
  std::shared_ptr<platform::BannerView> banner_;
  std::shared_ptr<platform::RewardedAd> rewarded_;
};

}  // namespace ads
