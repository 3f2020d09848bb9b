#include "ads/ad_service_script.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/ad_events.h"
#include "floor/game_services.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/services/ad_types.h"
#include "profile/player_profile.h"
#include "telemetry/analytic_manager.h"

using platform::Debug::Log;

namespace {

// The settings-store key of the pacing interval, and its default.
constexpr const char* kLimitTimeshowInterKey = "limitTimeshowInter";
constexpr float kDefaultLimitTimeshowInter = 19;

AnalyticManager& Tracker() {
  return AnalyticManager::GetInstance();
}

void Run(const std::function<void()>& action) {
  if (action) action();
}

// Runs a stored callback once: the field is cleared before the callback runs, so a callback
// that starts a new request keeps the new one's.
void RunAndClear(std::function<void()>& field) {
  if (std::function<void()> action = std::exchange(field, nullptr)) action();
}

// The pacing interval from the store; a value that is no usable number of seconds is named in
// the log and the default used (a stored NaN would otherwise stop interstitials for good).
float ReadLimitTimeshowInter() {
  const float stored =
      GameServices::Settings()->GetFloat(kLimitTimeshowInterKey, kDefaultLimitTimeshowInter);
  if (std::isfinite(stored) && stored >= 0) return stored;
  platform::Debug::LogError(std::string("AdServiceScript: \"") + kLimitTimeshowInterKey +
                            "\" holds " + std::to_string(stored) +
                            ", not a number of seconds; using " +
                            std::to_string(static_cast<int>(kDefaultLimitTimeshowInter)));
  return kDefaultLimitTimeshowInter;
}

// The start-up probe's pause before it asks again, doubled after each failure up to the
// longest; seconds of frame time.
constexpr float kFirstStartUpRetrySeconds = 2;
constexpr float kLongestStartUpRetrySeconds = 60;

// The probe itself: a free routine, so a manager destroyed meanwhile leaves it nothing to read.
platform::Routine ProbeConnection(std::shared_ptr<platform::WebRequestOperation> request,
                                  std::function<void()> action, std::function<void()> actionFalse) {
  while (!request->IsDone())
    co_await platform::NextFrame();
  if (request->Error().empty())
    Run(action);
  else
    Run(actionFalse);
}

// A probe answered without a request: by the advertising simulation when no address is
// configured (it is always there, so always online), or offline when the configuration says so.
// It answers in the next frame, as the quickest request would, so no caller is called back
// before it has finished starting the probe.
platform::Routine AnswerProbe(bool online, std::function<void()> action,
                              std::function<void()> actionFalse) {
  co_await platform::NextFrame();
  Run(online ? action : actionFalse);
}

}  // namespace

template <typename Handler>
auto AdServiceScript::Deliver(Handler handler) {
  // Copying the reference on the service thread only copies its life token; it is read on the
  // main thread, where the manager may have been destroyed meanwhile.
  platform::Ref<AdServiceScript> self = this;
  return [self, handler](const auto&... args) {
    ads::OnMainThread([self, handler, args...] {
      if (AdServiceScript* manager = self.Get()) (manager->*handler)(args...);
    });
  };
}

AdServiceScript::AdServiceScript() {
  const auto configuration = GameServices::Configuration();
  adBannerId = configuration->bannerUnitId;
  adInterId = configuration->interstitialUnitId;
  adHintRewardId = configuration->hintRewardedUnitId;
  adDailySpinRewardId = configuration->dailySpinRewardedUnitId;
  adShopRewardId = configuration->shopRewardedUnitId;
}

AdServiceScript::~AdServiceScript() = default;

void AdServiceScript::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("removeAds", removeAds);
  v.Field("limitTimeshowInter", limitTimeshowInter);
  v.Field("timeOutLoadingAds", timeOutLoadingAds);
}

// ---- life ------------------------------------------------------------------------------------

void AdServiceScript::Awake() {
  Log("Awake");
  if (AdServiceScript* existing = instance.Get(); existing && existing != this) {
    // A scene holding the manager was loaded again: one manager per run.
    Log("AdServiceScript: a manager is registered already; this copy removes itself");
    platform::Destroy(&gameObject());
    return;
  }
  if (!instance) {
    Log("Awake 22222222222222 ");
    instance = this;
    limitTimeshowInter = ReadLimitTimeshowInter();
  }
  platform::DontDestroyOnLoad(&gameObject());
}

