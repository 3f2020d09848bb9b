/*
 * Holds the process-wide set of services behind one mutex and hands them out as shared pointers,
 * so a caller's service stays alive even if another set is installed meanwhile. Install replaces
 * the whole set at once, and the getters go through Locked, which fills the set if nothing was
 * installed before. InstallDesktopServices builds a set backed by files and the local machine and
 * installs it, while ScopedGameServices swaps a set in and puts the previous one back when it is
 * destroyed.
 */
#include "telemetry/game_services.h"

#include <mutex>
#include <utility>

#include "platform/engine/log.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/data_paths.h"
#include "platform/services/memory_settings_store.h"
#include "telemetry/analytic_manager.h"

namespace {

// Not recursive: code that holds it must use Locked() and never a GameServices getter, which would
// lock it a second time.
std::mutex& ServicesMutex() {
  static std::mutex mutex;
  return mutex;
}

// Filled on first use, so code that runs before any Install still finds working services.
GameServiceSet& Installed() {
  static GameServiceSet set;
  return set;
}

// Guarded by ServicesMutex(). It belongs to the current installation: Install clears it, so the
// start action can run once after each Install.
bool& PushStarted() {
  static bool started = false;
  return started;
}

// Keeps what the caller supplied and makes the rest. The clock must come before the analytics
// service, which is built on it. The advertising service and the push start action are left empty;
// the first is made on request, the second may stay empty.
void FillMissing(GameServiceSet& set) {
  if (!set.settings) set.settings = std::make_shared<platform::MemorySettingsStore>();
  if (!set.clock) set.clock = std::make_shared<platform::SystemClock>();
  if (!set.device) set.device = std::make_shared<platform::FakeDeviceInfo>();
  if (!set.analytics) set.analytics = MakeAnalyticsService(set.clock);
  if (!set.push) set.push = std::make_shared<platform::FakePushMessaging>();
  if (!set.mainThread) set.mainThread = std::make_shared<platform::MainThreadQueue>();
  if (!set.configuration) set.configuration = std::make_shared<platform::GameConfiguration>();
}

// The installed set, filled with stand-ins on first use. Callers hold ServicesMutex().
GameServiceSet& Locked() {
  GameServiceSet& set = Installed();
  // The settings pointer alone tells whether the set is filled, because a set gets here only
  // through FillMissing, which leaves no settings pointer null.
  if (!set.settings) FillMissing(set);
  return set;
}

}  // namespace

void GameServices::Install(GameServiceSet set) {
  // Done on the local set before locking, so other threads are not held up while services are
  // built.
  FillMissing(set);
  GameServiceSet old;
  {
    std::lock_guard lock(ServicesMutex());
    old = std::exchange(Installed(), std::move(set));
    PushStarted() = false;
  }
  // The tracker read its identifier from the old store: the next use makes it again.
  AnalyticManager::ResetInstanceForTests();
  // `old` is released here, outside the lock: a service's destructor may wait for its threads.
}

// The copy shares the services with the installed set and keeps them alive after a replacement.
GameServiceSet GameServices::Current() {
  std::lock_guard lock(ServicesMutex());
  return Locked();
}

std::shared_ptr<platform::SettingsStore> GameServices::Settings() {
  std::lock_guard lock(ServicesMutex());
  return Locked().settings;
}

std::shared_ptr<platform::Clock> GameServices::Clock() {
  std::lock_guard lock(ServicesMutex());
  return Locked().clock;
}

std::shared_ptr<platform::DeviceInfo> GameServices::Device() {
  std::lock_guard lock(ServicesMutex());
  return Locked().device;
}

std::shared_ptr<platform::AnalyticsService> GameServices::Analytics() {
  std::lock_guard lock(ServicesMutex());
  return Locked().analytics;
}

std::shared_ptr<platform::PushMessaging> GameServices::Push() {
  std::lock_guard lock(ServicesMutex());
  return Locked().push;
}

std::shared_ptr<platform::MainThreadQueue> GameServices::MainThread() {
  std::lock_guard lock(ServicesMutex());
  return Locked().mainThread;
}

std::shared_ptr<const platform::GameConfiguration> GameServices::Configuration() {
  std::lock_guard lock(ServicesMutex());
  return Locked().configuration;
}

