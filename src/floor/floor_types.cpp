#include "floor/floor_types.h"

#include "floor/eraser.h"
#include "floor/levels_asset.h"
#include "platform/engine/scene_data.h"

void RegisterFloorLoaders(platform::AssetDatabase& assets) {
  platform::RegisterRecordLoader<SCR_EraserInfo>(assets);
  platform::RegisterRecordLoader<SCR_LevelsAsset>(assets);
}
