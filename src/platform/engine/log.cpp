/*
 * Routes each log line from Log::Write to the installed sinks, and to stderr when there are none
 * or mirroring is on. One process-wide state holds the sinks and settings, and its mutex stays
 * locked while the sinks write. The stderr and file sinks therefore have no lock of their own and
 * rely on being called through Log. They escape the text first, so one call makes one physical
 * line. The rotating sink also folds repeats and watches the file's size, while the capture sink
 * stores raw text for tests to query.
 */
#include "platform/engine/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {
// The stderr sink is a member, not an entry in sinks, so it is there even when the list is empty.
struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool mirror = false;
  LogLevel terminalLevel = LogLevel::Info;
  StderrLogSink stderrSink;
};
// Built on first use, so code that logs during static initialization still finds a ready state.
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
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and pass the test for
    // below 0x20; as unsigned it goes through unchanged.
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
      // One digit per half byte: escape, 0x1b, gives 1 and 11, written as \x1b.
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

namespace {
// Level, text and newline together, so the rotating sink can compare, measure and write the same
// string.
std::string Record(LogLevel level, std::string_view line) {
  return std::string("[") + LogLevelName(level) + "] " + EscapeLogText(line) + "\n";
}
}  // namespace

RotatingFileLogSink::RotatingFileLogSink(std::string path, std::size_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {
  Open();
}

RotatingFileLogSink::~RotatingFileLogSink() {
  // Must come before the close, or a count still pending would be lost.
  FlushRepeats();
  if (file_) std::fclose(file_);
}

// Called by the constructor and again after each rotation. On failure file_ stays null, error_
// holds the reason and Put drops its records.
void RotatingFileLogSink::Open() {
  // Owner-only: the log may name the player's folders.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = std::strerror(errno);
    return;
  }
  ::fchmod(fd, 0600);
  // On success the stream owns the descriptor, and fclose closes both.
  file_ = ::fdopen(fd, "a");
  if (!file_) {
    // Read errno before close, which may change it.
    error_ = std::strerror(errno);
    ::close(fd);
    return;
  }
  struct stat info {};
  // An existing file's length counts towards the limit, since the file is appended to across runs.
  size_ = ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

void RotatingFileLogSink::Put(const std::string& record) {
  if (!file_) return;
  // With a limit of 100, a file of 90 and a record of 20 rotates; a file of 80 does not. An empty
  // file is never rotated, so a record longer than the limit is still written whole.
  if (size_ > 0 && size_ + record.size() > maxBytes_) {
    std::fclose(file_);
    file_ = nullptr;
    std::rename(path_.c_str(), (path_ + ".1").c_str());
    Open();
    if (!file_) return;
  }
  std::fwrite(record.data(), 1, record.size(), file_);
  std::fflush(file_);
  size_ += record.size();
}

void RotatingFileLogSink::FlushRepeats() {
  if (repeats_ == 0) return;
  Put("[info] (the line above " + std::to_string(repeats_) + " more time" +
      (repeats_ == 1 ? "" : "s") + ")\n");
  // Counts only the extra copies: three equal lines give the record once, then "2 more times".
  repeats_ = 0;
}

void RotatingFileLogSink::Write(LogLevel level, std::string_view line) {
  std::string record = Record(level, line);
  // The level is part of the record, so the same text at another level is no repeat. last_ starts
  // empty and a record never is, so the first line is written.
  if (record == last_) {
    ++repeats_;
    return;
  }
  // The count speaks of "the line above", so it has to go out before the new record.
  FlushRepeats();
  Put(record);
  last_ = std::move(record);
}

void CaptureLogSink::Write(LogLevel level, std::string_view line) {
  // Tests read the entries without holding the log's lock, so this sink needs its own.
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
  // Takes no lock here: Count locks the mutex, which is not recursive.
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
  // Matches by pointer and removes every copy; a sink that is not installed is no error.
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
bool Log::MirrorsToStderr() {
  std::lock_guard lock(State().mutex);
  return State().mirror;
}
void Log::SetTerminalLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().terminalLevel = level;
}
LogLevel Log::TerminalLevel() {
  std::lock_guard lock(State().mutex);
  return State().terminalLevel;
}
void Log::Write(LogLevel level, std::string_view line) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // The level filters stderr alone. With mirroring on and the level at Warning, an Info line
  // reaches the sinks but not the terminal.
  if ((state.sinks.empty() || state.mirror) && level >= state.terminalLevel)
    state.stderrSink.Write(level, line);
  for (auto& sink : state.sinks)
    sink->Write(level, line);
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureLogSink>()) {
  // While this sink is installed the list is not empty, so stderr stays quiet unless mirroring is
  // on.
  Log::AddSink(sink_);
}
ScopedLogCapture::~ScopedLogCapture() {
  Log::RemoveSink(sink_);
}

}  // namespace platform
