#pragma once
// The services the game reaches outside the engine (settings store, clock, device, analytics,
// push messaging, main-thread queue, configuration, advertising, web requests, the browser),
// held once for the whole process.
//
// The app installs the real ones at start (InstallDesktopServices); tests install fakes for a
// scope with ScopedGameServices. Every getter is safe from any thread and returns a shared
// handle, so a caller keeps its service alive for as long as it uses it (the web client itself
// is used on the main thread only, see web_request.h).
//
// Whatever keeps state derived from the installed services (the analytics tracker reads its
// identifier from the store) compares Generation() with the one it was made under and makes
// itself again when they differ; Install calls nothing of the game's.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/services/advertising_service.h"
#include "platform/services/analytics.h"
#include "platform/services/browser.h"
#include "platform/services/clock.h"
#include "platform/services/configuration.h"
#include "platform/services/device_info.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/push_messaging.h"
#include "platform/services/settings_store.h"
#include "platform/services/web_request.h"

/// One set of services. Entries left empty are filled with in-memory stand-ins at Install.
struct GameServiceSet {
  /// The persistent key-value store.
  std::shared_ptr<platform::SettingsStore> settings;
  /// The local date and time.
  std::shared_ptr<platform::Clock> clock;
  /// Name, model, system, language and identifier of the device.
  std::shared_ptr<platform::DeviceInfo> device;
  /// The app-analytics service.
  std::shared_ptr<platform::AnalyticsService> analytics;
  /// The push-messaging service.
  std::shared_ptr<platform::PushMessaging> push;
  /// Work handed to the main thread.
  std::shared_ptr<platform::MainThreadQueue> mainThread;
  /// The configuration values.
  std::shared_ptr<const platform::GameConfiguration> configuration;
  /// The advertising simulation. Left empty, one is made from the configuration's simulation
  /// settings on first use (not at Install: it runs a thread that most tests never need).
  std::shared_ptr<platform::AdvertisingService> advertising;
  /// Web requests (the connectivity probe fetches the configuration's connectivityProbeUrl).
  /// Polled once a frame by WebClientSystem. Stand-in: a FakeWebClient.
  std::shared_ptr<platform::WebClient> web;
  /// Opens web pages in the player's browser. Stand-in: a RecordingBrowser.
  std::shared_ptr<platform::Browser> browser;
  /// Starts delivering push tokens and messages; run once, by the first NotificationManager,
  /// after it has subscribed, so nothing is delivered to nobody. Empty: nothing to start.
  std::function<void()> startPushMessaging;
};

/// The process-wide access point to the installed services.
class GameServices {
 public:
  /// Replaces the installed set (empty entries get in-memory stand-ins) and starts a new
  /// generation: state made from the old set is made again on its next use.
  static void Install(GameServiceSet set);
  /// The installed set (in-memory stand-ins until something is installed).
  static GameServiceSet Current();
  /// Counts the installs so far (0 before the first).
  static std::uint64_t Generation() { return generation_.load(); }

  /// The settings store.
  static std::shared_ptr<platform::SettingsStore> Settings() {
    return Entry(&GameServiceSet::settings);
  }
  /// The clock.
  static std::shared_ptr<platform::Clock> Clock() { return Entry(&GameServiceSet::clock); }
  /// The device information.
  static std::shared_ptr<platform::DeviceInfo> Device() { return Entry(&GameServiceSet::device); }
  /// The analytics service.
  static std::shared_ptr<platform::AnalyticsService> Analytics() {
    return Entry(&GameServiceSet::analytics);
  }
  /// The push-messaging service.
  static std::shared_ptr<platform::PushMessaging> Push() { return Entry(&GameServiceSet::push); }
  /// The main-thread work queue.
  static std::shared_ptr<platform::MainThreadQueue> MainThread() {
    return Entry(&GameServiceSet::mainThread);
  }
  /// The configuration.
  static std::shared_ptr<const platform::GameConfiguration> Configuration() {
    return Entry(&GameServiceSet::configuration);
  }
  /// The web client.
  static std::shared_ptr<platform::WebClient> Web() { return Entry(&GameServiceSet::web); }
  /// The browser opener.
  static std::shared_ptr<platform::Browser> Browser() { return Entry(&GameServiceSet::browser); }
  /// The advertising service (made on first use when the installed set has none).
  static std::shared_ptr<platform::AdvertisingService> Advertising();
  /// Runs the installed start action of push messaging the first time it is called after an
  /// Install; later calls do nothing. Returns whether this call ran it.
  static bool StartPushMessaging();

 private:
  /// One entry of the installed set, read under the lock.
  template <class T>
  static std::shared_ptr<T> Entry(std::shared_ptr<T> GameServiceSet::*entry) {
    std::lock_guard lock(Mutex());
    return Filled().*entry;
  }
  static std::mutex& Mutex();
  /// The installed set, filled with stand-ins on first use. Callers hold Mutex().
  static GameServiceSet& Filled();
  static inline std::atomic<std::uint64_t> generation_{0};
};

/// An analytics service that keeps its clock alive for as long as the service lives.
std::shared_ptr<platform::AnalyticsService> MakeAnalyticsService(
    std::shared_ptr<const platform::Clock> clock);

/// Where InstallDesktopServices keeps the player's files; empty entries take the XDG defaults.
struct DesktopServicePaths {
  /// Settings store, device identifier, push token and inbox.
  std::string dataDir;
  /// The analytics log.
  std::string stateDir;
  /// The configuration file.
  std::string configFile;
  /// --offline: the configuration's `offline` is set whatever the file says.
  bool offline = false;
};

/// Installs the real services of a desktop run: the SQLite store, the system clock, the Linux
/// device, analytics written to the JSON-lines log, the local push service, the file
/// configuration and the advertising simulation with the configured settings.
void InstallDesktopServices(const DesktopServicePaths& paths);

/// Installs a set of services for the length of a scope and puts the previous set back after;
/// each end starts a new analytics run. For tests.
class ScopedGameServices {
 public:
  /// Installs `set` (empty entries get in-memory stand-ins).
  explicit ScopedGameServices(GameServiceSet set = {});
  /// Reinstalls the set that was there before.
  ~ScopedGameServices();
  ScopedGameServices(const ScopedGameServices&) = delete;
  ScopedGameServices& operator=(const ScopedGameServices&) = delete;

 private:
  GameServiceSet previous_;
};
