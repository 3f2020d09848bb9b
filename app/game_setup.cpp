#include "game_setup.h"

#include <string>

#include "ads/ad_frame_clock.h"
#include "ads/ad_overlay_view.h"
#include "ads/ads_types.h"
#include "floor/floor_types.h"
#include "floor/scene_names.h"
#include "floor/service_systems.h"
#include "flow/flow_types.h"
#include "level/level_types.h"
#include "menu/menu_types.h"
#include "menu/save_notice.h"
#include "platform/audio/audio_system.h"
#include "platform/fx/animator.h"
#include "platform/fx/fx_types.h"
#include "platform/physics/physics_system.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/install_rendering.h"
#include "platform/services/service_threads.h"
#include "platform/ui/font.h"
#include "platform/ui/ui.h"
#include "profile/profile_types.h"
#include "scratch/scratch_types.h"
#include "scratch_demo.h"
#include "telemetry/telemetry_types.h"
#include "wheel/wheel_types.h"

namespace rubout {

namespace {
// The scene a test run may name to start with nothing in it.
constexpr const char* kEmptyScene = "Empty";
// The game's face, regular and bold alike (only the bold cut is bundled).
constexpr const char* kGameFace = "fonts/Quicksand-Bold.ttf";
constexpr const char* kFallbackFace = "fonts/DejaVuSans-Bold.ttf";

void RegisterTypes(platform::Engine& engine) {
  platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
  platform::RegisterFxTypes(registry);
  platform::RegisterPhysicsTypes(registry);
  platform::RegisterAudioTypes(registry);
  RegisterScratchTypes(registry);
  RegisterLevelTypes(registry);
  RegisterMenuTypes(registry);
  RegisterWheelTypes(registry);
  RegisterFlowTypes(registry);
  RegisterTelemetryTypes(registry);
  ads::RegisterAdTypes(registry);
  RegisterScratchDemoTypes(registry);
  platform::RegisterFxLoaders(engine.Assets());
  RegisterFloorLoaders(engine.Assets());
  RegisterProfileLoaders(engine.Assets());
}

// The demo scenes to look at, authored under content/scenes/.
struct SceneFile {
  const char* name;
  const char* path;
};
constexpr SceneFile kDemoScenes[] = {
    {"scratch-demo", "scenes/scratch-demo.json"},  // a cloud over the sun, rubbed away
    {"render-demo", "scenes/render-demo.json"},    // every kind of renderer
    {"ui-demo", "scenes/ui-demo.json"},            // the interface toolkit's elements
    {"ads-demo", "scenes/ads-demo.json"},          // a banner and a rewarded advertisement
};

void RegisterScenes(platform::Engine& engine) {
  engine.RegisterScene(kEmptyScene, [](platform::Engine&, std::string&) { return true; });
  for (const SceneFile& scene : kDemoScenes)
    engine.RegisterSceneFile(scene.name, scene.path);
  RegisterGameScenes(engine);
}
}  // namespace

bool IsDemoRun(const std::string& scene) {
  return !scene.empty() && scene != SceneNames::Loading && scene != SceneNames::MainMenu &&
         scene != SceneNames::MainGame;
}

void InstallGame(platform::App& app) {
  platform::Engine& engine = app.GetEngine();
  // The game's one face (docs/art.md), for every text that names no font.
  platform::Font::SetDefaultFaces(kGameFace, kGameFace);
  // A letter the game's face lacks (a translation's, a name) is drawn from a face that has
  // it, never as a box.
  platform::Font::SetFallbackFace(kFallbackFace);
  platform::InstallRendering(app);
  auto uiHook = platform::InstallUi(engine);
  if (auto* renderer = platform::FrameRenderer::Of(engine)) renderer->AddHook(uiHook);
  platform::PhysicsSystem::Install(engine);
  platform::AudioSystemSettings audio;
  audio.frameSeconds = app.Options().frameSeconds;
  if (!app.Options().headless) audio.backend = platform::AudioSystemSettings::Backend::Sdl;
  platform::AudioSystem::Install(engine, audio);
  engine.AddSystem(std::make_unique<MainThreadQueueSystem>());
  engine.AddSystem(std::make_unique<WebClientSystem>());
  // Every run shows the advertising simulation's advertisements, over everything else.
  ads::InstallAdOverlay(engine);
  // And, when the player's progress cannot be kept, the notice that says so.
  InstallSaveNotice(engine);
  // Headless runs are reproducible: advertisements load in the same frame on every run.
  // So are runs without service threads (a browser page), where the frame loop gives the
  // simulation its time.
  if (app.Options().headless || !platform::ServiceThreadsAvailable())
    ads::InstallAdFrameClock(engine);
  RegisterTypes(engine);
  RegisterScenes(engine);
}

}  // namespace rubout
