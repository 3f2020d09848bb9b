#include "profile/profile_types.h"

#include "platform/engine/scene_data.h"
#include "profile/eraser.h"

void RegisterProfileLoaders(platform::AssetDatabase& assets) {
  platform::RegisterRecordLoader<SCR_EraserInfo>(assets);
}
