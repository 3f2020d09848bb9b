/*
 * Binds the names used in data to code and files: component names to classes, and scene names to
 * paths, so "SCN_MainMenu" opens scenes/SCN_MainMenu.json.
 */
#include "flow/flow_types.h"

#include <string>

#include "floor/floor_types.h"
#include "floor/scene_names.h"
#include "flow/game_manager.h"
#include "flow/loading_scene.h"

void RegisterFlowTypes(platform::ComponentRegistry& registry) {
  // Brings in the floor types too, so one call covers both sets.
  RegisterFloorTypes(registry);
  registry.Register<SCR_LoadingScene>("SCR_LoadingScene");
  registry.Register<SCR_GameManager>("SCR_GameManager");
  registry.Register<SCR_UIHandler>("SCR_UIHandler");
}

void RegisterGameScenes(platform::Engine& engine) {
  // Authored under content/scenes/, one file per scene, named after the scene.
  for (const std::string& name : {SceneNames::Loading, SceneNames::MainMenu, SceneNames::MainGame})
    engine.RegisterSceneFile(name, "scenes/" + name + ".json");
}
