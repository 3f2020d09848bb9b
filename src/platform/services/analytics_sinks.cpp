/*
 * Stores analytics records in memory or as JSON lines in a file, and reads such a file back. On
 * the file path, each record becomes text first and is then appended through one descriptor, which
 * is opened on first need and kept until the sink is destroyed. The reader parses line by line and
 * turns a bad line into an error text, so the rest of the log still loads. Writer and reader must
 * agree on the key names, because the key "string", "int" or "float" carries a parameter's type. A
 * mutex in each sink guards its state.
 */
#include "platform/services/analytics_sinks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/json_text.h"
#include "platform/engine/log.h"
#include "platform/services/data_paths.h"

namespace platform {

void CaptureAnalyticsSink::Write(const AnalyticsRecord& record) {
  std::lock_guard lock(mutex_);
  records_.push_back(record);
}

std::vector<AnalyticsRecord> CaptureAnalyticsSink::Records() const {
  std::lock_guard lock(mutex_);
  // The copy is made while the lock is held, so the caller can walk it while other threads keep
  // writing.
  return records_;
}

std::vector<AnalyticsRecord> CaptureAnalyticsSink::Events(std::string_view name) const {
  std::lock_guard lock(mutex_);
  std::vector<AnalyticsRecord> out;
  // A user property with the same name is not an event and is left out.
  for (const auto& record : records_)
    if (record.kind == AnalyticsRecord::Kind::Event && record.name == name) out.push_back(record);
  return out;
}

void CaptureAnalyticsSink::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

std::string AnalyticsRecordToJsonLine(const AnalyticsRecord& record) {
  // The ordered variant keeps keys in the order they are assigned, so every line starts with type,
  // time and name.
  nlohmann::ordered_json line;
  if (record.kind == AnalyticsRecord::Kind::Event) {
    line["type"] = "event";
    line["time"] = record.time;
    line["name"] = record.name;
    auto params = nlohmann::ordered_json::array();
    for (const auto& parameter : record.parameters) {
      nlohmann::ordered_json entry;
      entry["name"] = parameter.name;
      // The key written tells which alternative the value held: an integer 5 named "level" becomes
      // {"name":"level","int":5}, while a double goes under "float".
      if (const auto* text = std::get_if<std::string>(&parameter.value)) {
        entry["string"] = *text;
      } else if (const auto* real = std::get_if<double>(&parameter.value)) {
        // JSON has no NaN or infinity; they are written as text so no line becomes invalid.
        if (std::isfinite(*real))
          entry["float"] = *real;
        else
          entry["float"] = std::isnan(*real) ? "nan" : (*real > 0 ? "inf" : "-inf");
      } else {
        entry["int"] = std::get<std::int64_t>(parameter.value);
      }
      params.push_back(std::move(entry));
    }
    line["params"] = std::move(params);
  } else {
    line["type"] = "user_property";
    line["time"] = record.time;
    line["name"] = record.name;
    line["value"] = record.value;
  }
  // Invalid UTF-8 in a caller's text is replaced rather than thrown on.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::string path) : path_(std::move(path)) {}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() {
  if (fd_ >= 0) ::close(fd_);
}

// The caller must hold mutex_. A failed attempt leaves fd_ negative, so the next call tries again;
// it is const, with fd_ mutable, so that Available can use it.
bool JsonLinesAnalyticsSink::OpenLocked() const {
  if (fd_ >= 0) return true;
  const auto folder = std::filesystem::path(path_).parent_path();
  // An empty text from MakePrivateDirectory counts as success. A bare file name has no parent
  // folder and skips this step.
  if (!folder.empty() && !MakePrivateDirectory(folder.string()).empty()) return false;
  // O_NOFOLLOW makes the open fail if the last path component is a symbolic link, and O_CLOEXEC
  // keeps programs started later from inheriting the descriptor. The mode applies only when the
  // file is created.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  return fd_ >= 0;
}

bool JsonLinesAnalyticsSink::Available() const {
  std::lock_guard lock(mutex_);
  // Asking has a side effect: the folder and file are created if they do not exist yet.
  return OpenLocked();
}

void JsonLinesAnalyticsSink::Write(const AnalyticsRecord& record) {
  // The text is built before locking, so other writers wait only for the open and the write.
  const std::string line = AnalyticsRecordToJsonLine(record) + "\n";
  std::lock_guard lock(mutex_);
  // One write per line with O_APPEND: a line is never interleaved with another process's.
  if (OpenLocked() && ::write(fd_, line.data(), line.size()) == static_cast<ssize_t>(line.size()))
    return;
  // The flag is never reset, so a sink logs at most one failure however many records follow.
  if (!reportedFailure_) {
    reportedFailure_ = true;
    Debug::LogError("analytics: cannot write to " + path_ + ": " + std::strerror(errno) +
                    "; later records are dropped");
  }
}

namespace {

// Reads one line back into a record; throws a text saying what is wrong.
AnalyticsRecord ParseLine(const std::string& text) {
  nlohmann::json line;
  if (std::string error; !ParseJsonText(text, line, error)) throw std::string(error);
  if (!line.is_object()) throw std::string("not a JSON object");
  auto field = [&](const nlohmann::json& object, const char* key) -> std::string {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
      throw std::string("missing text field \"") + key + "\"";
    return it->get<std::string>();
  };
  AnalyticsRecord record;
  const std::string type = field(line, "type");
  record.time = field(line, "time");
  record.name = field(line, "name");
  if (type == "user_property") {
    record.kind = AnalyticsRecord::Kind::UserProperty;
    record.value = field(line, "value");
    return record;
  }
  if (type != "event") throw "unknown record type \"" + type + "\"";
  auto params = line.find("params");
  if (params == line.end() || !params->is_array()) throw std::string("missing \"params\" list");
  for (const auto& entry : *params) {
    if (!entry.is_object()) throw std::string("a parameter is not an object");
    AnalyticsParameter parameter{field(entry, "name"), {}};
    // The integer test comes before the float test, and a whole number stored under "float" is
    // still read as a double.
    if (auto s = entry.find("string"); s != entry.end() && s->is_string()) {
      parameter.value = s->get<std::string>();
    } else if (auto i = entry.find("int"); i != entry.end() && i->is_number_integer()) {
      parameter.value = i->get<std::int64_t>();
    } else if (auto f = entry.find("float"); f != entry.end() && f->is_number()) {
      parameter.value = f->get<double>();
    } else if (f != entry.end() && f->is_string()) {
      const std::string special = f->get<std::string>();
      const double inf = std::numeric_limits<double>::infinity();
      // Reverses the writer's texts for values JSON cannot hold; any text other than "inf" and
      // "-inf" becomes NaN.
      parameter.value = special == "inf" ? inf : special == "-inf" ? -inf : std::nan("");
    } else {
      throw "parameter \"" + parameter.name + "\" has no string, float or int value";
    }
    record.parameters.push_back(std::move(parameter));
  }
  return record;
}

}  // namespace

AnalyticsLog ReadAnalyticsLog(const std::string& path) {
  AnalyticsLog log;
  std::ifstream in(path);
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Counted before blank lines are skipped, so error texts give the real line in the file,
    // starting at 1.
    ++number;
    if (text.empty()) continue;
    try {
      // ParseLine throws before anything is appended, so a bad line never leaves a partial record
      // behind.
      log.records.push_back(ParseLine(text));
    } catch (const std::string& why) {
      log.errors.push_back(path + ":" + std::to_string(number) + ": " + why);
    } catch (const std::exception& e) {
      log.errors.push_back(path + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return log;
}

std::string AnalyticsLogPath(const std::string& stateDir) {
  return stateDir + "/analytics.jsonl";
}

}  // namespace platform
