#pragma once
// Registers the reward wheel's component types.

#include "platform/engine/reflection.h"

/// SCR_SpinnerWheel, SCR_SpinnerReward, SCR_SpinnerWatchAds.
void RegisterWheelTypes(platform::ComponentRegistry& registry);
