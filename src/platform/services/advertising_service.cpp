/*
 * Turns calls on banners, interstitials and rewarded advertisements into state changes under one
 * mutex, plus timed events queued in tasks_. A load draws its outcome at once and queues a task
 * that applies it after the latency; a successful show fills overlay_, which the viewer calls then
 * advance, tap or close, queueing the matching events. Tasks leave the queue by due time, on the
 * service thread or, without one, inside AdvanceClock. The advertisement objects guard their own
 * flags with the service's mutex. Methods ending in Locked expect it to be held, and handlers run
 * with it released.
 */
#include "platform/services/advertising_service.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <type_traits>

#include "platform/engine/log.h"
#include "platform/services/service_threads.h"

namespace platform {

AdSize AdSize::AnchoredAdaptive(int width, AdOrientation orientation) {
  const double share = orientation == AdOrientation::Portrait ? 0.15 : 0.10;
  // Rounded to the nearest unit, then held to 50..90: in portrait a width of 400 gives 60, while
  // 320 gives 48 and is raised to 50, and 728 gives 109 and is cut to 90.
  const int height = std::clamp(static_cast<int>(std::lround(width * share)), 50, 90);
  return {width, height, true};
}

float AdSize::PixelsPerDp(int screenWidth) {
  return screenWidth > 0 ? static_cast<float>(screenWidth) / kScreenWidthDp : 0.0f;
}

AdSize AdSize::FullWidthAdaptive(int screenWidth, int screenHeight) {
  if (screenWidth <= 0) return Banner();
  // The unit is a share of the width, so the full width is the same number of units on
  // every screen; the orientation still chooses the height.
  return AnchoredAdaptive(kScreenWidthDp, screenWidth > screenHeight ? AdOrientation::Landscape
                                                                     : AdOrientation::Portrait);
}

namespace {

// Limits a rate from the settings to 0..1. NaN and both infinities become 0, so an infinite rate
// means never, not always.
double Share(double value) {
  return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}
// Negative, NaN and infinite times become 0, so a bad latency means "at once" and a bad step
// cannot move the clock backwards.
double Seconds(double value) {
  return std::isfinite(value) && value > 0 ? value : 0.0;
}

// The full-screen advertisement as its own kind, for the events only that kind has (empty
// when it is gone or of the other kind).
template <class Ad>
std::weak_ptr<Ad> AsKind(const std::weak_ptr<FullScreenAd>& weak) {
  // The format check is what makes the static cast below valid: the pointer is cast to Ad only
  // after the object has reported the matching kind.
  constexpr AdFormat kKind =
      std::is_same_v<Ad, RewardedAd> ? AdFormat::Rewarded : AdFormat::Interstitial;
  auto ad = weak.lock();
  if (!ad || ad->Format() != kKind) return {};
  return std::static_pointer_cast<Ad>(ad);
}

}  // namespace

// random_ reads the seed from settings_, not from the moved-from parameter, so settings_ must stay
// declared before random_. The thread starts in the body, when every member it uses has been
// constructed.
AdvertisingService::AdvertisingService(AdSimulationSettings settings, std::string deviceId)
    : settings_(std::move(settings)),
      deviceId_(std::move(deviceId)),
      random_(settings_.seed ? Random(*settings_.seed) : Random()) {
  // Without service threads (a browser page) the service lives on the frame clock from the
  // start, and AdvanceClock raises the events itself.
  if (ServiceThreadsAvailable())
    thread_ = std::thread([this] { Loop(); });
  else
    frameClock_ = true;
}

AdvertisingService::~AdvertisingService() {
  {
    // Setting the flag under the lock keeps Loop from missing it between its test of stopping_ and
    // its wait. The join below lets a running handler finish first, so the service cannot be
    // destroyed from a handler on its own thread.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AdvertisingService::UpdateSettings(AdSimulationSettings settings) {
  std::lock_guard lock(mutex_);
  // A given seed restarts the random sequence, even if it equals the old one; without a seed the
  // current sequence goes on. Loads already under way keep the outcome drawn for them.
  if (settings.seed) random_.Seed(*settings.seed);
  settings_ = std::move(settings);
}

void AdvertisingService::SetRequestConfiguration(RequestConfiguration configuration) {
  std::lock_guard lock(mutex_);
  requestConfiguration_ = std::move(configuration);
}

RequestConfiguration AdvertisingService::GetRequestConfiguration() const {
  std::lock_guard lock(mutex_);
  return requestConfiguration_;
}

bool AdvertisingService::IsTestDeviceLocked() const {
  const auto& ids = requestConfiguration_.testDeviceIds;
  return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
    // The simulator id in the list matches whatever this device is called. A device without an
    // identifier matches only through it.
    return id == kSimulatorDeviceId || (!deviceId_.empty() && id == deviceId_);
  });
}

