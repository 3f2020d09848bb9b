/*
 * Passes game events to the installed analytics service, taking the spaces out of names, keys and
 * values on the way. Start asks for the dependency check, whose callback sets an atomic flag from
 * another thread, and ServiceReady reads that flag without a lock. The identifier is a string, so
 * it has its own mutex and is handed out as a copy. Flag and identifier belong to the process, not
 * to an instance, and stay until ResetForTests clears them.
 */
#include "telemetry/analytics_manager.h"

#include <atomic>
#include <mutex>

#include "floor/game_services.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

std::atomic<bool> serviceReady{false};

// Made on the first call, so it is usable even from code that runs during static initialisation.
std::mutex& IdMutex() {
  static std::mutex mutex;
  return mutex;
}
std::string& UniqueUserIdSlot() {
  static std::string id;
  return id;
}

// Works on its own copy, so the caller's text is unchanged. Only the space character goes, tabs
// and line breaks stay: "level 1 start" becomes "level1start".
std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// What obtaining the service's default application object amounts to here: the service needs
// no further setting up, so the mark only records that start-up has finished. Runs on the
// service's worker thread and touches no game state.
void ObtainDefaultApp() {
  serviceReady = true;
}

}  // namespace

std::string AnalyticsManager::UniqueUserId() {
  std::lock_guard lock(IdMutex());
  return UniqueUserIdSlot();
}

bool AnalyticsManager::ServiceReady() {
  return serviceReady;
}

void AnalyticsManager::ResetForTests() {
  ForgetInstance();
  serviceReady = false;
  std::lock_guard lock(IdMutex());
  UniqueUserIdSlot().clear();
}

void AnalyticsManager::Awake() {
  platform::Debug::Log(" AnalyticsManager awake");
  SingletonDontDestroy<AnalyticsManager>::Awake();
}

void AnalyticsManager::Start() {
  // The same step follows whether the dependencies are there or not.
  GameServices::Analytics()->CheckDependenciesAsync(
      [](platform::DependencyStatus) { ObtainDefaultApp(); });
}

void AnalyticsManager::OnAdvertisingIdentifierRecieved(const std::string& advertisingId,
                                                       [[maybe_unused]] bool trackingEnabeld,
                                                       [[maybe_unused]] const std::string& error) {
  {
    // The lock covers the assignment alone and is released before the service is called below.
    std::lock_guard lock(IdMutex());
    UniqueUserIdSlot() = advertisingId;
  }
  platform::Debug::Log(" AnalyticsManager init  ");
  GameServices::Analytics()->SetCollectionEnabled(true);
  platform::Debug::Log("Call reporter initialize");
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
  GameServices::Analytics()->LogEvent(WithoutBlanks(eventName));
}

void AnalyticsManager::LogEvent(const std::string& eventName,
                                const std::map<std::string, std::string>& eventParameters) {
  platform::Debug::Log("LogEvent: " + eventName);
  // One "key:value," line per entry, with the spaces still in; an empty map logs an empty text.
  std::string entries;
  for (const auto& [key, value] : eventParameters)
    entries += key + ":" + value + ",\n";
  platform::Debug::Log(entries);
  SendWithoutBlanks(eventName, eventParameters);
}

void AnalyticsManager::LogPurchaseEvent(const std::string& eventName,
                                        const std::map<std::string, std::string>& eventParameters,
                                        [[maybe_unused]] float logPurchase,
                                        [[maybe_unused]] const std::string& currency) {
  platform::Debug::Log("LogPurchaseEvent: " + eventName);
  std::string entries;
  for (const auto& [key, value] : eventParameters)
    entries += key + ": " + value + ",\n";
  platform::Debug::Log(entries);
  SendWithoutBlanks(eventName, eventParameters);
}

// The parameters keep the map's order of the original keys. Keys are not merged after the removal:
// "a b" and "ab" give two parameters named "ab".
void AnalyticsManager::SendWithoutBlanks(
    const std::string& eventName, const std::map<std::string, std::string>& eventParameters) {
  std::vector<platform::AnalyticsParameter> params;
  params.reserve(eventParameters.size());
  for (const auto& [key, value] : eventParameters)
    params.push_back({WithoutBlanks(key), WithoutBlanks(value)});
  GameServices::Analytics()->LogEvent(WithoutBlanks(eventName), std::move(params));
}
