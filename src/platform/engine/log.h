#pragma once
// The debug log: free-form lines at three levels, written to pluggable sinks.
// With no sink installed, lines go to stderr. Thread-safe.

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

/// Receives every log line. Called under the log's lock: a sink must not log.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

/// The text as it goes into a log file: control characters (a newline, a carriage return, an
/// escape sequence) written as \n, \r, \t or \xHH and backslashes doubled, so each record
/// stays one line and text from outside (an address, a file name) cannot forge another.
std::string EscapeLogText(std::string_view line);

/// Writes "[level] line" to stderr, the line escaped (EscapeLogText).
class StderrLogSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
};

/// Appends "[level] line" to a file, the line escaped (EscapeLogText), flushed per line.
class FileLogSink : public LogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  bool IsOpen() const { return file_ != nullptr; }
  void Write(LogLevel level, std::string_view line) override;

 private:
  std::FILE* file_ = nullptr;
};

/// The run's own log file: appends "[level] line" (escaped, flushed per line) to a file made
/// owner-only, and keeps it small. When a line would take the file past `maxBytes`, the file
/// becomes `path`.1 (replacing an older one) and a new file is begun, so the two together
/// never hold much more than twice `maxBytes`. A line repeated at once (a per-frame diagnostic)
/// is written once, followed, when another line comes or the sink closes, by one line that
/// counts the repeats.
class RotatingFileLogSink : public LogSink {
 public:
  RotatingFileLogSink(std::string path, std::size_t maxBytes);
  ~RotatingFileLogSink() override;
  RotatingFileLogSink(const RotatingFileLogSink&) = delete;
  RotatingFileLogSink& operator=(const RotatingFileLogSink&) = delete;
  bool IsOpen() const { return file_ != nullptr; }
  /// Why the file could not be opened, or empty.
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }
  void Write(LogLevel level, std::string_view line) override;

 private:
  void Open();
  void Put(const std::string& record);
  void FlushRepeats();

  std::string path_;
  std::size_t maxBytes_;
  std::FILE* file_ = nullptr;
  std::size_t size_ = 0;
  std::string error_;
  std::string last_;  // the last record written, to fold its repeats
  long repeats_ = 0;
};

/// Keeps every line in memory, for tests.
class CaptureLogSink : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  void Write(LogLevel level, std::string_view line) override;
  std::vector<Entry> Entries() const;
  /// The texts alone, in order.
  std::vector<std::string> Lines() const;
  /// Whether some line equals text exactly.
  bool Contains(std::string_view text) const;
  /// How many lines equal text exactly.
  int Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

/// The process-wide log. Sinks are shared: a sink stays alive while installed.
class Log {
 public:
  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  /// Removes every sink (lines then go to stderr again).
  static void ClearSinks();
  /// Whether lines go to stderr when other sinks are installed too (default: no).
  static void MirrorToStderr(bool on);
  static bool MirrorsToStderr();
  /// The least level written to stderr (default: Info, every line). The game's terminal shows
  /// warnings and errors unless the player asks for more.
  static void SetTerminalLevel(LogLevel level);
  static LogLevel TerminalLevel();
  static void Write(LogLevel level, std::string_view line);
};

/// The calls the game writes its diagnostics with.
namespace Debug {
inline void Log(std::string_view line) {
  platform::Log::Write(LogLevel::Info, line);
}
inline void LogWarning(std::string_view line) {
  platform::Log::Write(LogLevel::Warning, line);
}
inline void LogError(std::string_view line) {
  platform::Log::Write(LogLevel::Error, line);
}
}  // namespace Debug

/// Installs a capture sink for the length of a scope (tests).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CaptureLogSink& operator*() { return *sink_; }
  CaptureLogSink* operator->() { return sink_.get(); }

 private:
  std::shared_ptr<CaptureLogSink> sink_;
};

}  // namespace platform
