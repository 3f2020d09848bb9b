#pragma once
// The app-analytics service: named events with ordered, typed parameters, user properties, a
// collection switch and a start-up dependency check. Records go to pluggable sinks.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/services/clock.h"
#include "platform/services/service_threads.h"

namespace platform {

/// A parameter value: text, floating-point or 64-bit integer. The type is kept end to end.
using AnalyticsValue = std::variant<std::string, double, std::int64_t>;

/// One named parameter of an event.
struct AnalyticsParameter {
  /// The parameter name.
  std::string name;
  /// The value with its type.
  AnalyticsValue value;
  /// Parameters compare by name, type and value.
  bool operator==(const AnalyticsParameter&) const = default;
};

/// What a sink receives: an event or a user property, stamped with the local time.
struct AnalyticsRecord {
  /// Which of the two calls made the record.
  enum class Kind { Event, UserProperty };
  /// Event or user property.
  Kind kind = Kind::Event;
  /// Local date-time text of the call.
  std::string time;
  /// Event name or property name.
  std::string name;
  /// Event parameters in the order given (events only).
  std::vector<AnalyticsParameter> parameters;
  /// Property value (user properties only).
  std::string value;
  /// Records compare field by field.
  bool operator==(const AnalyticsRecord&) const = default;
};

/// Receives records. Called under the service's lock, one record at a time, on the thread that
/// logged it; must not call back into the service.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  /// Stores or forwards one record.
  virtual void Write(const AnalyticsRecord& record) = 0;
  /// Whether the sink can take records now (checked by the dependency check).
  virtual bool Available() const { return true; }
};

/// The outcome of the dependency check.
enum class DependencyStatus { Available, Unavailable };

/// The analytics service. Thread-safe: events may be logged from any thread.
class AnalyticsService {
 public:
  /// Stamps records with the given clock, which must outlive the service.
  explicit AnalyticsService(const Clock& clock);
  /// Waits for running dependency checks to finish.
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  /// Adds a sink; every later record goes to every sink in the order they were added.
  void AddSink(std::shared_ptr<AnalyticsSink> sink);
  /// Records an event with its parameters in the given order. Dropped while collection is off.
  void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});
  /// Records a user property. Dropped while collection is off.
  void SetUserProperty(std::string_view name, std::string_view value);
  /// Switches collection on or off (on at start).
  void SetCollectionEnabled(bool enabled);
  /// Whether records are being kept.
  bool CollectionEnabled() const;
  /// Checks on a worker thread that every sink can take records and calls `done` there with
  /// the result. `done` must not touch main-thread state; hand such work to MainThreadQueue.
  void CheckDependenciesAsync(std::function<void(DependencyStatus)> done);

 private:
  void Write(AnalyticsRecord record);

  const Clock& clock_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
  bool collecting_ = true;
  std::mutex workersMutex_;
  std::vector<BackgroundTask> workers_;
};

}  // namespace platform
