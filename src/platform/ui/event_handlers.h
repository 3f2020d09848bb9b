#pragma once
// Handler interfaces: a behaviour implements the ones it wants and the event system calls
// them on the object under the pointer (or the nearest parent that has one). Handlers run
// only while their behaviour is active and enabled.

#include "platform/ui/event_data.h"

namespace platform {

/// The pointer went down over the object.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  /// Called in the frame the pointer goes down.
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

/// The pointer that went down over the object was released (wherever it is now).
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  /// Called in the frame the pointer is released, or when a drag takes the press over.
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

/// Down and up on the same object, without a drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  /// Called at the release that completes the click.
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

/// A press that may become a drag (sent at the press, before any movement).
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  /// Called at the press on an object that takes drags.
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

/// The pointer moved past the drag threshold.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  /// Called once when the drag starts.
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

/// The pointer moved while dragging; an object must have this to take drags at all.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  /// Called every frame of the drag.
  virtual void OnDrag(PointerEventData& data) = 0;
};

/// The pointer was released after a drag.
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  /// Called once when the drag ends.
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

/// The mouse wheel turned over the object.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  /// Called in the frame the wheel moved; data.scrollDelta says how far.
  virtual void OnScroll(PointerEventData& data) = 0;
};

/// The object became the selected control.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  /// Called when selected.
  virtual void OnSelect(BaseEventData& data) = 0;
};

/// The object stopped being the selected control.
class DeselectHandler {
 public:
  virtual ~DeselectHandler() = default;
  /// Called when another control (or none) is selected.
  virtual void OnDeselect(BaseEventData& data) = 0;
};

/// Called every frame on the selected control (keyboard focus for input fields).
class UpdateSelectedHandler {
 public:
  virtual ~UpdateSelectedHandler() = default;
  /// Called once a frame while selected, before the behaviours' Update.
  virtual void OnUpdateSelected(BaseEventData& data) = 0;
};

}  // namespace platform
