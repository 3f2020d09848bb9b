#pragma once
// Makes the flow components known by name, and registers the game's scenes.

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"

/// Registers SCR_LevelData, SCR_LoadingScene and SCR_RedirectManager (idempotent).
void RegisterFlowTypes(platform::ComponentRegistry& registry);

/// Registers the loading scene (SceneNames::Loading, the first scene of a run), the main menu
/// and the game screen, each the file content/scenes/<name>.json. The loading scene holds the
/// loading screen, the analytics start-up, the push-message logger and the advertisement
/// service; the main menu holds the level catalogue holder, which names the level list.
void RegisterGameScenes(platform::Engine& engine);