void AdvertisingService::Initialize(std::function<void(const InitializationStatus&)> done) {
  std::lock_guard lock(mutex_);
  char text[160];
  std::snprintf(text, sizeof text,
                "ready: advertising simulation, fill rate %.2f, load latency %.2f s%s",
                Share(settings_.fillRate), Seconds(settings_.loadLatencySeconds),
                IsTestDeviceLocked() ? ", test advertisements" : "");
  // The text is fixed here, from the settings at the time of the call; a later UpdateSettings
  // changes neither it nor the delay.
  InitializationStatus status{true, text};
  PostLocked(Seconds(settings_.loadLatencySeconds), [done = std::move(done), status] {
    if (done) done(status);
  });
}

// ---- the service thread ------------------------------------------------------------------

double AdvertisingService::NowLocked() const {
  if (frameClock_) return frameNow_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
}

bool AdvertisingService::IsDueLocked(const Task& task) const {
  // Frame times are summed in steps (0.49 + 0.01), so "reached" allows for rounding.
  return frameClock_ ? task.due <= frameNow_ + 1e-9 : task.due <= NowLocked();
}

bool AdvertisingService::AnyTaskDueLocked() const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [this](const Task& t) { return IsDueLocked(t); });
}

void AdvertisingService::PostLocked(double delaySeconds, std::function<void()> run) {
  // The order number grows with each post and settles ties between tasks with equal due times.
  // With a delay of 0 on the frame clock, a task is due at frameNow_, so it is raised in the
  // running or next AdvanceClock.
  tasks_.push_back({NowLocked() + Seconds(delaySeconds), nextOrder_++, std::move(run)});
  wake_.notify_one();
}

void AdvertisingService::Loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Earliest due first; events due at the same moment keep the order they were posted in.
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // On the frame clock this branch also takes tasks that are due while no AdvanceClock is
    // running, so the timed wait further down is reached only on the real clock.
    if (next == tasks_.end() || (frameClock_ && (!advancing_ || !IsDueLocked(*next)))) {
      // Nothing due. On the frame clock events are raised only inside AdvanceClock, so what a
      // frame starts is raised at its end, never part-way through it.
      idle_.notify_all();
      wake_.wait(lock);
      // The iterator is stale after any wait, because other threads may have posted meanwhile;
      // going round again looks the earliest task up afresh.
      continue;
    }
    if (!IsDueLocked(*next)) {
      const auto due = epoch_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(next->due));
      // Ends early when a task is posted, the clock is switched or the service stops, so the next
      // round checks everything again instead of assuming that this task is due.
      wake_.wait_until(lock, due);
      continue;
    }
    RaiseLocked(next, lock);
    idle_.notify_all();
  }
  idle_.notify_all();
}

void AdvertisingService::RaiseLocked(std::vector<Task>::iterator next,
                                     std::unique_lock<std::mutex>& lock) {
  // The task is moved out and erased before the lock is released, since a handler may post new
  // tasks and so invalidate the iterator.
  Task task = std::move(*next);
  tasks_.erase(next);
  // Set before unlocking, so a thread waiting on idle_ never sees the task gone from the queue
  // while its handler still has to run.
  running_ = true;
  lock.unlock();
  // Handlers run without the lock, so they may call back into the service and the ads.
  try {
    // No exception may escape: it would end the process on the service thread, and would skip the
    // reset of running_, leaving AdvanceClock waiting for ever.
    task.run();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("advertising: an event handler threw: ") + e.what());
  } catch (...) {
    Debug::LogError("advertising: an event handler threw a non-standard exception");
  }
  lock.lock();
  running_ = false;
}

