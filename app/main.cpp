// The rubout executable: the game in a window, or headless with --headless; `rubout prefs …`
// and `rubout telemetry …` inspect a player's data folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "autoplay.h"

#include "commands.h"
#include "floor/game_services.h"
#include "floor/scene_names.h"
#include "game_setup.h"
#include "platform/app/app.h"

namespace {
// A new empty folder for a player's data, under the system's temporary folder.
std::string MakeFreshDataDir() {
  std::error_code ec;
  std::string pattern =
      (std::filesystem::temp_directory_path(ec) / "rubout-autoplay-XXXXXX").string();
  if (ec || mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "rubout: cannot make a fresh data folder for the autoplay bot\n");
    return {};
  }
  return pattern;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "prefs") == 0) return RunPrefsCommand(argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "telemetry") == 0) return RunTelemetryCommand(argc, argv);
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
  // The bot plays from a fresh profile: a folder of its own unless one is named.
  std::string freshDataDir;
  if (options->autoplayLevels > 0) {
    options->headless = true;
    if (options->dataDir.empty()) {
      freshDataDir = MakeFreshDataDir();
      if (freshDataDir.empty()) return 1;
      options->dataDir = freshDataDir;
    }
  }
  InstallDesktopServices({.dataDir = options->dataDir, .stateDir = {}, .configFile = {}});
  int status = 0;
  {
    platform::App app(*options);
    rubout::InstallGame(app);
    std::unique_ptr<rubout::AutoplayBot> bot;
    if (options->autoplayLevels > 0) {
      bot = std::make_unique<rubout::AutoplayBot>(
          rubout::AutoplayBot::Settings{.levels = options->autoplayLevels,
                                        .shotsDir = options->autoplayShots},
          [&app](const std::string& path, std::string& error) {
            return app.WriteScreenshot(path, error);
          });
      app.SetFrameDriver(
          [&bot](int frame, platform::ScriptedInput& input) { return bot->Frame(frame, input); });
    }
    status = app.Run(SceneNames::Loading);
    if (bot) {
      std::printf("autoplay: %d of %d levels solved\n", bot->Solved(), options->autoplayLevels);
      if (status == 0) status = bot->ExitCode();
    }
  }
  // Releases the services (and joins their threads) while the log is still there.
  GameServices::Install({});
  if (!freshDataDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(freshDataDir, ec);
  }
  return status;
}
