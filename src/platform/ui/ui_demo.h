#pragma once
// A small panel built from the toolkit (title, picture, button, scrolling list), used by
// the "ui-demo" scene and the toolkit's screenshot test.

#include <string>

#include "platform/engine/engine.h"

namespace platform {

class GameObject;
class RectTransform;

/// Makes an object with an interface rectangle under parent (a root when null).
RectTransform& CreateUiObject(Engine& engine, const std::string& name, RectTransform* parent);

/// Builds the demo panel on a new overlay canvas scaled from 1080 × 1920; returns its root.
GameObject& BuildUiDemo(Engine& engine);

}  // namespace platform