void AdvertisingService::RaiseDueHereLocked(std::unique_lock<std::mutex>& lock) {
  while (!stopping_) {
    // Looked up again after each handler, so tasks that a handler posts with no delay are raised
    // in this same call.
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == tasks_.end() || !IsDueLocked(*next)) return;
    RaiseLocked(next, lock);
  }
}

bool AdvertisingService::WaitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // Tasks still queued count as work only on the real clock; on the frame clock they cannot run
  // without AdvanceClock, so only a running handler delays the answer.
  return idle_.wait_for(lock, timeout,
                        [&] { return !running_ && (frameClock_ || tasks_.empty()); });
}

void AdvertisingService::FollowFrameClock() {
  std::lock_guard lock(mutex_);
  if (frameClock_) return;
  // Must come before the flag is set, because NowLocked returns frameNow_ once it is. Switching at
  // 2.0 s leaves a task due at 2.5 s with its 0.5 s still to go.
  frameNow_ = NowLocked();
  frameClock_ = true;
  // Gets Loop out of a timed wait that was set for the real clock.
  wake_.notify_all();
}

bool AdvertisingService::FollowsFrameClock() const {
  std::lock_guard lock(mutex_);
  return frameClock_;
}

void AdvertisingService::AdvanceClock(double seconds) {
  std::unique_lock lock(mutex_);
  if (!frameClock_) return;
  // The whole step is added before any event is raised. Going from 1.0 by 0.5, a task due at 1.2
  // runs with the clock at 1.5, and a load of 0.1 s started by its handler is due at 1.6, in a
  // later advance. A step of 0 still raises what is due now.
  frameNow_ += Seconds(seconds);
  advancing_ = true;
  if (!thread_.joinable()) {
    RaiseDueHereLocked(lock);
    advancing_ = false;
    return;
  }
  wake_.notify_all();
  // A task leaves tasks_ and sets running_ under the lock, so once nothing is due and nothing
  // runs, every event due by now has been raised.
  idle_.wait(lock, [&] { return stopping_ || (!running_ && !AnyTaskDueLocked()); });
  advancing_ = false;
}

// ---- outcomes ----------------------------------------------------------------------------

AdvertisingService::Outcome AdvertisingService::DrawLoadLocked(const std::string& unitId) {
  double fill = settings_.fillRate;
  double latency = settings_.loadLatencySeconds;
  std::string message = settings_.noFillMessage;
  if (auto unit = settings_.units.find(unitId); unit != settings_.units.end()) {
    fill = unit->second.fillRate.value_or(fill);
    latency = unit->second.loadLatencySeconds.value_or(latency);
    message = unit->second.noFillMessage.value_or(message);
  }
  fill = Share(fill);
  // The ends are exact: 1 always fills and 0 never does, whatever the draw.
  const bool success =
      fill >= 1.0 || (fill > 0.0 && static_cast<double>(random_.Range(0.0f, 1.0f)) < fill);
  return {success, success ? std::string() : message, Seconds(latency)};
}

// Returns true when the show is to fail. The message is filled in either case, so the caller has
// to clear it after a false result.
bool AdvertisingService::DrawShowFailureLocked(const std::string& unitId, std::string& message) {
  double rate = settings_.showFailureRate;
  message = settings_.showFailureMessage;
  if (auto unit = settings_.units.find(unitId); unit != settings_.units.end()) {
    rate = unit->second.showFailureRate.value_or(rate);
    message = unit->second.showFailureMessage.value_or(message);
  }
  rate = Share(rate);
  return rate >= 1.0 || (rate > 0.0 && static_cast<double>(random_.Range(0.0f, 1.0f)) < rate);
}

// ---- creation and loading ------------------------------------------------------------------

