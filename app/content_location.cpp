#include "content_location.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The path with symbolic links and ".." resolved as far as it exists, so that two spellings of
// one folder compare equal.
fs::path Resolved(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : resolved;
}

// Whether `path` is `folder` or lies somewhere below it, compared component by component (so
// that /a/build-release is not taken to be inside /a/build).
bool IsInside(const fs::path& path, const fs::path& folder) {
  const fs::path p = Resolved(path), f = Resolved(folder);
  auto pi = p.begin();
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;  // a trailing separator
    if (pi == p.end() || *pi != *fi) return false;
  }
  return true;
}

}  // namespace

fs::path ChooseContentDir(const fs::path& executable, const ContentLocations& locations) {
  if (executable.empty() || locations.buildDir.empty() || IsInside(executable, locations.buildDir))
    return locations.sourceContent;
  return (Resolved(executable).parent_path() / locations.installedRelative).lexically_normal();
}

fs::path RunningExecutable() {
#if defined(__linux__)
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self;
#endif
  return {};
}

std::string ContentDirProblem(const fs::path& dir) {
  std::error_code error;
  if (!fs::is_directory(dir, error))
    return "the content folder '" + dir.string() + "' does not exist";
  // Every run loads its scenes and the level list; a folder without them is not content.
  for (const char* needed : {"scenes", "levels/levels.json"}) {
    if (!fs::exists(dir / needed, error))
      return "the content folder '" + dir.string() + "' has no " + needed;
  }
  return "";
}