void AdServiceScript::Start() {
  const auto service = GameServices::Advertising();
  platform::RequestConfiguration requestConfiguration;
  requestConfiguration.testDeviceIds.push_back(platform::kSimulatorDeviceId);
  for (const std::string& id : GameServices::Configuration()->testDeviceIds)
    requestConfiguration.testDeviceIds.push_back(id);
  service->SetRequestConfiguration(std::move(requestConfiguration));

  StartRoutine(ConnectAtStartUp());
}

platform::Routine AdServiceScript::ConnectAtStartUp() {
  // Started offline, the manager asks again and again, pausing longer each time, so the
  // service starts (and the rewarded placements come) once the network returns.
  float pause = kFirstStartUpRetrySeconds;
  for (;;) {
    bool online = false;
    platform::Routine probe = checkInternetConnection([&online] { online = true; }, nullptr);
    co_await std::move(probe);
    if (online) break;
    if (pause == kFirstStartUpRetrySeconds)
      Log("AdServiceScript: offline at start-up; the advertising service starts once a probe "
          "succeeds");
    co_await platform::WaitForSeconds(pause);
    pause = std::min(pause * 2, kLongestStartUpRetrySeconds);
  }
  GameServices::Advertising()->Initialize(
      [deliver = Deliver(&AdServiceScript::HandleInitializationComplete)](
          const platform::InitializationStatus& status) { deliver(status.text); });
}

void AdServiceScript::HandleInitializationComplete(const std::string& statusText) {
  Log("Initialization complete :" + statusText);
  RequestAds();
}

void AdServiceScript::OnDestroy() {
  if (bannerView) bannerView->Destroy();
  if (interstitialAd) interstitialAd->Destroy();
  bannerView.reset();
  interstitialAd.reset();
  hintRewardAds.reset();
  dailySpinRewardAds.reset();
  shopRewardAds.reset();
}

void AdServiceScript::Update() {
  const float dt = platform::Time::DeltaTime();
  if (isRewardAdsLoading) {
    // The time counted in earlier frames decides, so the time-out runs in the first frame that
    // starts with the full time counted.
    if (rewardAdsLoadingTime >= timeOutLoadingAds)
      adsRewardFailCallback();
    else
      rewardAdsLoadingTime += dt;
  }
  if (!shouldShowAdsInter) {
    updateAdsCountTime += dt;
    if (updateAdsCountTime >= limitTimeshowInter) shouldShowAdsInter = true;
  }
}

// ---- requests --------------------------------------------------------------------------------

void AdServiceScript::RequestAds() {
  if (!bannerView || loadBanner == 0) RequestBanner();
  if (!hintRewardAds) hintRewardAds = std::make_shared<RewardedAdScript>(adHintRewardId);
  if (!dailySpinRewardAds)
    dailySpinRewardAds = std::make_shared<RewardedAdScript>(adDailySpinRewardId);
  if (!shopRewardAds) shopRewardAds = std::make_shared<RewardedAdScript>(adShopRewardId);
  if (!interstitialAd || !interstitialAd->IsLoaded()) RequestInterstitial();
}

bool AdServiceScript::AdsRemoved() const {
  return removeAds == 1 || SCR_PlayerProfile::IsAdsDisable() == 1;
}

// ---- banner ----------------------------------------------------------------------------------

void AdServiceScript::RequestBanner() {
  if (bannerView) bannerView->Destroy();  // a failed banner is replaced, never left about
  const auto service = GameServices::Advertising();
  bannerView = ads::HoldingItsService(
      service, service->CreateBanner(adBannerId,
                                     platform::AdSize::FullWidthAdaptive(
                                         platform::Screen::Width(), platform::Screen::Height()),
                                     platform::AdPosition::Bottom));
  loadBanner = 1;
  bannerView->OnAdLoaded.Subscribe(Deliver(&AdServiceScript::HandleBannerLoaded));
  bannerView->OnAdFailedToLoad.Subscribe(Deliver(&AdServiceScript::HandleBannerFailedToLoad));
  bannerView->OnAdOpened.Subscribe(Deliver(&AdServiceScript::HandleBannerOpened));
  bannerView->OnAdClosed.Subscribe(Deliver(&AdServiceScript::HandleBannerClosed));
  bannerView->Load({});
}