std::shared_ptr<BannerView> AdvertisingService::CreateBanner(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
  std::shared_ptr<BannerView> banner(new BannerView(*this, unitId, size, position));
  std::lock_guard lock(mutex_);
  // Forgets banners whose owners have let go of them, so the list does not keep growing. New ones
  // go at the end, which keeps the list in creation order for VisibleBanners and TapBanner.
  std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
  banners_.push_back(banner);
  return banner;
}

// Full-screen advertisements are not kept in a list: the service refers to them only through weak
// pointers in the overlay and in queued tasks, so the caller's pointer keeps them alive.
std::shared_ptr<InterstitialAd> AdvertisingService::CreateInterstitial(const std::string& unitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(*this, unitId));
}

std::shared_ptr<RewardedAd> AdvertisingService::CreateRewarded(const std::string& unitId) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(*this, unitId));
}

// One load for any of the three kinds: the outcome is drawn now and raised after the latency,
// unless the ad was destroyed, dropped, or loaded again in the meantime.
template <typename Ad>
void AdvertisingService::LoadLocked(Ad& ad, const char* kind) {
  if (ad.destroyed_) {
    Debug::LogWarning(std::string("advertising: ") + kind + " " + ad.unitId_ +
                      ": Load after Destroy ignored");
    return;
  }
  const Outcome outcome = DrawLoadLocked(ad.unitId_);
  // Each load takes a new number, and only the task with the latest one takes effect. After two
  // quick loads the first task carries 1, finds 2 and returns without an event, even if its
  // latency was the shorter.
  const std::uint64_t generation = ++ad.loadGeneration_;
  std::weak_ptr<Ad> weak = ad.weak_from_this();
  PostLocked(outcome.latency, [this, weak, generation, outcome] {
    auto strong = weak.lock();
    if (!strong) return;
    {
      std::lock_guard lock(mutex_);
      if (strong->destroyed_ || strong->loadGeneration_ != generation) return;
      // Until this point the flag keeps its earlier value, so an advertisement that was already
      // loaded can still be shown during a reload; a failed reload then clears it.
      strong->loaded_ = outcome.success;
      if constexpr (std::is_same_v<Ad, FullScreenAd>) {
        // A fresh load makes a rewarded advertisement showable again; after a failed one it still
        // counts as shown.
        if (outcome.success) strong->shown_ = false;
      }
    }
    // Raised after the inner block has released the mutex, because a handler may call Show or
    // Load, which lock it again.
    if (outcome.success)
      strong->OnAdLoaded.Raise();
    else
      strong->OnAdFailedToLoad.Raise(outcome.message);
  });
}

void AdvertisingService::LoadBanner(BannerView& banner) {
  std::lock_guard lock(mutex_);
  LoadLocked(banner, "banner");
}

void AdvertisingService::LoadFullScreen(FullScreenAd& ad) {
  std::lock_guard lock(mutex_);
  // The kind is used only in the warning about a destroyed advertisement; the load itself is the
  // same for both.
  LoadLocked(ad, ad.format_ == AdFormat::Interstitial ? "interstitial" : "rewarded");
}

// ---- showing and the overlay -------------------------------------------------------------

void AdvertisingService::OpenOverlayLocked(FullScreenAd& ad) {
  ad.loaded_ = false;
  ad.shown_ = true;
  OverlayState overlay;
  overlay.view.format = ad.format_;
  overlay.view.unitId = ad.unitId_;
  overlay.ad = ad.weak_from_this();
  overlay.serial = ++nextOverlaySerial_;
  overlay.view.showing = overlay.serial;
  overlay.view.durationSeconds = Seconds(settings_.durationSeconds);
  overlay.view.isTestAd = IsTestDeviceLocked();
  // Both values are copied before the overlay is moved into overlay_, as the tasks below need
  // them.
  const auto weak = overlay.ad;
  const auto serial = overlay.serial;
  overlay_ = std::move(overlay);
  PostLocked(0, [weak] {
    if (auto ad = weak.lock()) ad->OnAdOpening.Raise();
  });
  const AdViewerMode mode = settings_.viewer;
  if (mode == AdViewerMode::Manual) return;
  // The stand-in viewer acts after the opening event, and only on the overlay it was made for.
  PostLocked(0, [this, mode, serial] {
    {
      std::lock_guard lock(mutex_);
      if (!overlay_ || overlay_->serial != serial) return;
    }
    // Tap mode does not stop here: it goes on to CloseEarly below, so a rewarded advertisement is
    // closed without its reward.
    if (mode == AdViewerMode::Tap) TapOverlay();
    if (mode == AdViewerMode::WatchToEnd)
      WatchToEnd();
    else
      CloseEarly();
  });
}

