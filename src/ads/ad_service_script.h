#pragma once
// The game's one entry point to the advertising service: it starts the service once the device
// is found online, keeps a banner, an interstitial and three rewarded placements (hint, daily
// wheel, shop) loaded or loading, paces interstitials, routes each rewarded request to its
// placement with a loading time-out, and offers the connectivity probe that screens run before
// they ask for a rewarded advertisement. Every outcome goes to the analytics tracker.
//
// Threads: the service raises its events on its own thread; every banner, interstitial and
// rewarded event is handed to the main-thread queue (in the order raised) before it touches the
// manager, so the interstitial's continuation (the game's next level) runs on the main thread.
// Every operation below is for the main thread.

#include <functional>
#include <memory>
#include <string>

#include "ads/rewarded_ad_script.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/web_request.h"

/// The ads manager: a component kept across scene changes, reached through `instance`.
class AdServiceScript : public platform::Behaviour {
 public:
  /// A parameterless callback; may be empty.
  using Action = std::function<void()>;
  using RewardedAdScript = Assets::Scripts::Online::Ads::RewardedAdScript;

  /// The registered manager; empty until the first manager is created (and once it is gone).
  static inline platform::Ref<AdServiceScript> instance;

  /// "admob", the "source" of every event sent.
  const std::string admob = "admob";
  /// "inter", the "ads_type" of interstitial events.
  const std::string admob_type_inter = "inter";
  /// "banner", the "ads_type" of banner events.
  const std::string admob_type_banner = "banner";
  /// "RewardVideo", the "ads_type" of the rewarded time-out event.
  const std::string admob_type_reward_video = "RewardVideo";
  /// The ad units, from the configuration at construction.
  std::string adBannerId, adInterId, adHintRewardId, adDailySpinRewardId, adShopRewardId;

  /// The current banner; empty until first requested.
  std::shared_ptr<platform::BannerView> bannerView;
  /// 0 none (never requested, or the last load failed), 1 load requested, 2 loaded.
  int loadBanner = 0;
  /// Shown and not since closed, opened or failed.
  bool bannerShowing = false;
  /// The location of the last ShowBanner that got past its guard.
  std::string banner_gamelocation;
  /// 1 suppresses banners (nothing sets it; the player's remove-advertisements flag does the same).
  int removeAds = 0;

  /// The current interstitial; empty until first requested.
  std::shared_ptr<platform::InterstitialAd> interstitialAd;
  /// The continuation of the interstitial on screen, run when it closes.
  Action adsInterCallback;
  /// An interstitial may be shown now.
  bool shouldShowAdsInter = true;
  /// Seconds of frame time since the last interstitial opened.
  float updateAdsCountTime = 0;
  /// Least seconds between two interstitials: the settings-store float "limitTimeshowInter"
  /// read at creation, 19 by default.
  float limitTimeshowInter = 19;

  /// The three rewarded placements; empty until the first RequestAds.
  std::shared_ptr<RewardedAdScript> hintRewardAds, dailySpinRewardAds, shopRewardAds;
  /// A rewarded request is open (from the request to its close or its time-out).
  bool isRewardAdsLoading = false;
  /// Seconds of frame time counted while a rewarded request is open.
  float rewardAdsLoadingTime = 0;
  /// The rewarded loading time-out, in seconds.
  float timeOutLoadingAds = 20;
  /// The location of the open rewarded request.
  std::string gameLocation;
  /// The caller's close callback of the open rewarded request.
  Action rewardAdsCloseCallback;
  /// The caller's load-failure callback of the open rewarded request.
  Action rewardAdsFailCallback;

  /// Reads the ad units from the configuration.
  AdServiceScript();
  ~AdServiceScript() override;

  /// Registers as `instance` (a second manager removes itself), reads the pacing interval and
  /// keeps the object across scene changes.
  void Awake() override;
  /// Sets the test devices, runs the probe (again, after a growing pause, until it succeeds)
  /// and, online, initialises the service.
  void Start() override;
  /// Advances the rewarded time-out and the interstitial pacing.
  void Update() override;
  /// Destroys the advertisements, so no event arrives for a manager that is gone.
  void OnDestroy() override;
  void Visit(platform::FieldVisitor& v) override;

  /// Makes sure a banner, the three placements and an interstitial exist and are loaded or
  /// loading.
  void RequestAds();
  /// Shows the banner for a screen, if it has loaded.
  void ShowBanner(const std::string& gamelocation);
  /// Shows an interstitial when pacing allows and one has loaded; runs `interleftcallback` when
  /// the player may go on (at once, or when the interstitial closes). `intercallback` is unused.
  void ShowInterstitialAds(const Action& intercallback, Action interleftcallback,
                           const std::string& gamelocation);
  /// Rewarded request on the hint placement.
  void handleShowRewardAds(Action rewardedCallback, Action closeCallback, Action loadFailCallback,
                           const std::string& gameLocation);
  /// Rewarded request on the daily-wheel placement.
  void handleDailySpinShowRewardAds(Action rewardedCallback, Action closeCallback,
                                    Action loadFailCallback, const std::string& gameLocation);
  /// Rewarded request on the shop placement.
  void handleShopShowRewardAds(Action rewardedCallback, Action closeCallback,
                               Action loadFailCallback, const std::string& gameLocation);
  /// Destroys the current interstitial, if any.
  void DestroyInterstitialAd();
  /// The connectivity probe, for the caller to start on one of its own components: requests the
  /// probe address and runs `action` when the request ends without an error, `actionFalse`
  /// when it ends with one (a probe that never answers ends at the web client's time-out).
  /// With no address configured the advertising simulation answers (online), and a
  /// configuration that says offline answers offline; either answer comes in the next frame.
  /// Holds nothing of the manager, so it may outlive it.
  platform::Routine checkInternetConnection(Action action, Action actionFalse);

  /// The close handler given to the placements.
  void adsRewardCloseCallback();
  /// The rewarded time-out, run from the frame step.
  void adsRewardFailCallback();

 private:
  // The start-up probe, repeated with a growing pause until it succeeds; then the service is
  // initialised.
  platform::Routine ConnectAtStartUp();
  void RequestBanner();
  void RequestInterstitial();
  void HandleBannerLoaded();
  void HandleBannerFailedToLoad(const std::string& message);
  void HandleBannerOpened();
  void HandleBannerClosed();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpening();
  void HandleInterstitialClosed();
  void HandleInterstitialLeavingApplication();
  void HandleInitializationComplete(const std::string& statusText);
  void RequestOn(const char* diagnostic, const std::shared_ptr<RewardedAdScript>& placement,
                 Action rewardedCallback, Action closeCallback, Action loadFailCallback,
                 const std::string& location);
  // Whether the player removed advertisements: no banner and no interstitial then.
  bool AdsRemoved() const;
  // The placement that serves a game location; none for any other location.
  std::shared_ptr<RewardedAdScript> PlacementFor(const std::string& location) const;
  // Hands an advertisement event to the main thread, to run there while this manager lives.
  template <typename Handler>
  auto Deliver(Handler handler);
};
