#pragma once
// Where the game finds its content when no --content option names a folder.

#include <filesystem>
#include <string>

/// What the build knows about where content lives.
struct ContentLocations {
  /// The build tree the executable was built in.
  std::filesystem::path buildDir;
  /// The content folder of the source tree (with the pictures the build rendered into it).
  std::filesystem::path sourceContent;
  /// The installed content relative to the installed executable's folder ("../share/rubout").
  std::filesystem::path installedRelative;
};

/// The content folder for an executable at `executable`: an executable inside the build tree
/// (a developer's run, the tests) reads the source tree's content as it always has; any other
/// (an installed or copied tree) reads the content installed beside it, found relative to the
/// executable so that an installed tree can be moved. An unknown executable path falls back to
/// the source tree.
std::filesystem::path ChooseContentDir(const std::filesystem::path& executable,
                                       const ContentLocations& locations);

/// The running executable's path, empty when the system cannot tell.
std::filesystem::path RunningExecutable();

/// Empty when `dir` looks like a content folder; otherwise a message naming what is missing.
std::string ContentDirProblem(const std::filesystem::path& dir);
