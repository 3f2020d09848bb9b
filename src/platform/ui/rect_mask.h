#pragma once
// Clips the drawing and the hit testing of everything below an object to its rectangle
// (the viewport of a scroll view).

#include "platform/engine/component.h"

namespace platform {

class RectMask2D : public Behaviour {};

}  // namespace platform
