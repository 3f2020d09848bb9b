#pragma once
// Opening a web page in the player's browser.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Whether text is an absolute http or https address that is safe to hand to another program:
/// a scheme of http or https (any case), "://", a host, and no blanks or control characters.
bool IsWebAddress(std::string_view text);

/// Opens web pages. Anything but an http or https address is refused and logged.
class Browser {
 public:
  virtual ~Browser() = default;
  /// Asks the browser to open `url`; false when refused or the browser could not be started.
  [[nodiscard]] virtual bool OpenUrl(std::string_view url) = 0;
};

/// Starts the desktop's opener (xdg-open) as a child process with the address as its only
/// argument: no shell ever sees the address. The child is reaped in the background.
class SystemBrowser : public Browser {
 public:
  /// `opener` is the program looked up on PATH; tests substitute their own.
  explicit SystemBrowser(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
  /// Validates, then spawns the opener.
  [[nodiscard]] bool OpenUrl(std::string_view url) override;

 private:
  std::string opener_;
};

/// Keeps the addresses it was asked to open, for tests; refuses the same addresses as the
/// real one.
class RecordingBrowser : public Browser {
 public:
  /// Records a valid address; refuses and logs anything else.
  [[nodiscard]] bool OpenUrl(std::string_view url) override;
  /// The addresses opened, oldest first.
  std::vector<std::string> Opened() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;
};

}  // namespace platform
