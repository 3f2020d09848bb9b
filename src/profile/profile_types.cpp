#include "profile/profile_types.h"

#include "floor/eraser.h"
#include "platform/engine/scene_data.h"

void RegisterProfileLoaders(platform::AssetDatabase& assets) {
  platform::RegisterRecordLoader<SCR_EraserInfo>(assets);
}
