#pragma once
// A fresh private folder under the system temporary folder, removed with everything in it when
// its owner goes: for runs that must leave the player's own folders alone (demos, tests).

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {

/// Creates a unique empty folder (owner-only, as mkdtemp makes it); removes it on destruction.
/// Path() is empty when no folder could be made.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "rubout-test") {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  /// The folder.
  const std::string& Path() const { return path_; }
  /// A path inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace platform
