#pragma once
// Makes the profile's record assets loadable from data.

#include "platform/engine/asset.h"

/// Registers the loader of the eraser catalogue (SCR_EraserInfo, a JSON record; idempotent),
/// with the floor's other record loaders (RegisterFloorLoaders).
void RegisterProfileLoaders(platform::AssetDatabase& assets);
