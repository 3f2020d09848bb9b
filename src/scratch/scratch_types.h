#pragma once
// Registers the scratch components by name, with the execution order they rely on.

#include "platform/engine/reflection.h"

/// The game screen's input handling runs at the default order 0; the meter measures
/// after it (so a fill made at the lift is measured before the card clears its flag) and
/// the card's frame step runs last, so its tracker sees the press in which input is
/// switched on.
inline constexpr int kEraseProgressOrder = 50;
inline constexpr int kScratchCardOrder = 100;

void RegisterScratchTypes(platform::ComponentRegistry& registry);