void AdvertisingService::ShowInterstitial(InterstitialAd& ad) {
  std::lock_guard lock(mutex_);
  // The first reason that applies is reported. A refused interstitial gets only a log line, no
  // event, and its state is unchanged.
  const char* refusal = ad.destroyed_ ? "it was destroyed"
                        : !ad.loaded_ ? "no advertisement has loaded"
                        : overlay_    ? "another advertisement is on screen"
                                      : nullptr;
  if (refusal) {
    Debug::LogWarning("advertising: interstitial " + ad.unitId_ + ": Show ignored, " + refusal);
    return;
  }
  OpenOverlayLocked(ad);
}

void AdvertisingService::ShowRewarded(RewardedAd& ad) {
  std::lock_guard lock(mutex_);
  std::string message;
  // shown_ is tested before loaded_ because showing clears loaded_; the other way round, a second
  // Show would be reported as not loaded. The random failure is drawn last, so a Show refused for
  // another reason uses up no random number.
  if (ad.destroyed_)
    message = "The advertisement was destroyed.";
  else if (ad.shown_)
    message = "The advertisement has already been shown.";
  else if (!ad.loaded_)
    message = "The advertisement has not loaded yet.";
  else if (overlay_)
    message = "Another advertisement is on screen.";
  else if (!DrawShowFailureLocked(ad.unitId_, message))
    message.clear();
  if (!message.empty()) {
    // The failure is queued rather than raised here, since the mutex is held and the handler may
    // call back. The advertisement stays loaded if it was, so Show can be tried again.
    std::weak_ptr<RewardedAd> weak = AsKind<RewardedAd>(ad.weak_from_this());
    PostLocked(0, [weak, message] {
      if (auto strong = weak.lock()) strong->OnAdFailedToShow.Raise(message);
    });
    return;
  }
  OpenOverlayLocked(ad);
}

std::optional<AdOverlay> AdvertisingService::CurrentOverlay() const {
  std::lock_guard lock(mutex_);
  if (!overlay_) return std::nullopt;
  return overlay_->view;
}

std::vector<AdBannerState> AdvertisingService::VisibleBanners() const {
  std::lock_guard lock(mutex_);
  std::vector<AdBannerState> out;
  // Loading and showing are separate flags, so a banner told to show before its load ends appears
  // once the load succeeds.
  for (const auto& weak : banners_)
    if (auto banner = weak.lock();
        banner && banner->loaded_ && banner->wantShown_ && !banner->destroyed_)
      out.push_back({banner->unitId_, banner->size_, banner->position_, IsTestDeviceLocked()});
  return out;
}

// Needs an open overlay. With a duration of 5 and 4 elapsed, a step of 3 stops at 5 and earns the
// reward; rewardEarned keeps further steps from paying again. With a duration of 0, even a step of
// 0 pays.
void AdvertisingService::AdvanceLocked(double seconds) {
  auto& view = overlay_->view;
  view.elapsedSeconds = std::min(view.durationSeconds, view.elapsedSeconds + Seconds(seconds));
  if (view.format != AdFormat::Rewarded || view.rewardEarned ||
      view.elapsedSeconds < view.durationSeconds)
    return;
  view.rewardEarned = true;
  // Taken from the settings at the moment of payout, not from when the showing began.
  Reward reward{settings_.rewardType, settings_.rewardAmount};
  PostLocked(0, [weak = AsKind<RewardedAd>(overlay_->ad), reward] {
    if (auto ad = weak.lock()) ad->OnUserEarnedReward.Raise(reward);
  });
}

