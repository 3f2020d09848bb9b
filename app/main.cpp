// The rubout executable: the game in a window, or headless with --headless; `rubout prefs …`
// and `rubout telemetry …` inspect a player's data folder.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "platform/app/app.h"

namespace {

// The scene a run starts in when no option names one.
constexpr const char* kEmptyScene = "Empty";

void RegisterScenes(platform::Engine& engine) {
  engine.RegisterScene(kEmptyScene, [](platform::Engine&, std::string&) { return true; });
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
  platform::App app(*options);
  RegisterScenes(app.GetEngine());
  return app.Run(kEmptyScene);
}
