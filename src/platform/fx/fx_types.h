#pragma once
// Registration of the fx folder's component types and asset loaders.

#include "platform/engine/asset.h"
#include "platform/engine/reflection.h"

namespace platform {

/// Registers every component type of src/platform/fx/ (animators; particle systems
/// join here).
void RegisterFxTypes(ComponentRegistry& registry);

}  // namespace platform
