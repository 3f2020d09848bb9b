/*
 * Passes events and user properties to the added sinks as time-stamped records. LogEvent and
 * SetUserProperty build a record, and Write stamps and delivers it under mutex_, which also guards
 * the sink list and the collection switch. Dependency checks run as background tasks under a
 * separate lock and are joined by the destructor.
 */
#include "platform/services/analytics.h"

#include <exception>

#include "platform/engine/log.h"

namespace platform {

AnalyticsService::AnalyticsService(const Clock& clock) : clock_(clock) {}

AnalyticsService::~AnalyticsService() {
  std::vector<BackgroundTask> workers;
  {
    std::lock_guard lock(workersMutex_);
    // Swapped out so that the joins below happen without holding workersMutex_.
    workers.swap(workers_);
  }
  for (auto& worker : workers)
    worker.Join();
}

void AnalyticsService::AddSink(std::shared_ptr<AnalyticsSink> sink) {
  if (!sink) return;
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
}

void AnalyticsService::Write(AnalyticsRecord record) {
  std::lock_guard lock(mutex_);
  // Tested under the lock that SetCollectionEnabled takes, so once collection has been switched
  // off no further record reaches a sink.
  if (!collecting_) return;
  // Stamped under the lock so that the times in a sink never go backwards.
  record.time = clock_.Now().ToText();
  for (const auto& sink : sinks_)
    sink->Write(record);
}

void AnalyticsService::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
  AnalyticsRecord record;
  record.kind = AnalyticsRecord::Kind::Event;
  record.name = name;
  record.parameters = std::move(parameters);
  Write(std::move(record));
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  AnalyticsRecord record;
  record.kind = AnalyticsRecord::Kind::UserProperty;
  record.name = name;
  record.value = value;
  Write(std::move(record));
}

void AnalyticsService::SetCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collecting_ = enabled;
}

bool AnalyticsService::CollectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collecting_;
}

void AnalyticsService::CheckDependenciesAsync(std::function<void(DependencyStatus)> done) {
  std::vector<std::shared_ptr<AnalyticsSink>> sinks;
  {
    std::lock_guard lock(mutex_);
    // The copy shares ownership, so the sinks stay alive for the check, which runs without holding
    // mutex_ and does not block logging.
    sinks = sinks_;
  }
  std::lock_guard lock(workersMutex_);
  // A thread of its own on the desktop; the main loop runs it in a browser page.
  workers_.emplace_back([sinks = std::move(sinks), done = std::move(done)] {
    bool available = true;
    // Each sink is asked, even after one has said no, because the call stands left of the &&. With
    // no sinks the result is Available.
    for (const auto& sink : sinks)
      available = sink->Available() && available;
    if (!done) return;
    try {
      done(available ? DependencyStatus::Available : DependencyStatus::Unavailable);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("analytics: the dependency check's continuation threw: ") +
                      e.what());
    }
  });
}

}  // namespace platform
