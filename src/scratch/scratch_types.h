#pragma once
// Registers the scratch components by name, with the execution order they rely on.

#include "platform/engine/reflection.h"

/// The card's frame step runs after the game's own (the default order 0), so its tracker
/// sees the press in the frame in which the game screen switches its input on. The meter
/// needs no order: the card's step tells it when the mask changed.
inline constexpr int kScratchCardOrder = 100;

void RegisterScratchTypes(platform::ComponentRegistry& registry);
