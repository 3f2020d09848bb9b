// The rubout executable: the game in a window, or headless with --headless.
#include <cstdio>
#include <string>

#include "platform/app/app.h"
#include "platform/fx/particle_types.h"
#include "platform/render/install_rendering.h"
#include "render_demo.h"

namespace {

// The scene a run starts in when no option names one.
constexpr const char* kEmptyScene = "Empty";

void RegisterScenes(platform::Engine& engine) {
  engine.RegisterScene(kEmptyScene, [](platform::Engine&, std::string&) { return true; });
  rubout::RegisterRenderDemo(engine);
}

}  // namespace

int main(int argc, char** argv) {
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
  platform::InstallRendering(app);
  platform::RegisterParticleTypes(platform::ComponentRegistry::Global());
  RegisterScenes(app.GetEngine());
  return app.Run(kEmptyScene);
}
