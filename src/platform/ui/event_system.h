#pragma once
// The event system: turns the frame's pointer and keyboard input into interface events.
//
// One per running app, added to the engine as a system. Its BeforeFrame runs after the
// input snapshot and before the behaviours' Update, so a behaviour asking "is the pointer
// over the interface" in Update gets this frame's answer, and press handlers have run
// before it. Every press is raycast against the canvases' graphics, independently of any
// drawing: the topmost raycast-target graphic (overlay canvases over camera and world
// canvases, higher sorting order first, later siblings over earlier) is the object hit;
// its handler, or the nearest parent's, takes the event. The mouse acts as the first
// finger (pointer 0); with touch support every finger is a pointer of its own.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/event_data.h"
#include "platform/ui/event_handlers.h"

namespace platform {

class Graphic;

/// One graphic under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
};

class EventSystem : public EngineSystem {
 public:
  /// The event system of the current engine, or null.
  static EventSystem* Current();

  /// Pixels the pointer must move from its press before a drag begins.
  float DragThreshold() const { return dragThreshold_; }
  /// Sets the drag threshold in pixels.
  void DragThreshold(float pixels) { dragThreshold_ = pixels; }

  /// Whether the pointer (−1: the mouse / first finger) is over an interface element this
  /// frame, a raycast target of any canvas.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  /// The state of a pointer this frame, or null when it is not known.
  const PointerEventData* Pointer(int pointerId) const;

  /// The selected control, or null.
  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  /// Makes object (or none) the selected control: the previous one gets its deselect
  /// notification, then the new one its select notification, in this call.
  void SetSelectedGameObject(GameObject* object);

  /// The graphics under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  /// A raycast target under the point hides the world behind it from the pointer, as it
  /// takes the presses there: colliders under it get no 2D pointer callbacks.
  bool TakesPointerAt(Vector2 screenPoint) const override;

  /// The object (this one or the nearest parent) with an active behaviour implementing H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
      if (HasHandler<H>(*o)) return o;
    return nullptr;
  }
  /// Calls fn on every active behaviour of object implementing H; true when there was one.
  template <class H>
  static bool Execute(GameObject* object, const char* callback, const std::function<void(H&)>& fn) {
    if (!object || !object->IsAlive() || !object->ActiveInHierarchy()) return false;
    bool any = false;
    for (Behaviour* b : object->GetComponents<Behaviour>()) {
      auto* h = dynamic_cast<H*>(b);
      if (!h || !b->IsActiveAndEnabled()) continue;
      any = true;
      Guard(*b, callback, [&] { fn(*h); });
    }
    return any;
  }
  /// Execute on the nearest handler of H at or above object; returns the object that took it.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* object, const char* callback,
                                      const std::function<void(H&)>& fn) {
    GameObject* target = GetEventHandler<H>(object);
    if (target) Execute<H>(target, callback, fn);
    return target;
  }

  void BeforeFrame() override;
  void Render() override;

 private:
  template <class H>
  static bool HasHandler(const GameObject& o) {
    if (!o.IsAlive() || !o.ActiveInHierarchy()) return false;
    for (Behaviour* b : o.GetComponents<Behaviour>())
      if (dynamic_cast<H*>(b) && b->IsActiveAndEnabled()) return true;
    return false;
  }
  static void Guard(Behaviour& b, const char* callback, const std::function<void()>& fn);

  void ProcessPointer(PointerEventData& data, bool pressedNow, bool releasedNow);
  void ProcessPress(PointerEventData& data);
  void ProcessMove(PointerEventData& data);
  void ProcessRelease(PointerEventData& data);
  GameObject* TopmostAt(Vector2 screenPoint) const;

  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  float dragThreshold_ = 10.0f;
};

}  // namespace platform
