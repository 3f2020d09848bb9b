#pragma once
// Registers the level-play components by name, with the execution order they rely on.

#include "platform/engine/reflection.h"

/// Level objects run after the game screen's frame step (order 0), which raises the
/// controller's flags at the lift, and before the meter (50) and the cards (100).
inline constexpr int kLevelObjectOrder = 10;

void RegisterLevelTypes(platform::ComponentRegistry& registry);
