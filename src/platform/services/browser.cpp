#include "platform/services/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/engine/log.h"

extern char** environ;

namespace platform {

bool IsWebAddress(std::string_view text) {
  auto startsWith = [&](std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
  };
  std::size_t hostStart = 0;
  if (startsWith("https://"))
    hostStart = 8;
  else if (startsWith("http://"))
    hostStart = 7;
  else
    return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  // A host must follow: not empty, not starting a path, query or fragment.
  return hostStart < text.size() && text[hostStart] != '/' && text[hostStart] != '?' &&
         text[hostStart] != '#';
}

namespace {
bool Refuse(std::string_view url) {
  Debug::LogError("browser: refused to open \"" + std::string(url) +
                  "\": only http and https addresses are opened");
  return false;
}
}  // namespace

bool SystemBrowser::OpenUrl(std::string_view url) {
  if (!IsWebAddress(url)) return Refuse(url);
  std::string address(url);
  // An argument vector, never a command line: the address reaches the opener verbatim.
  char* argv[] = {opener_.data(), address.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, opener_.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Debug::LogError("browser: cannot start " + opener_ + " for " + address + ": " +
                    std::strerror(error));
    return false;
  }
  // The opener may run as long as it likes; a detached waiter keeps it from becoming a zombie.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

bool RecordingBrowser::OpenUrl(std::string_view url) {
  if (!IsWebAddress(url)) return Refuse(url);
  std::lock_guard lock(mutex_);
  opened_.emplace_back(url);
  return true;
}

std::vector<std::string> RecordingBrowser::Opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

}  // namespace platform
