#include "flow/flow_types.h"

#include "ads/ad_service_script.h"
#include "flow/level_data.h"
#include "flow/loading_scene.h"
#include "flow/redirect_manager.h"
#include "flow/scene_names.h"
#include "telemetry/analytics_manager.h"
#include "telemetry/notification_manager.h"

void RegisterFlowTypes(platform::ComponentRegistry& registry) {
  registry.Register<SCR_LevelData>("SCR_LevelData");
  registry.Register<SCR_LoadingScene>("SCR_LoadingScene");
  registry.Register<SCR_RedirectManager>("SCR_RedirectManager");
}

void RegisterGameScenes(platform::Engine& engine) {
  engine.RegisterScene(SceneNames::Loading, [](platform::Engine& e, std::string&) {
    e.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    e.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
    // Kept across scene changes; the game screen and the menu reach it through its instance.
    e.CreateObject("AdServiceScript")->AddComponent<AdServiceScript>();
    e.CreateObject("LoadingScene")->AddComponent<SCR_LoadingScene>();
    return true;
  });
  // The menu's and the game screen's content arrives with their own components.
  engine.RegisterScene(SceneNames::MainMenu, [](platform::Engine& e, std::string&) {
    e.CreateObject("LevelData")->AddComponent<SCR_LevelData>();
    return true;
  });
  engine.RegisterScene(SceneNames::MainGame, [](platform::Engine&, std::string&) { return true; });
}
