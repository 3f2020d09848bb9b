#pragma once
// Makes the floor's scene-tying components known by name, and its shared record assets
// loadable from content/ data.

#include "platform/engine/asset.h"
#include "platform/engine/reflection.h"

/// Registers SCR_LevelData and SCR_RedirectManager (idempotent).
void RegisterFloorTypes(platform::ComponentRegistry& registry);

/// Registers the loaders of the eraser catalogue (SCR_EraserInfo, e.g.
/// content/catalogue/erasers.json: { "erasers": [ { "id": "0000", "image": "art/….png",
/// "price": 0, "description": "…", "type": 0 } ] }) and of the level list (SCR_LevelsAsset,
/// content/levels/levels.json: { "levelList": [ "levels/level_01.json", … ] }, each entry a
/// level template's path; an empty list is valid). Errors name the file and the field
/// ("levels.json: field 'levelList[2]': …"). Registering again replaces the loaders.
void RegisterFloorLoaders(platform::AssetDatabase& assets);
