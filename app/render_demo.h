#pragma once
// A small scene that shows every kind of renderer: for looking at the renderer's output.

#include "platform/engine/engine.h"

namespace rubout {

/// Registers the scene "render-demo".
void RegisterRenderDemo(platform::Engine& engine);

}  // namespace rubout
