#include "platform/engine/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool mirror = false;
  StderrLogSink stderrSink;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

std::string EscapeLogText(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

void StderrLogSink::Write(LogLevel level, std::string_view line) {
  const std::string text = EscapeLogText(line);
  std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
}

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}
FileLogSink::~FileLogSink() {
  if (file_) std::fclose(file_);
}
void FileLogSink::Write(LogLevel level, std::string_view line) {
  if (!file_) return;
  const std::string text = EscapeLogText(line);
  std::fprintf(file_, "[%s] %s\n", LogLevelName(level), text.c_str());
  std::fflush(file_);
}

void CaptureLogSink::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  entries_.push_back({level, std::string(line)});
}
std::vector<CaptureLogSink::Entry> CaptureLogSink::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}
std::vector<std::string> CaptureLogSink::Lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_)
    out.push_back(e.text);
  return out;
}
bool CaptureLogSink::Contains(std::string_view text) const {
  return Count(text) > 0;
}
int CaptureLogSink::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const Entry& e) { return e.text == text; }));
}
void CaptureLogSink::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(std::move(sink));
}
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  std::lock_guard lock(State().mutex);
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}
void Log::ClearSinks() {
  std::lock_guard lock(State().mutex);
  State().sinks.clear();
}
void Log::MirrorToStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().mirror = on;
}
void Log::Write(LogLevel level, std::string_view line) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (state.sinks.empty() || state.mirror) state.stderrSink.Write(level, line);
  for (auto& sink : state.sinks)
    sink->Write(level, line);
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureLogSink>()) {
  Log::AddSink(sink_);
}
ScopedLogCapture::~ScopedLogCapture() {
  Log::RemoveSink(sink_);
}

}  // namespace platform
