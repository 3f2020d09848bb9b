#include "floor/game_services.h"

#include <cstdlib>
#include <mutex>
#include <utility>

#include "platform/engine/log.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/data_paths.h"
#include "platform/services/host_services.h"
#include "platform/services/memory_settings_store.h"

namespace {

// Filled on first use, so code that runs before any Install still finds working services.
GameServiceSet& Installed() {
  static GameServiceSet set;
  return set;
}

bool& PushStarted() {
  static bool started = false;
  return started;
}

// Fills only what is empty, leaving `advertising` and `startPushMessaging` as they are. The clock
// has to come before the analytics, because MakeAnalyticsService dereferences it.
void FillMissing(GameServiceSet& set) {
  if (!set.settings) set.settings = std::make_shared<platform::MemorySettingsStore>();
  if (!set.clock) set.clock = std::make_shared<platform::SystemClock>();
  if (!set.device) set.device = std::make_shared<platform::FakeDeviceInfo>();
  if (!set.analytics) set.analytics = MakeAnalyticsService(set.clock);
  if (!set.push) set.push = std::make_shared<platform::FakePushMessaging>();
  if (!set.mainThread) set.mainThread = std::make_shared<platform::MainThreadQueue>();
  if (!set.configuration) set.configuration = std::make_shared<platform::GameConfiguration>();
  if (!set.web) set.web = std::make_shared<platform::FakeWebClient>();
  if (!set.browser) set.browser = std::make_shared<platform::RecordingBrowser>();
}

}  // namespace

std::mutex& GameServices::Mutex() {
  static std::mutex mutex;
  return mutex;
}

GameServiceSet& GameServices::Filled() {
  GameServiceSet& set = Installed();
  if (!set.settings) FillMissing(set);
  return set;
}

void GameServices::Install(GameServiceSet set) {
  FillMissing(set);
  GameServiceSet old;
  {
    std::lock_guard lock(Mutex());
    old = std::exchange(Installed(), std::move(set));
    // Lets the new set's own start action run once, even if the old set's has already run.
    PushStarted() = false;
    // Raised after the swap and under the lock, so whoever sees the new number also gets the new
    // set. A reader that took the old number just before may already get new services; it merely
    // rebuilds its state once more.
    ++generation_;
  }
  // `old` is released here, outside the lock: a service's destructor may wait for its threads.
}

GameServiceSet GameServices::Current() {
  std::lock_guard lock(Mutex());
  return Filled();
}

std::shared_ptr<platform::AdvertisingService> GameServices::Advertising() {
  std::lock_guard lock(Mutex());
  GameServiceSet& set = Filled();
  // Checked and made under the lock, so two threads asking at once share one service. It is stored
  // in the installed set and is dropped with it at the next Install.
  if (!set.advertising)
    set.advertising = std::make_shared<platform::AdvertisingService>(
        set.configuration->adSimulation, set.device->UniqueIdentifier());
  return set.advertising;
}

bool GameServices::StartPushMessaging() {
  std::function<void()> start;
  {
    std::lock_guard lock(Mutex());
    if (PushStarted()) return false;
    // Set before the action runs, so a second call from another thread or from a token handler
    // returns false instead of starting twice. The result is true even when the set has no start
    // action.
    PushStarted() = true;
    // Copied, so the action stays valid if an Install replaces the set while it runs.
    start = Filled().startPushMessaging;
  }
  if (start) start();  // outside the lock: it raises the token event, whose handlers may log
  return true;
}

// `clock` must not be null, as it is dereferenced at once.
std::shared_ptr<platform::AnalyticsService> MakeAnalyticsService(
    std::shared_ptr<const platform::Clock> clock) {
  // The service keeps a reference to its clock; the deleter keeps the clock alive until the
  // service is gone, whoever holds the last handle.
  auto* service = new platform::AnalyticsService(*clock);
  return std::shared_ptr<platform::AnalyticsService>(
      service, [clock = std::move(clock)](platform::AnalyticsService* s) { delete s; });
}

// Builds the complete set in a local variable and installs it in the last step, so other threads
// never see it half made.
void InstallDesktopServices(const DesktopServicePaths& paths) {
  auto opt = [](const std::string& s) {
    return s.empty() ? std::nullopt : std::optional<std::string>(s);
  };
  const std::string dataDir = platform::DataPaths::DataDir(opt(paths.dataDir));
  const std::string stateDir = platform::DataPaths::StateDir(opt(paths.stateDir));
  const std::string configFile = platform::DataPaths::ConfigFile(opt(paths.configFile));

  GameServiceSet set;
  // A failure is logged and the start goes on with the same folder.
  if (std::string error = platform::MakePrivateDirectory(dataDir); !error.empty())
    platform::Debug::LogError("Services: cannot make the data folder '" + dataDir + "': " + error);
  set.settings = platform::OpenSettingsStore(dataDir);
  set.clock = std::make_shared<platform::SystemClock>();
  set.device = std::make_shared<platform::LinuxDeviceInfo>(dataDir);
  set.analytics = MakeAnalyticsService(set.clock);
  set.analytics->AddSink(
      std::make_shared<platform::JsonLinesAnalyticsSink>(platform::AnalyticsLogPath(stateDir)));
  // The second argument is true when a file was named, either in `paths` or through the
  // environment variable, even if that variable is empty.
  auto configuration = std::make_shared<platform::GameConfiguration>(
      platform::LoadConfiguration(
          configFile, !paths.configFile.empty() || std::getenv("RUBOUT_CONFIG") != nullptr)
          .configuration);
  // Can only switch offline on; without the flag the file's value stands.
  if (paths.offline) configuration->offline = true;
  auto push = std::make_shared<platform::LocalPushMessaging>(dataDir);
  const double pollSeconds = configuration->pushInboxPollSeconds;
  // The start action holds the service weakly: it must not keep it alive after a replacement.
  set.startPushMessaging = [weak = std::weak_ptr<platform::LocalPushMessaging>(push), pollSeconds] {
    if (auto service = weak.lock()) service->Start(pollSeconds);
  };
  set.push = push;
  set.configuration = configuration;
  set.mainThread = std::make_shared<platform::MainThreadQueue>();
  set.advertising = std::make_shared<platform::AdvertisingService>(configuration->adSimulation,
                                                                   set.device->UniqueIdentifier());
  set.web = platform::MakeHostWebClient(configuration->webRequestTimeoutSeconds);
  set.browser = platform::MakeHostBrowser();
  GameServices::Install(std::move(set));
}

// The current set is saved in the initializer, before the body replaces it. Current fills it
// first, so what is saved has working services even if nothing was installed.
ScopedGameServices::ScopedGameServices(GameServiceSet set) : previous_(GameServices::Current()) {
  GameServices::Install(std::move(set));
}

ScopedGameServices::~ScopedGameServices() {
  // Puts back the same service objects, with the state they hold, not fresh ones. Nested scopes
  // must end in reverse order, or an inner scope's set would return.
  GameServices::Install(std::move(previous_));
}
