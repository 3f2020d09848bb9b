#pragma once
// Starts the analytics service when the game launches and offers a raw event logger.
//
// One AnalyticsManager is kept across scene changes; a later one (another load of a scene
// that holds one) destroys its own object at creation. Before its first frame it runs the
// service's dependency check; when the check completes, on the service's worker thread and
// whatever its result, the service is set up. The game's own telemetry goes through
// AnalyticManager, not through this component.
//
// Collection: nothing on this platform supplies an advertising identifier, so
// OnAdvertisingIdentifierRecieved never runs and collection stays at the service's default,
// which is on. The analytics log stays on the player's machine.

#include <map>
#include <string>

#include "floor/singleton.h"

/// The analytics start-up component.
class AnalyticsManager : public SingletonDontDestroy<AnalyticsManager> {
 public:
  /// A session-start event name that nothing sends.
  static inline const std::string START = "SessionStart";

  /// The registered instance (null until one is created, and after it is destroyed). Unlike
  /// the base's, it never makes one: a tracker made on demand would start the service late.
  static AnalyticsManager* Instance() { return StoredInstance(); }
  /// The advertising identifier last received; empty otherwise.
  static std::string UniqueUserId();
  /// Whether a dependency check has completed and the service was set up (any thread).
  static bool ServiceReady();

  /// Logs the awakening; stays the one instance, or destroys its own object when another is.
  void Awake() override;
  /// Starts the dependency check.
  void Start() override;

  /// Keeps the advertising identifier and switches collection on.
  void OnAdvertisingIdentifierRecieved(const std::string& advertisingId, bool trackingEnabeld,
                                       const std::string& error);
  /// Sends an event without parameters; blanks are removed from the name.
  void LogEvent(const std::string& eventName);
  /// Logs the event and its entries as given, then sends it with blanks removed from the
  /// name, the keys and the values (text parameters, in key order).
  void LogEvent(const std::string& eventName,
                const std::map<std::string, std::string>& eventParameters);
  /// As LogEvent with parameters, under purchase log texts; price and currency are not sent.
  void LogPurchaseEvent(const std::string& eventName,
                        const std::map<std::string, std::string>& eventParameters,
                        float logPurchase, const std::string& currency);

  /// Forgets the instance, the identifier and the ready mark (tests).
  static void ResetForTests();

 private:
  static void SendWithoutBlanks(const std::string& eventName,
                                const std::map<std::string, std::string>& eventParameters);
};
