/*
 * Turns each request for a rewarded advertisement into a fresh load, a show and a run of reports
 * and callbacks. handleLoadAds stores the request's state, and CreateRewardedAd connects the
 * handlers and starts the load. The events come back through the main-thread queue to the Handle
 * methods, which report to the tracker, show the advertisement or run a stored callback. Those
 * methods read the location, the callbacks and m_rewardedAd as they stand when they run, so an
 * event from an earlier advertisement meets the latest request's state.
 */
#include "ads/rewarded_ad_script.h"

#include "ads/ad_events.h"
#include "floor/game_services.h"
#include "platform/engine/log.h"
#include "telemetry/analytic_manager.h"

namespace Assets::Scripts::Online::Ads {

using platform::Debug::Log;

RewardedAdScript::RewardedAdScript(std::string adUnitId) : adUnitId(std::move(adUnitId)) {
  AnalyticManager::GetInstance();
}

RewardedAdScript::~RewardedAdScript() {
  if (m_rewardedAd) m_rewardedAd->Destroy();
}

void RewardedAdScript::handleLoadAds(Action rewardCallback, Action closeCallback,
                                     std::string gameLocation) {
  // Must be set before CreateRewardedAd, which copies it into the show-failure handler; set
  // afterwards, that handler would report the previous request's location.
  gamelocation = std::move(gameLocation);
  rewardAdsRewardedCallback = std::move(rewardCallback);
  rewardAdsCloseCallback = std::move(closeCallback);
  CreateRewardedAd();
}

void RewardedAdScript::CreateRewardedAd() {
  const auto service = GameServices::Advertising();
  const auto ad = ads::HoldingItsService(service, service->CreateRewarded(adUnitId));
  m_rewardedAd = ad;
  // The service raises these on its own thread. Each handler holds the placement and the
  // advertisement weakly and hands the work to the main thread, except the show failure, which
  // touches only the tracker and carries this request's location with it.
  const std::weak_ptr<RewardedAdScript> self = weak_from_this();
  // Weak because the handlers are stored in the advertisement's own signals: a strong handle there
  // would make it keep itself alive.
  const std::weak_ptr<platform::RewardedAd> source = ad;
  // Assigning over the connections ends the earlier advertisement's, which its replacement
  // drops anyway.
  loadedConnection_ = ad->OnAdLoaded.Connect([self, source] {
    ads::OnMainThread([self, source] {
      if (auto placement = self.lock()) placement->HandleRewardedAdLoaded(source.lock());
    });
  });
  failedToLoadConnection_ =
      ad->OnAdFailedToLoad.Connect([self, source](const std::string& message) {
        ads::OnMainThread([self, source, message] {
          if (auto placement = self.lock())
            placement->HandleRewardedAdFailedToLoad(source.lock(), message);
        });
      });
  // Copies the two labels and the location, so the service's thread reads no member that the main
  // thread may be replacing or destroying.
  ad->OnAdFailedToShow.Subscribe([type = admob_type_reward_video, sourceText = admob,
                                  location = gamelocation](const std::string& message) {
    AnalyticManager::GetInstance().TrackAdsShowFailed(sourceText, type, message, ads::NowText(),
                                                      location);
  });
  // Only the type is copied out, since the `reward` reference may be gone by the time the queued
  // work runs.
  ad->OnUserEarnedReward.Subscribe([self](const platform::Reward& reward) {
    ads::OnMainThread([self, type = reward.type] {
      if (auto placement = self.lock()) placement->HandleUserEarnedReward(type);
    });
  });
  ad->OnAdOpening.Subscribe([] {});
  ad->OnAdClosed.Subscribe([self] {
    ads::OnMainThread([self] {
      if (auto placement = self.lock()) placement->HandleRewardedAdClosed();
    });
  });
  // Comes last, so every handler is connected before the load can raise an event.
  ad->Load({});
}

// AcceptsLoadOutcome reads loadedConnection_ as the mark for both outcomes, so the two connections
// are reset together.
void RewardedAdScript::removeDelegateCallback() {
  loadedConnection_.Reset();
  failedToLoadConnection_.Reset();
}

bool RewardedAdScript::AcceptsLoadOutcome(
    const std::shared_ptr<platform::RewardedAd>& source) const {
  // A null `source` means the advertisement is already gone. With A requested and then B, an
  // outcome of A passes without a look at the connection, while one of B passes only as long as
  // B's loaded handler is connected.
  return source && (source != m_rewardedAd || loadedConnection_.Connected());
}

void RewardedAdScript::HandleRewardedAdLoaded(const std::shared_ptr<platform::RewardedAd>& source) {
  if (!AcceptsLoadOutcome(source)) return;
  Log("HandleRewardedAdLoaded RewardedAd");
  AnalyticManager::GetInstance().TrackAdsLoaded(admob, admob_type_reward_video, ads::NowText(),
                                                gamelocation);
  // The placement's current advertisement: a request made since replaced the one that loaded.
  m_rewardedAd->Show();
  AnalyticManager::GetInstance().TrackAdsShow(admob, admob_type_reward_video, ads::NowText(),
                                              gamelocation);
}

// Reports to the tracker only; both stored callbacks stay in place until an event runs them or the
// next request replaces them.
void RewardedAdScript::HandleRewardedAdFailedToLoad(
    const std::shared_ptr<platform::RewardedAd>& source, const std::string& message) {
  if (!AcceptsLoadOutcome(source)) return;
  AnalyticManager::GetInstance().TrackAdsLoadedFailed(admob, admob_type_reward_video, message,
                                                      ads::NowText(), gamelocation);
}

void RewardedAdScript::HandleUserEarnedReward(const std::string& rewardType) {
  AnalyticManager::GetInstance().TrackAdsEarnReward(admob, admob_type_reward_video, ads::NowText(),
                                                    rewardType, gamelocation);
  // The callback is taken out before it runs, so a second reward event finds it empty. It may also
  // call handleLoadAds itself: the callback stored by that new request is then not wiped on
  // return.
  if (Action callback = std::exchange(rewardAdsRewardedCallback, nullptr)) callback();
}

void RewardedAdScript::HandleRewardedAdClosed() {
  AnalyticManager::GetInstance().TrackAdsClose(admob, admob_type_reward_video, ads::NowText(), "");
  // Taken out before the call for the same reason as the reward callback. It runs whether or not a
  // reward was earned.
  if (Action callback = std::exchange(rewardAdsCloseCallback, nullptr)) callback();
}

}  // namespace Assets::Scripts::Online::Ads
