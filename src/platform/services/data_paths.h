#pragma once
// Where the game keeps its files on the player's machine, and making those folders private.

#include <optional>
#include <string>

namespace platform {

/// The folders and files of one installation. Each is chosen, first to last, by an explicit
/// option, an environment variable, the XDG variable, and the XDG fallback under $HOME.
struct DataPaths {
  /// Settings store, device identifier, push token and inbox: --data-dir, RUBOUT_DATA_DIR,
  /// $XDG_DATA_HOME/rubout, ~/.local/share/rubout.
  static std::string DataDir(const std::optional<std::string>& option = std::nullopt);
  /// Analytics log: --state-dir, RUBOUT_STATE_DIR, $XDG_STATE_HOME/rubout,
  /// ~/.local/state/rubout.
  static std::string StateDir(const std::optional<std::string>& option = std::nullopt);
  /// Configuration file: --config, RUBOUT_CONFIG, $XDG_CONFIG_HOME/rubout/config.json,
  /// ~/.config/rubout/config.json.
  static std::string ConfigFile(const std::optional<std::string>& option = std::nullopt);
};

/// The run's own log in a state folder ("rubout.log"; the one before it is "rubout.log.1").
std::string RunLogPath(const std::string& stateDir);

/// The player's pictures folder, as the desktop names it (XDG_PICTURES_DIR in user-dirs.dirs),
/// else ~/Pictures; empty when there is none on this machine.
std::string PicturesDir();

/// Where F12 keeps its screenshots: "Rubout" in the pictures folder, else "screenshots" in the
/// state folder.
std::string ScreenshotsDir(const std::string& stateDir);

/// Creates a folder and its missing parents; the folder itself gets owner-only access (0700),
/// parents the process default. An existing folder with wider access is narrowed. Returns the
/// error text, or an empty text on success.
std::string MakePrivateDirectory(const std::string& path);

/// Creates a file with owner-only access (0600) if it does not exist, and narrows the access of
/// an existing one. Returns the error text, or an empty text on success.
std::string MakePrivateFile(const std::string& path);

}  // namespace platform
