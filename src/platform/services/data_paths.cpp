/*
 * Works out where the game's files belong and makes folders and files private to their owner. The
 * three DataPaths methods share Resolve and differ only in the variables, fallback and file name
 * they pass to it. The path functions create nothing; PicturesDir does read the desktop's settings
 * and checks that its folder exists, and ScreenshotsDir builds on its answer. The two MakePrivate
 * functions change the disk and report failure as text, with an empty text for success.
 */
#include "platform/services/data_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// XDG variables only count when they hold an absolute path.
std::string Resolve(const std::optional<std::string>& option, const char* ownVariable,
                    const char* xdgVariable, const char* homeFallback, const char* leaf) {
  // The option and the game's own variable are used as given, without "/rubout" or the leaf. Only
  // the XDG and home bases get those: with HOME=/home/me and nothing else set, ConfigFile gives
  // /home/me/.config/rubout/config.json.
  if (option && !option->empty()) return *option;
  if (auto own = Env(ownVariable); !own.empty()) return own;
  std::string base = Env(xdgVariable);
  if (base.empty() || base.front() != '/') {
    base = Env("HOME");
    // Without HOME the path starts at the current folder, as in "./.local/share/rubout".
    if (base.empty()) base.push_back('.');
    base.append(homeFallback);
  }
  base.append("/rubout");
  base.append(leaf);
  return base;
}

}  // namespace

std::string DataPaths::DataDir(const std::optional<std::string>& option) {
  return Resolve(option, "RUBOUT_DATA_DIR", "XDG_DATA_HOME", "/.local/share", "");
}

std::string RunLogPath(const std::string& stateDir) {
  return (std::filesystem::path(stateDir) / "rubout.log").string();
}

std::string PicturesDir() {
  std::string home = Env("HOME");
  if (home.empty()) return {};
  // The desktop's own word for it: XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs.
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') config = home + "/.config";
  std::ifstream dirs(config + "/user-dirs.dirs");
  std::string named;
  for (std::string line; std::getline(dirs, line);) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    named = line.substr(key.size(), line.size() - key.size() - 1);
    // The 5 is the length of "$HOME": with HOME=/home/me, "$HOME/Images" becomes /home/me/Images.
    // If several lines match, the last one wins.
    if (named.rfind("$HOME", 0) == 0) named = home + named.substr(5);
  }
  std::error_code error;
  // The error_code overload returns false instead of throwing, so a named folder that is missing
  // or cannot be examined gives way to ~/Pictures.
  for (const std::string& folder : {named, home + "/Pictures"})
    if (!folder.empty() && folder.front() == '/' && folder != home &&
        std::filesystem::is_directory(folder, error))
      return folder;
  return {};
}

std::string ScreenshotsDir(const std::string& stateDir) {
  const std::string pictures = PicturesDir();
  return pictures.empty() ? (std::filesystem::path(stateDir) / "screenshots").string()
                          : (std::filesystem::path(pictures) / "Rubout").string();
}

std::string DataPaths::StateDir(const std::optional<std::string>& option) {
  return Resolve(option, "RUBOUT_STATE_DIR", "XDG_STATE_HOME", "/.local/state", "");
}

std::string DataPaths::ConfigFile(const std::optional<std::string>& option) {
  return Resolve(option, "RUBOUT_CONFIG", "XDG_CONFIG_HOME", "/.config", "/config.json");
}

std::string MakePrivateDirectory(const std::string& path) {
  std::error_code error;
  const std::filesystem::path folder(path);
  // The error is not looked at here: if a parent is missing, the mkdir below fails and its message
  // is the one returned.
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
    return "cannot create folder " + path + ": " + std::strerror(errno);
  struct stat info {};
  // lstat does not follow links, so a symbolic link at this path is reported as not a folder and
  // its target keeps its access rights.
  if (::lstat(path.c_str(), &info) != 0)
    return "cannot read folder " + path + ": " + std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return path + " exists and is not a folder";
  // 0077 selects the group and other bits: 0755 leaves 0055 and is narrowed, 0700 leaves 0 and is
  // not touched.
  if ((info.st_mode & 0077) != 0 && ::chmod(path.c_str(), 0700) != 0)
    return "cannot restrict access to folder " + path + ": " + std::strerror(errno);
  return {};
}

std::string MakePrivateFile(const std::string& path) {
  // No O_TRUNC, so an existing file keeps its content. O_NOFOLLOW makes the open fail if the last
  // part of the path is a symbolic link.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return "cannot open file " + path + ": " + std::strerror(errno);
  std::string result;
  struct stat info {};
  // Working on the open descriptor means that the file checked and the file narrowed are the same
  // one.
  if (::fstat(fd, &info) == 0 && (info.st_mode & 0077) != 0 && ::fchmod(fd, 0600) != 0)
    result = "cannot restrict access to file " + path + ": " + std::strerror(errno);
  ::close(fd);
  return result;
}

}  // namespace platform
