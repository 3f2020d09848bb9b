#pragma once
// "scratch-demo": one picture with a cloud over the sun that the player rubs away — the
// scratch surface on its own, to look at and to drive from scripted input.

#include "platform/engine/engine.h"

namespace rubout {

/// Registers the "scratch-demo" scene.
void RegisterScratchDemo(platform::Engine& engine);

}  // namespace rubout
