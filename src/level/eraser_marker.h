#pragma once
// Marks the eraser marker's object; it does nothing at any callback.

#include "platform/engine/component.h"

class SCR_EraserMarker : public platform::Behaviour {};