void AdServiceScript::HandleBannerLoaded() {
  Log("Loaded Banner " + bannerView->UnitId());
  Tracker().TrackAdsLoaded(admob, admob_type_banner, ads::NowText(),
                           AnalyticManager::game_location_main_screen);
  loadBanner = 2;
}

void AdServiceScript::HandleBannerFailedToLoad(const std::string& message) {
  Log("Loaded Banner fail " + message);
  Tracker().TrackAdsLoadedFailed(admob, admob_type_banner, message, ads::NowText(),
                                 AnalyticManager::game_location_main_screen);
  loadBanner = 0;
  bannerShowing = false;
}

void AdServiceScript::HandleBannerOpened() {
  Log(" click Banner " + bannerView->UnitId());
  Tracker().TrackAdsClick(admob, admob_type_banner, ads::NowText(), "");
  bannerShowing = false;
}

void AdServiceScript::HandleBannerClosed() {
  Log(" HandleOnAdCloseed  Banner " + bannerView->UnitId());
  bannerShowing = false;
}

void AdServiceScript::ShowBanner(const std::string& gamelocation) {
  if (AdsRemoved()) {
    // The player paid for no advertisements: take down a banner shown before that.
    if (bannerView) bannerView->Hide();
    bannerShowing = false;
    return;
  }
  if (gamelocation == banner_gamelocation && bannerShowing) return;
  Log("AAAA Show Banner loadBanner = " + std::to_string(loadBanner));
  banner_gamelocation = gamelocation;
  if (loadBanner == 2) {
    Log("AAAA Show Banner");
    Tracker().TrackAdsShow(admob, admob_type_banner, ads::NowText(), gamelocation);
    bannerView->Show();
    bannerShowing = true;
  } else {
    Log("AAAA Cant Show Banner");
  }
}

// ---- interstitial ----------------------------------------------------------------------------

void AdServiceScript::RequestInterstitial() {
  DestroyInterstitialAd();
  const auto service = GameServices::Advertising();
  interstitialAd = ads::HoldingItsService(service, service->CreateInterstitial(adInterId));
  interstitialAd->OnAdLoaded.Subscribe(Deliver(&AdServiceScript::HandleInterstitialLoaded));
  interstitialAd->OnAdFailedToLoad.Subscribe(
      Deliver(&AdServiceScript::HandleInterstitialFailedToLoad));
  interstitialAd->OnAdOpening.Subscribe(Deliver(&AdServiceScript::HandleInterstitialOpening));
  interstitialAd->OnAdClosed.Subscribe(Deliver(&AdServiceScript::HandleInterstitialClosed));
  interstitialAd->OnAdLeavingApplication.Subscribe(
      Deliver(&AdServiceScript::HandleInterstitialLeavingApplication));
  interstitialAd->Load({});
}

void AdServiceScript::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

void AdServiceScript::HandleInterstitialLoaded() {
  Log("InterstitialAd " + adInterId + " HandleAdLoaded");
  Tracker().TrackAdsLoaded(admob, admob_type_inter, ads::NowText(),
                           AnalyticManager::game_location_main_screen);
}

void AdServiceScript::HandleInterstitialFailedToLoad(const std::string& message) {
  RunAndClear(adsInterCallback);
  Log("InterstitialAd " + adInterId + " HandleAdFailedToLoad");
  Log("HandleFailedToReceiveAd inter event received with message: " + message);
  Tracker().TrackAdsLoadedFailed(admob, admob_type_inter, message, ads::NowText(),
                                 AnalyticManager::game_location_main_screen);
}

void AdServiceScript::HandleInterstitialOpening() {
  Log("HandleAdOpened inter event received");
  shouldShowAdsInter = false;
  updateAdsCountTime = 0;
}

void AdServiceScript::HandleInterstitialClosed() {
  Log("InterstitialAd " + adInterId + " HandleAdClosed");
  Log("HandleAdClosed inter event received");
  RunAndClear(adsInterCallback);
  Tracker().TrackAdsClose(admob, admob_type_inter, ads::NowText(), "");
  if (interstitialAd) interstitialAd->Load({});
}

void AdServiceScript::HandleInterstitialLeavingApplication() {
  Log("HandleAdLeavingApplication inter event received");
}

