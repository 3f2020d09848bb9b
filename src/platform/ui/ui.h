#pragma once
// The interface toolkit's entry points: type registration and installation into an engine.
//
//   auto hook = platform::InstallUi(engine);  // adds the EventSystem, registers types
//   frameRenderer.AddHook(hook);              // the frame renderer draws the canvases

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/ui/canvas_renderer.h"
#include "platform/ui/event_system.h"

namespace platform {

class RectTransform;

/// Registers every interface component type by name (idempotent).
void RegisterUiTypes(ComponentRegistry& registry);
/// Registers the interface asset loaders (fonts, .ttf) with an asset database.
void RegisterUiLoaders(AssetDatabase& assets);
/// Adds the event system to the engine (once; later calls find the first), registers
/// the types and loaders, and returns a canvas renderer to hand to the frame renderer.
std::shared_ptr<CanvasRenderer> InstallUi(Engine& engine);

// Building interfaces in code (the engine's own overlays and tests; authored screens are
// scene files).

/// Makes an object with an interface rectangle under parent (a root when null).
RectTransform& CreateUiObject(Engine& engine, const std::string& name, RectTransform* parent);
/// Makes the rectangle fill its parent, inset by the given amount on every side.
void Stretch(RectTransform& rect, float inset = 0);

}  // namespace platform
