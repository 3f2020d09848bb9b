#pragma once
// Where an interface object is on the screen, for what drives the game from outside it (the
// browser test presses the menu's buttons by name, as a player's finger would).

#include <optional>
#include <string_view>

#include "platform/engine/math.h"

namespace platform {

/// The box around the rectangle of the first active object named `name` (or found by a path
/// from a root, "Canvas/Panel/Button", as Engine::Find takes it), in screen pixels
/// measured from the top-left corner with y down (as pages and pictures count them); nullopt
/// when no active object has that name or it has no rectangle.
std::optional<Rect> ScreenBoxOf(std::string_view name);

}  // namespace platform
