// The rubout executable: the game in a window, or headless with --headless; `rubout prefs …`
// and `rubout telemetry …` inspect a player's data folder.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "flow/flow_types.h"
#include "flow/scene_names.h"
#include "platform/app/app.h"
#include "platform/fx/fx_types.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/install_rendering.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_demo.h"
#include "profile/profile_types.h"
#include "render_demo.h"
#include "telemetry/game_services.h"
#include "telemetry/main_thread_queue_system.h"
#include "telemetry/telemetry_types.h"

namespace {

// The scene a test run may name to start with nothing in it.
constexpr const char* kEmptyScene = "Empty";

void RegisterScenes(platform::Engine& engine) {
  engine.RegisterScene(kEmptyScene, [](platform::Engine&, std::string&) { return true; });
  engine.RegisterScene("ui-demo", [](platform::Engine& e, std::string&) {
    platform::BuildUiDemo(e);
    return true;
  });
  RegisterFlowTypes(platform::ComponentRegistry::Global());
  RegisterTelemetryTypes(platform::ComponentRegistry::Global());
  RegisterProfileLoaders(engine.Assets());
  RegisterGameScenes(engine);
  engine.AddSystem(std::make_unique<MainThreadQueueSystem>());
  rubout::RegisterRenderDemo(engine);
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
  InstallDesktopServices({.dataDir = options->dataDir, .stateDir = {}, .configFile = {}});
  int status = 0;
  {
    platform::App app(*options);
    platform::InstallRendering(app);
    platform::RegisterFxTypes(platform::ComponentRegistry::Global());
    RegisterScenes(app.GetEngine());
    auto uiHook = platform::InstallUi(app.GetEngine());
    if (auto* renderer = platform::FrameRenderer::Of(app.GetEngine())) renderer->AddHook(uiHook);
    status = app.Run(SceneNames::Loading);
  }
  // Releases the services (and joins their threads) while the log is still there.
  GameServices::Install({});
  return status;
}
