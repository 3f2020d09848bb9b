#include "floor/floor_types.h"

#include "floor/eraser.h"
#include "floor/level_data.h"
#include "floor/levels_asset.h"
#include "floor/redirect_manager.h"
#include "platform/engine/scene_data.h"

void RegisterFloorTypes(platform::ComponentRegistry& registry) {
  registry.Register<SCR_LevelData>("SCR_LevelData");
  registry.Register<SCR_RedirectManager>("SCR_RedirectManager");
}

void RegisterFloorLoaders(platform::AssetDatabase& assets) {
  platform::RegisterRecordLoader<SCR_EraserInfo>(assets);
  platform::RegisterRecordLoader<SCR_LevelsAsset>(assets);
}