std::shared_ptr<platform::AdvertisingService> GameServices::Advertising() {
  std::lock_guard lock(ServicesMutex());
  GameServiceSet& set = Locked();
  // Made on the first request when the set came without one, then kept, so later callers share it.
  // Locked has already ensured the configuration and the device it reads.
  if (!set.advertising)
    set.advertising = std::make_shared<platform::AdvertisingService>(
        set.configuration->adSimulation, set.device->UniqueIdentifier());
  return set.advertising;
}

// True for the first call after an Install, even when the set has no start action, and false
// afterwards. Testing and setting the mark under one lock means that of two threads calling
// together only one starts delivery.
bool GameServices::StartPushMessaging() {
  std::function<void()> start;
  {
    std::lock_guard lock(ServicesMutex());
    if (PushStarted()) return false;
    PushStarted() = true;
    start = Locked().startPushMessaging;
  }
  if (start) start();  // outside the lock: it raises the token event, whose handlers may log
  return true;
}

std::shared_ptr<platform::AnalyticsService> MakeAnalyticsService(
    std::shared_ptr<const platform::Clock> clock) {
  // The service keeps a reference to its clock; the deleter keeps the clock alive until the
  // service is gone, whoever holds the last handle.
  auto* service = new platform::AnalyticsService(*clock);
  return std::shared_ptr<platform::AnalyticsService>(
      service, [clock = std::move(clock)](platform::AnalyticsService* s) { delete s; });
}

void InstallDesktopServices(const DesktopServicePaths& paths) {
  // An empty path becomes "not given", which leaves the choice of folder or file to DataPaths.
  auto opt = [](const std::string& s) {
    return s.empty() ? std::nullopt : std::optional<std::string>(s);
  };
  const std::string dataDir = platform::DataPaths::DataDir(opt(paths.dataDir));
  const std::string stateDir = platform::DataPaths::StateDir(opt(paths.stateDir));
  const std::string configFile = platform::DataPaths::ConfigFile(opt(paths.configFile));

  GameServiceSet set;
  // A failure is logged and start-up goes on.
  if (std::string error = platform::MakePrivateDirectory(dataDir); !error.empty())
    platform::Debug::LogError("Services: cannot make the data folder '" + dataDir + "': " + error);
  set.settings = platform::OpenSettingsStore(dataDir);
  set.clock = std::make_shared<platform::SystemClock>();
  set.device = std::make_shared<platform::LinuxDeviceInfo>(dataDir);
  set.analytics = MakeAnalyticsService(set.clock);
  // Added before the set is installed, so events sent through GameServices cannot precede the
  // sink.
  set.analytics->AddSink(
      std::make_shared<platform::JsonLinesAnalyticsSink>(platform::AnalyticsLogPath(stateDir)));
  auto configuration = std::make_shared<platform::GameConfiguration>(
      platform::LoadConfiguration(configFile).configuration);
  auto push = std::make_shared<platform::LocalPushMessaging>(dataDir);
  // Copied out so that the start action carries a plain number and need not hold the
  // configuration.
  const double pollSeconds = configuration->pushInboxPollSeconds;
  // The start action holds the service weakly: it must not keep it alive after a replacement.
  set.startPushMessaging = [weak = std::weak_ptr<platform::LocalPushMessaging>(push), pollSeconds] {
    // StartPushMessaging runs its copy of this action after unlocking, so an Install may have
    // released the service by then; the lock then yields null and nothing starts.
    if (auto service = weak.lock()) service->Start(pollSeconds);
  };
  set.push = push;
  set.configuration = configuration;
  set.mainThread = std::make_shared<platform::MainThreadQueue>();
  set.advertising = std::make_shared<platform::AdvertisingService>(configuration->adSimulation,
                                                                   set.device->UniqueIdentifier());
  GameServices::Install(std::move(set));
}

// The current set is saved before the body replaces it. If nothing was installed yet, Current
// fills a set first, so there is a complete one to restore.
ScopedGameServices::ScopedGameServices(GameServiceSet set) : previous_(GameServices::Current()) {
  GameServices::Install(std::move(set));
}

// Nested scopes must end in reverse order: with A, then B inside it, ending A first would let B
// put A's set back.
ScopedGameServices::~ScopedGameServices() {
  GameServices::Install(std::move(previous_));
}
