#include "floor/floor_types.h"

#include "floor/level_data.h"
#include "floor/redirect_manager.h"

void RegisterFloorTypes(platform::ComponentRegistry& registry) {
  registry.Register<SCR_LevelData>("SCR_LevelData");
  registry.Register<SCR_RedirectManager>("SCR_RedirectManager");
}
