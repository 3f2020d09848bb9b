#pragma once
// Command-line options of the rubout executable.

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AppOptions {
  bool headless = false;
  int frames = -1;         // frames to run; -1 runs until the window closes (headless: 600)
  std::string scene;       // the first scene; empty: the game's own first scene
  std::string screenshot;  // headless: write the last frame here (PNG)
  std::vector<int> screenshotFrames;  // with --screenshot-at: frames to capture
  int width = 540;
  int height = 960;
  std::string contentDir;   // empty: the content folder the build knows
  std::string dataDir;      // empty: $XDG_DATA_HOME/rubout
  std::string inputScript;  // headless: scripted input file
  std::string logFile;
  float frameSeconds = 1.0f / 60.0f;  // headless frame length
  bool profileFrames = false;         // print where the frames' time went at the end
  int autoplayLevels = 0;             // headless: the autoplay bot plays this many levels
  std::string autoplayShots;          // with --autoplay: a folder for each solved level's picture
  bool help = false;
};

/// Parses argv; on a bad option returns none and sets error.
std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error);
/// The text printed by --help.
std::string AppUsage();

}  // namespace platform
