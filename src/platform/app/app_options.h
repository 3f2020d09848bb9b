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
  std::string screenshot;  // write the last frame here (PNG); in a window F12 writes here too
  std::vector<int> screenshotFrames;  // with --screenshot-at: frames to capture
  int width = 540;  // headless: the frame's size (any shape); in a window: its first size
  int height = 960;
  int maxFrameWidth = 1080;   // in a window the frame follows the window's pixels, at most
  int maxFrameHeight = 1920;  // maxFrameWidth × maxFrameHeight of them
  std::string contentDir;     // empty: the content folder the build knows
  std::string dataDir;        // empty: $RUBOUT_DATA_DIR, else $XDG_DATA_HOME/rubout, ...
  std::string stateDir;       // empty: $RUBOUT_STATE_DIR, else $XDG_STATE_HOME/rubout, ...
  std::string configFile;     // empty: $RUBOUT_CONFIG, else $XDG_CONFIG_HOME/rubout/config.json
  std::string inputScript;    // headless: scripted input file
  std::string recordFile;     // write the run's input here as a script (--record)
  std::string logFile;
  std::string language;  // --lang: a language to try this run (not kept); empty: the player's
  float frameSeconds = 1.0f / 60.0f;  // headless frame length
  bool profileFrames = false;         // print where the frames' time went at the end
  std::string frameTimesFile;         // --frame-times: each frame's time, one a line (profiles)
  int autoplayLevels = 0;             // headless: the autoplay bot plays this many levels
  std::string autoplayShots;          // with --autoplay: a folder for each solved level's picture
  bool offline = false;               // no connection: every connectivity probe fails
  bool verbose = false;               // the terminal shows the diagnostics too, not only problems
  bool help = false;
  bool version = false;
  bool listScenes = false;

  /// Frames a headless run lasts: --frames, else the headless default.
  int HeadlessFrames() const;
  /// The last frame a run with these options reaches, or -1 when the window's closing ends it.
  /// A run that has to fall back to headless lasts HeadlessFrames().
  int LastFrame() const { return headless ? HeadlessFrames() : frames; }
  /// Why a screenshot asked for can never be written in a run that ends after `lastFrame`
  /// (-1: no end), or empty when every one can.
  std::string UnreachableScreenshot(int lastFrame) const;
};

/// Parses argv (`--option value` and `--option=value`); on a bad option returns none and sets
/// error.
std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error);
/// The text printed by --help; `runLog` is where this run's diagnostics would go.
std::string AppUsage(const std::string& runLog);

}  // namespace platform