void AdServiceScript::ShowInterstitialAds(const Action& /*intercallback*/, Action interleftcallback,
                                          const std::string& gamelocation) {
  if (shouldShowAdsInter && interstitialAd && !AdsRemoved()) {
    if (interstitialAd->IsLoaded()) {
      adsInterCallback = std::move(interleftcallback);
      Tracker().TrackAdsShow(admob, admob_type_inter, ads::NowText(), gamelocation);
      interstitialAd->Show();
      return;
    }
    Run(interleftcallback);
    Log("Interstitial ad is not ready yet");
    Tracker().TrackAdsError(admob, admob_type_inter, "Interstitial ad is not ready yet",
                            ads::NowText(), gamelocation);
    return;
  }
  // Pacing forbids one, none exists, or the player removed advertisements: go on at once.
  Run(interleftcallback);
}

// ---- rewarded --------------------------------------------------------------------------------

void AdServiceScript::handleShowRewardAds(Action rewardedCallback, Action closeCallback,
                                          Action loadFailCallback, const std::string& location) {
  RequestOn("handleShowRewardAds", hintRewardAds, std::move(rewardedCallback),
            std::move(closeCallback), std::move(loadFailCallback), location);
}

void AdServiceScript::handleDailySpinShowRewardAds(Action rewardedCallback, Action closeCallback,
                                                   Action loadFailCallback,
                                                   const std::string& location) {
  RequestOn("handleDailySpinShowRewardAds", dailySpinRewardAds, std::move(rewardedCallback),
            std::move(closeCallback), std::move(loadFailCallback), location);
}

void AdServiceScript::handleShopShowRewardAds(Action rewardedCallback, Action closeCallback,
                                              Action loadFailCallback,
                                              const std::string& location) {
  RequestOn("handleShopShowRewardAds", shopRewardAds, std::move(rewardedCallback),
            std::move(closeCallback), std::move(loadFailCallback), location);
}

void AdServiceScript::RequestOn(const char* diagnostic,
                                const std::shared_ptr<RewardedAdScript>& placement,
                                Action rewardedCallback, Action closeCallback,
                                Action loadFailCallback, const std::string& location) {
  Log(diagnostic);
  if (!placement) {
    // The service was never started and nothing has requested advertisements yet: there is
    // nothing to load from, so the request ends now, as a time-out would end it.
    Log(std::string(diagnostic) + ": no rewarded placement yet; the request fails at once");
    Run(loadFailCallback);
    return;
  }
  rewardAdsFailCallback = std::move(loadFailCallback);
  rewardAdsCloseCallback = std::move(closeCallback);
  isRewardAdsLoading = true;
  gameLocation = location;
  placement->handleLoadAds(
      std::move(rewardedCallback),
      [self = platform::Ref<AdServiceScript>(this)] {
        if (self) self->adsRewardCloseCallback();
      },
      location);
}

void AdServiceScript::adsRewardCloseCallback() {
  Log("adsRewardCloseCallback ----------");
  RunAndClear(rewardAdsCloseCallback);
  isRewardAdsLoading = false;
  rewardAdsLoadingTime = 0;
}

std::shared_ptr<AdServiceScript::RewardedAdScript> AdServiceScript::PlacementFor(
    const std::string& location) const {
  if (location == AnalyticManager::game_location_main_screen) return hintRewardAds;
  if (location == AnalyticManager::game_location_daily_spin) return dailySpinRewardAds;
  if (location == AnalyticManager::game_location_shop) return shopRewardAds;
  return nullptr;
}

void AdServiceScript::adsRewardFailCallback() {
  if (auto placement = PlacementFor(gameLocation)) placement->removeDelegateCallback();
  Tracker().TrackAdsLoadedFailed(admob, admob_type_reward_video, "game_auto_timeout ",
                                 ads::NowText(), gameLocation);
  Log("adsRewardFailCallback ----------");
  RunAndClear(rewardAdsFailCallback);
  isRewardAdsLoading = false;
  rewardAdsLoadingTime = 0;
}

// ---- connectivity probe ----------------------------------------------------------------------

platform::Routine AdServiceScript::checkInternetConnection(Action action, Action actionFalse) {
  const auto configuration = GameServices::Configuration();
  if (configuration->offline) return AnswerProbe(false, std::move(action), std::move(actionFalse));
  if (configuration->connectivityProbeUrl.empty())
    return AnswerProbe(true, std::move(action), std::move(actionFalse));
  // The request starts now; the routine that waits for it holds only the request.
  return ProbeConnection(GameServices::Web()->Get(configuration->connectivityProbeUrl),
                         std::move(action), std::move(actionFalse));
}
