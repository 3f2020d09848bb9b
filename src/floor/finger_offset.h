#pragma once
// Where the eraser works relative to the finger. It sits a little left of and above the
// finger, so the finger does not hide what it rubs. The eraser marker (whose trigger finds the
// parts a stroke touches) and the dabs painted into the scratch surfaces both take this one
// offset, so the part the marker reports is the part the paint lands on at any frame size.

#include "platform/engine/math.h"

/// The offset while the finger drags, in world units. Without a main camera (a surface tested
/// on its own) it is taken at the reference frame's scale, platform::kReferencePixelsPerUnit
/// (1920 pixels over an orthographic height of 19.2 units).
inline constexpr platform::Vector2 kFingerOffset{-0.1f, 0.2f};

/// The screen pixel (y up) where the eraser works while the finger is at `pointer`: the
/// world offset carried through the main camera.
platform::Vector2 ErasePointOnScreen(platform::Vector2 pointer);
