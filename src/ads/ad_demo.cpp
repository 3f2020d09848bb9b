/*
 * Requests a banner and a rewarded advertisement when the component starts and reports their
 * events to the log. Start subscribes its handlers before it calls Load, so an early event still
 * finds its listener. The banner is shown straight after its Load call, the rewarded one from its
 * loaded event.
 */
#include "ads/ad_demo.h"

#include <cstdio>
#include <string>

#include "ads/ad_events.h"
#include "floor/game_services.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"

namespace ads {

namespace {

// The advertisements' events come on the service thread: everything they do is handed to the
// main thread (OnMainThread), and holds the advertisement weakly so a demo torn down meanwhile
// is no fault.
void Note(const std::string& what) {
  OnMainThread([what] { platform::Debug::Log("ads-demo: " + what); });
}

}  // namespace

void AdDemo::Start() {
  auto service = GameServices::Advertising();
  auto configuration = GameServices::Configuration();

  banner_ = HoldingItsService(
      service, service->CreateBanner(configuration->bannerUnitId,
                                     platform::AdSize::FullWidthAdaptive(
                                         platform::Screen::Width(), platform::Screen::Height()),
                                     platform::AdPosition::Bottom));
  banner_->OnAdFailedToLoad.Subscribe(
      [](const std::string& message) { Note("banner failed to load: " + message); });
  banner_->Load({});
  banner_->Show();

  rewarded_ =
      HoldingItsService(service, service->CreateRewarded(configuration->hintRewardedUnitId));
  std::weak_ptr<platform::RewardedAd> weak = rewarded_;
  rewarded_->OnAdLoaded.Subscribe([weak] {
    // The weak pointer is locked only when the queued action runs, so an advertisement released by
    // OnDestroy in between is skipped.
    OnMainThread([weak] {
      if (auto ad = weak.lock()) ad->Show();
    });
  });
  rewarded_->OnAdFailedToLoad.Subscribe(
      [](const std::string& message) { Note("rewarded failed to load: " + message); });
  rewarded_->OnAdFailedToShow.Subscribe(
      [](const std::string& message) { Note("rewarded failed to show: " + message); });
  rewarded_->OnAdOpening.Subscribe([] { Note("opening"); });
  rewarded_->OnUserEarnedReward.Subscribe([](const platform::Reward& reward) {
    char amount[32];
    // %g drops trailing zeros, so an amount of 1.0 is logged as 1.
    std::snprintf(amount, sizeof amount, "%g", reward.amount);
    Note("reward earned: " + reward.type + " " + amount);
  });
  rewarded_->OnAdClosed.Subscribe([] { Note("closed"); });
  rewarded_->Load({});
}

void AdDemo::OnDestroy() {
  // A pointer is still null if Start never got as far as creating it. Destroy comes before reset,
  // which drops only this object's reference.
  if (banner_) banner_->Destroy();
  if (rewarded_) rewarded_->Destroy();
  banner_.reset();
  rewarded_.reset();
}

}  // namespace ads
