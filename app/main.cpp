// The rubout executable: the game in a window, or headless with --headless; `rubout prefs …`
// and `rubout telemetry …` inspect a player's data folder; `rubout levels …` checks and draws
// the levels.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "floor/game_services.h"
#include "floor/scene_names.h"
#include "game_setup.h"
#include "levels_command.h"
#include "platform/app/app.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "prefs") == 0) return RunPrefsCommand(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "telemetry") == 0) return RunTelemetryCommand(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "levels") == 0)
    return RunLevelsCommand(argc, argv, RUBOUT_CONTENT_DIR);
  std::string error;
  auto options = platform::ParseAppOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "rubout: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(platform::AppUsage().c_str(), stdout);
    return 0;
  }
  if (options->contentDir.empty()) options->contentDir = RUBOUT_CONTENT_DIR;
  InstallDesktopServices({.dataDir = options->dataDir, .stateDir = {}, .configFile = {}});
  int status = 0;
  {
    platform::App app(*options);
    rubout::InstallGame(app);
    status = app.Run(SceneNames::Loading);
  }
  // Releases the services (and joins their threads) while the log is still there.
  GameServices::Install({});
  return status;
}
