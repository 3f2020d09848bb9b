#pragma once
// What the event system tells the handlers of a press, a drag or a selection.

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace platform {

/// Data of a selection or keyboard event.
struct BaseEventData {
  /// Set by a handler to tell the sender the event was taken care of.
  bool used = false;
};

/// The state of one pointer (the mouse, or one finger), kept from its press to its release.
struct PointerEventData : BaseEventData {
  /// 0 for the mouse and the first finger, else the finger id.
  int pointerId = 0;
  /// Where the pointer is now, in screen pixels (y up).
  Vector2 position;
  /// Movement since the previous frame.
  Vector2 delta;
  /// Where the press began.
  Vector2 pressPosition;
  /// Wheel movement this frame.
  Vector2 scrollDelta;
  /// The topmost interface object under the pointer this frame (empty: none).
  Ref<GameObject> hovered;
  /// The object that took the press (its down or click handler), if any.
  Ref<GameObject> pointerPress;
  /// The topmost object under the press, handler or not.
  Ref<GameObject> rawPointerPress;
  /// The object that takes drags started by this press, if any.
  Ref<GameObject> pointerDrag;
  /// Whether a drag is in progress.
  bool dragging = false;
  /// Whether a release on pointerPress still counts as a click (false once a drag began).
  bool eligibleForClick = false;
  /// Whether the pointer is down.
  bool pressed = false;
};

}  // namespace platform
