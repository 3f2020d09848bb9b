#pragma once
// Our own simulation of a mobile advertising service: it loads, shows and closes banners,
// interstitials and rewarded advertisements with outcomes taken from its settings, and raises
// every event on its own service thread, as a real service does. A shown full-screen
// advertisement becomes the overlay, which a viewer (a test, a headless script, or the drawn
// overlay with its countdown and close control, src/ads/) acts on.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/ad_types.h"
#include "platform/services/banner_view.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/random.h"
#include "platform/services/rewarded_ad.h"

namespace platform {

/// The full-screen advertisement on screen, as a viewer sees it.
struct AdOverlay {
  /// Interstitial or rewarded.
  AdFormat format = AdFormat::Interstitial;
  /// The ad unit.
  std::string unitId;
  /// Countdown length in seconds.
  double durationSeconds = 0;
  /// Seconds watched so far.
  double elapsedSeconds = 0;
  /// Whether a rewarded advertisement has paid out.
  bool rewardEarned = false;
  /// Whether it is a test advertisement (the device is in the test-device list).
  bool isTestAd = false;
  /// Tells one showing from the next (a drawn overlay lets time pass only for the showing it
  /// has already put on screen).
  std::uint64_t showing = 0;
  /// Seconds left on the countdown.
  double RemainingSeconds() const {
    return elapsedSeconds >= durationSeconds ? 0.0 : durationSeconds - elapsedSeconds;
  }
};

/// A banner on screen.
struct AdBannerState {
  /// The ad unit.
  std::string unitId;
  /// Its size.
  AdSize size;
  /// Its position.
  AdPosition position = AdPosition::Bottom;
  /// Whether it is a test advertisement.
  bool isTestAd = false;
};

/// The simulated advertising service. Calls may come from any thread; events are raised on the
/// service thread, one at a time, in the order they happened. The service must outlive every
/// advertisement it made.
///
/// Its latencies count real time, or frame time once FollowFrameClock is called: then time
/// passes, and events are raised, only in AdvanceClock, so a headless run or a test on a fixed
/// frame clock sees every event arrive in the same frame, in the same order, on every run.
/// Without service threads (ServiceThreadsAvailable, false in a browser page) there is no service
/// thread: the service follows the frame clock from the start and AdvanceClock raises the events
/// on its caller's thread, the main thread.
class AdvertisingService {
 public:
  /// Starts the service thread. `deviceId` is this device's identifier, matched against the
  /// test-device list.
  explicit AdvertisingService(AdSimulationSettings settings, std::string deviceId = {});
  /// Stops the service thread; pending events are dropped.
  ~AdvertisingService();
  AdvertisingService(const AdvertisingService&) = delete;
  AdvertisingService& operator=(const AdvertisingService&) = delete;

  /// Replaces the settings; later loads and shows follow them.
  void UpdateSettings(AdSimulationSettings settings);
  /// Sets the test devices of later requests.
  void SetRequestConfiguration(RequestConfiguration configuration);
  /// The test devices last set.
  RequestConfiguration GetRequestConfiguration() const;
  /// Starts the service; `done` runs on the service thread after the load latency.
  void Initialize(std::function<void(const InitializationStatus&)> done);

  /// A new banner for a unit, hidden and not loaded.
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position);
  /// A new interstitial for a unit, not loaded.
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);
  /// A new rewarded advertisement for a unit, not loaded.
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId);

  /// The viewer's side: the full-screen advertisement on screen, if any.
  std::optional<AdOverlay> CurrentOverlay() const;
  /// The banners on screen, oldest first.
  std::vector<AdBannerState> VisibleBanners() const;
  /// Viewer: lets `seconds` of the countdown pass. A rewarded advertisement pays out when the
  /// countdown reaches its end. False when nothing is on screen.
  bool AdvanceOverlay(double seconds);
  /// Viewer: watches to the end of the countdown and closes. False when nothing is on screen.
  bool WatchToEnd();
  /// Viewer: closes at once; a rewarded advertisement closed before its end pays nothing.
  bool CloseEarly();
  /// Viewer: taps the full-screen advertisement (an interstitial then reports that the player
  /// leaves the game). False when nothing is on screen.
  bool TapOverlay();
  /// Viewer: taps the newest visible banner, which opens its landing page and, when the player
  /// comes back, closes it. False when no banner is visible.
  bool TapBanner();

  /// Waits until no event is due or being raised, at most `timeout`; true when idle. On the real
  /// clock, events scheduled further ahead than `timeout` leave it false; on the frame clock,
  /// where events are raised only inside AdvanceClock, it waits for nothing. For tests and
  /// headless scripts.
  [[nodiscard]] bool WaitUntilIdle(std::chrono::milliseconds timeout);

  /// From now on the service's time passes only in AdvanceClock (events already scheduled keep
  /// the time they had left). Idempotent.
  void FollowFrameClock();
  /// Whether the service's time follows AdvanceClock.
  bool FollowsFrameClock() const;
  /// Frame clock: lets `seconds` pass and raises every event due by then (those of calls made
  /// since the last advance included, and those their handlers schedule at once), returning when
  /// all are raised. On the real clock it does nothing. Never call it from an event handler (it
  /// waits for the handlers to finish).
  void AdvanceClock(double seconds);

 private:
  friend class BannerView;
  friend class FullScreenAd;
  friend class InterstitialAd;
  friend class RewardedAd;

  struct Task {
    double due;  // seconds on the service's time line (NowLocked)
    std::uint64_t order;
    std::function<void()> run;
  };
  struct Outcome {
    bool success;
    std::string message;
    double latency;
  };
  struct OverlayState {
    AdOverlay view;
    std::weak_ptr<FullScreenAd> ad;  // of view.format
    std::uint64_t serial = 0;
  };

  void PostLocked(double delaySeconds, std::function<void()> run);
  void Loop();
  // Raises one task with the lock released for the handler.
  void RaiseLocked(std::vector<Task>::iterator next, std::unique_lock<std::mutex>& lock);
  // Without a service thread: raises every task due by now on the calling thread.
  void RaiseDueHereLocked(std::unique_lock<std::mutex>& lock);
  // The following expect mutex_ to be held.
  double NowLocked() const;
  bool IsDueLocked(const Task& task) const;
  bool AnyTaskDueLocked() const;
  Outcome DrawLoadLocked(const std::string& unitId);
  bool DrawShowFailureLocked(const std::string& unitId, std::string& message);
  bool IsTestDeviceLocked() const;
  // Puts a loaded advertisement on screen: it counts as shown from now on.
  void OpenOverlayLocked(FullScreenAd& ad);
  void AdvanceLocked(double seconds);
  void CloseLocked();

  template <typename Ad>
  void LoadLocked(Ad& ad, const char* kind);
  void LoadBanner(BannerView& banner);
  void LoadFullScreen(FullScreenAd& ad);
  void ShowInterstitial(InterstitialAd& ad);
  void ShowRewarded(RewardedAd& ad);

  mutable std::mutex mutex_;
  AdSimulationSettings settings_;
  std::string deviceId_;
  RequestConfiguration requestConfiguration_;
  Random random_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::optional<OverlayState> overlay_;
  std::uint64_t nextOverlaySerial_ = 0;

  // The service's time line starts at construction; on the frame clock it stands at frameNow_.
  const std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
  bool frameClock_ = false;
  double frameNow_ = 0;
  bool advancing_ = false;  // inside AdvanceClock: the only time the frame clock raises events

  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Task> tasks_;
  std::uint64_t nextOrder_ = 0;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
