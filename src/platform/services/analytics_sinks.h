#pragma once
// Where analytics records end up: a JSON-lines file on the player's machine, or memory (tests).

#include <mutex>
#include <string>
#include <vector>

#include "platform/services/analytics.h"

namespace platform {

/// Keeps every record in memory, for tests to inspect.
class CaptureAnalyticsSink : public AnalyticsSink {
 public:
  void Write(const AnalyticsRecord& record) override;
  /// Every record so far, oldest first.
  std::vector<AnalyticsRecord> Records() const;
  /// The events named `name`, oldest first.
  std::vector<AnalyticsRecord> Events(std::string_view name) const;
  /// Forgets every record.
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<AnalyticsRecord> records_;
};

/// Appends one JSON object per line to a file, created owner-only in an owner-only folder.
/// Line form:
///   {"type":"event","time":"…","name":"…","params":[{"name":"…","string"|"float"|"int":…},…]}
///   {"type":"user_property","time":"…","name":"…","value":"…"}
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  /// Writes to `path`; the file and its folder are made on the first record.
  explicit JsonLinesAnalyticsSink(std::string path);
  ~JsonLinesAnalyticsSink() override;
  JsonLinesAnalyticsSink(const JsonLinesAnalyticsSink&) = delete;
  JsonLinesAnalyticsSink& operator=(const JsonLinesAnalyticsSink&) = delete;
  void Write(const AnalyticsRecord& record) override;
  /// Whether the file can be opened for appending.
  bool Available() const override;
  /// The file written.
  const std::string& Path() const { return path_; }

 private:
  bool OpenLocked() const;
  std::string path_;
  mutable std::mutex mutex_;
  mutable int fd_ = -1;
  bool reportedFailure_ = false;
};

/// One JSON line as the file sink writes it; exposed for the reader and the tests.
std::string AnalyticsRecordToJsonLine(const AnalyticsRecord& record);

/// What ReadAnalyticsLog found: the records, and a text per line it could not read.
struct AnalyticsLog {
  /// Records in file order.
  std::vector<AnalyticsRecord> records;
  /// "<path>:<line>: <why>" for each unreadable line; those lines are skipped.
  std::vector<std::string> errors;
};

/// Reads a file written by JsonLinesAnalyticsSink. A missing file reads as empty.
AnalyticsLog ReadAnalyticsLog(const std::string& path);

/// The analytics log of an installation: "<stateDir>/analytics.jsonl".
std::string AnalyticsLogPath(const std::string& stateDir);

}  // namespace platform
