#pragma once
// One running game per data folder: a lock held in the folder for as long as the game runs.

#include <memory>
#include <string>

namespace platform {

/// What a second copy of the game, or a command that would change the profile, is told while
/// a game holds the folder.
inline constexpr const char* kProfileInUse = "Rubout is already running with this profile";

/// The lock of one data folder: the file "rubout.lock" in it, locked by the holder. The system
/// lets go of it when the process ends however it ends (a kill included), so no stale lock is
/// ever left behind; the file itself stays and holds nothing.
class ProfileLock {
 public:
  /// Why Acquire returned no lock.
  enum class Refusal {
    /// Another process holds the folder.
    Busy,
    /// The lock file cannot be made or locked (a read-only folder, say); `error` says why.
    Failed,
  };
  /// Takes the folder's lock (the folder is made when missing), trying again for up to
  /// `waitMs` while another process holds it: a command such as `rubout prefs set` holds it
  /// for a moment only. Returns null with the refusal, and for Failed the reason in `error`,
  /// when it cannot.
  static std::unique_ptr<ProfileLock> Acquire(const std::string& dataDir, Refusal* refusal,
                                              std::string* error = nullptr, int waitMs = 0);
  /// How long a starting game waits for the lock before it says the profile is in use.
  static constexpr int kStartWaitMs = 2000;
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

 private:
  explicit ProfileLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform
