#pragma once
// One rewarded-advertisement placement: bound to one ad unit, it loads a fresh rewarded
// advertisement on every request and shows it as soon as it has loaded. Each stage goes to the
// analytics tracker; the two outcomes a caller cares about (the reward was earned, the
// advertisement closed) go to the caller's callbacks, on the main thread.

#include <functional>
#include <memory>
#include <string>

#include "platform/services/rewarded_ad.h"
#include "platform/services/signal.h"

namespace Assets::Scripts::Online::Ads {

/// A rewarded placement, owned by the ads manager (a plain object: no scene object, no engine
/// callbacks). Make it with std::make_shared: its advertisements' events reach it through a
/// weak reference, so a placement destroyed meanwhile is no fault. Main thread only, except
/// where a handler says otherwise.
class RewardedAdScript : public std::enable_shared_from_this<RewardedAdScript> {
 public:
  /// A parameterless callback; may be empty.
  using Action = std::function<void()>;

  /// A placement for `adUnitId`; loads nothing. Makes sure the analytics tracker exists, since
  /// the show-failure handler reaches it from the service's thread.
  explicit RewardedAdScript(std::string adUnitId);
  /// Destroys the current advertisement, so none of its events is raised any more.
  ~RewardedAdScript();
  RewardedAdScript(const RewardedAdScript&) = delete;
  RewardedAdScript& operator=(const RewardedAdScript&) = delete;

  /// One request: stores the location and both callbacks (replacing an earlier request's), then
  /// creates and loads a new advertisement. The outcome arrives later through the callbacks.
  void handleLoadAds(Action rewardCallback, Action closeCallback, std::string gameLocation);
  /// Creates a new advertisement for the unit, subscribes to its six events (loaded, failed to
  /// load, failed to show, earned reward, opening, closed) and loads it. An earlier request's
  /// advertisement is left as it is.
  void CreateRewardedAd();
  /// Disconnects the loaded and failed-to-load handlers of the current advertisement, so a
  /// late load is neither shown nor reported; its other events are still handled.
  void removeDelegateCallback();

  /// "admob", the "source" of every event reported.
  const std::string admob = "admob";
  /// "RewardVideo", the "ads_type" of every event reported.
  const std::string admob_type_reward_video = "RewardVideo";
  /// The ad unit this placement serves.
  std::string adUnitId;
  /// The advertisement of the current request; empty before the first.
  std::shared_ptr<platform::RewardedAd> m_rewardedAd;
  /// The game location of the current request; empty before the first.
  std::string gamelocation;
  /// Run once when the player earns the reward.
  Action rewardAdsRewardedCallback;
  /// Run once when the advertisement closes.
  Action rewardAdsCloseCallback;

 private:
  // Main thread, handed over through the main-thread queue. `source` is the advertisement
  // that raised the event.
  void HandleRewardedAdLoaded(const std::shared_ptr<platform::RewardedAd>& source);
  void HandleRewardedAdFailedToLoad(const std::shared_ptr<platform::RewardedAd>& source,
                                    const std::string& message);
  void HandleUserEarnedReward(const std::string& rewardType);
  void HandleRewardedAdClosed();
  // Whether a load outcome of `source` still counts: not after removeDelegateCallback took the
  // current advertisement's load handlers away (an outcome already on its way to the main
  // thread when that happened is dropped too).
  bool AcceptsLoadOutcome(const std::shared_ptr<platform::RewardedAd>& source) const;

  // The current advertisement's load handlers.
  platform::Connection loadedConnection_;
  platform::Connection failedToLoadConnection_;
};

}  // namespace Assets::Scripts::Online::Ads
