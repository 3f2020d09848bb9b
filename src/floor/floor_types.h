#pragma once
// Makes the floor's scene-tying components known by name.

#include "platform/engine/reflection.h"

/// Registers SCR_LevelData and SCR_RedirectManager (idempotent).
void RegisterFloorTypes(platform::ComponentRegistry& registry);