void AdvertisingService::CloseLocked() {
  OverlayState overlay = std::move(*overlay_);
  // The screen is free from here on, so another Show can succeed before the closed event has been
  // raised.
  overlay_.reset();
  PostLocked(0, [weak = overlay.ad] {
    if (auto ad = weak.lock()) ad->OnAdClosed.Raise();
  });
}

bool AdvertisingService::AdvanceOverlay(double seconds) {
  std::lock_guard lock(mutex_);
  if (!overlay_) return false;
  AdvanceLocked(seconds);
  return true;
}

bool AdvertisingService::WatchToEnd() {
  std::lock_guard lock(mutex_);
  if (!overlay_) return false;
  // Advancing and closing happen under one lock, so no other call comes between them, and the
  // reward event is queued ahead of the closed event.
  AdvanceLocked(overlay_->view.RemainingSeconds());
  CloseLocked();
  return true;
}

bool AdvertisingService::CloseEarly() {
  std::lock_guard lock(mutex_);
  if (!overlay_) return false;
  CloseLocked();
  return true;
}

bool AdvertisingService::TapOverlay() {
  std::lock_guard lock(mutex_);
  if (!overlay_) return false;
  // For a rewarded advertisement the weak pointer is empty, so the task does nothing, yet the tap
  // still returns true.
  PostLocked(0, [weak = AsKind<InterstitialAd>(overlay_->ad)] {
    if (auto ad = weak.lock()) ad->OnAdLeavingApplication.Raise();
  });
  return true;
}

bool AdvertisingService::TapBanner() {
  std::lock_guard lock(mutex_);
  // Walks backwards because the newest banner is last. The tap only queues the opened and closed
  // events, in that order; the banner stays visible.
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
    auto banner = it->lock();
    if (!banner || !banner->loaded_ || !banner->wantShown_ || banner->destroyed_) continue;
    std::weak_ptr<BannerView> weak = banner;
    PostLocked(0, [weak] {
      if (auto b = weak.lock()) b->OnAdOpened.Raise();
    });
    PostLocked(0, [weak] {
      if (auto b = weak.lock()) b->OnAdClosed.Raise();
    });
    return true;
  }
  return false;
}

// ---- the advertisements' own calls -------------------------------------------------------

void BannerView::Load(const AdRequest&) {
  service_.LoadBanner(*this);
}
void BannerView::Show() {
  std::lock_guard lock(service_.mutex_);
  // Remembered even while nothing is loaded; the banner becomes visible when both flags are set.
  if (!destroyed_) wantShown_ = true;
}
void BannerView::Hide() {
  std::lock_guard lock(service_.mutex_);
  wantShown_ = false;
}
void BannerView::Destroy() {
  std::lock_guard lock(service_.mutex_);
  // Final: no code here clears this flag, later loads are refused, and a load still in flight
  // finds it set and ends without an event.
  destroyed_ = true;
  loaded_ = false;
  wantShown_ = false;
}
bool BannerView::IsLoaded() const {
  std::lock_guard lock(service_.mutex_);
  return loaded_;
}
bool BannerView::IsVisible() const {
  std::lock_guard lock(service_.mutex_);
  return loaded_ && wantShown_ && !destroyed_;
}

void FullScreenAd::Load(const AdRequest&) {
  service_.LoadFullScreen(*this);
}
bool FullScreenAd::IsLoaded() const {
  std::lock_guard lock(service_.mutex_);
  return loaded_;
}
void FullScreenAd::Destroy() {
  std::lock_guard lock(service_.mutex_);
  destroyed_ = true;
  loaded_ = false;
  auto& overlay = service_.overlay_;
  // Takes the advertisement off the screen if it is the one showing, without a closed event.
  // Another advertisement's overlay is left alone.
  if (overlay && overlay->ad.lock().get() == this) overlay.reset();
}

void InterstitialAd::Show() {
  service_.ShowInterstitial(*this);
}

void RewardedAd::Show() {
  service_.ShowRewarded(*this);
}

}  // namespace platform
