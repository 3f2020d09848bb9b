#include "profile/profile_types.h"

#include "floor/floor_types.h"

void RegisterProfileLoaders(platform::AssetDatabase& assets) {
  // The catalogue is a floor type, shared with the game screen and the menu.
  RegisterFloorLoaders(assets);
}
