/*
 * Turns each frame's mouse or touch input into handler calls on interface objects. BeforeFrame
 * settles layout, then passes each pointer through ProcessPointer, which hit-tests it and runs
 * press, move and release in that order. What took a press or a drag is kept between frames in
 * pointers_, one entry per pointer id, until the release clears it. The selected object is shared
 * by all pointers: a press elsewhere clears it, and BeforeFrame sends it an update after the
 * pointers are handled.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace platform {

EventSystem* EventSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetSystem<EventSystem>() : nullptr;
}

// Without a current engine the handler is called directly, so events still reach it.
void EventSystem::Guard(Behaviour& b, const char* callback, const std::function<void()>& fn) {
  if (Engine* engine = Engine::CurrentOrNull()) {
    engine->Guarded(b, callback, fn);
    return;
  }
  fn();
}

// A negative id means pointer 0. The answer is the hit found when the pointer was last processed,
// not a new hit test, and an unknown id gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* p = Pointer(pointerId < 0 ? 0 : pointerId);
  return p && p->hovered;
}

// The result points into pointers_. BeforeFrame erases fingers that are no longer reported, so
// don't hold it across frames.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // OnDeselect and OnSelect may try to select something themselves; such a nested call is refused,
  // so one change finishes before another starts.
  if (selecting_) {
    Debug::LogError("EventSystem: a control was selected while another selection was in progress");
    return;
  }
  if (object && !object->IsAlive()) object = nullptr;
  if (selected_.Get() == object) return;
  selecting_ = true;
  GameObject* previous = selected_.Get();
  // Stored before either handler runs, so both already see the new selection.
  selected_ = object;
  BaseEventData data;
  Execute<DeselectHandler>(previous, "OnDeselect", [&](DeselectHandler& h) { h.OnDeselect(data); });
  Execute<SelectHandler>(object, "OnSelect", [&](SelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

namespace {
// Walks from the graphic up to its canvas; a single active mask that misses the point is enough to
// reject the hit.
bool InsideMasks(const Graphic& g, const Canvas& canvas, Vector2 point, const Camera* camera) {
  for (GameObject* o = &g.gameObject(); o; o = o->Parent()) {
    for (RectMask2D* mask : o->GetComponents<RectMask2D>()) {
      if (!mask->IsActiveAndEnabled()) continue;
      auto* rect = dynamic_cast<RectTransform*>(&o->transform());
      if (rect && !RectTransformUtility::RectangleContainsScreenPoint(*rect, point, camera))
        return false;
    }
    // Tested after the masks, so those on the canvas object itself still count and those above it
    // don't.
    if (o == &canvas.gameObject()) break;
  }
  return true;
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> hits;
  std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  // Both loops run against the drawing order, which puts the topmost graphic first in the result;
  // TopmostAt relies on this.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    Canvas& canvas = **c;
    const Camera* camera = canvas.EventCamera();
    std::vector<Graphic*> graphics = canvas.GraphicsInDrawOrder();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      Graphic& graphic = **g;
      if (!graphic.raycastTarget || !graphic.IsActiveAndEnabled()) continue;
      RectTransform* rect = graphic.GetRectTransform();
      if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera))
        continue;
      Vector2 local;
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera, local);
      // A graphic can refuse a point that lies inside its rectangle.
      if (!graphic.AcceptsLocalPoint(local)) continue;
      if (!InsideMasks(graphic, canvas, screenPoint, camera)) continue;
      hits.push_back({&graphic.gameObject(), &graphic});
    }
  }
  return hits;
}

bool EventSystem::TakesPointerAt(Vector2 screenPoint) const {
  // Another system may ask before this one's frame step has laid out what changed.
  Canvas::ForceUpdateCanvases();
  return !RaycastAll(screenPoint).empty();
}

GameObject* EventSystem::TopmostAt(Vector2 screenPoint) const {
  std::vector<RaycastResult> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

void EventSystem::BeforeFrame() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  Canvas::ForceUpdateCanvases();
  const InputSnapshot& in = engine->InputData();

  if (in.touchSupported) {
    // A finger no longer reported is released (if it was down) and forgotten.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
      bool reported = std::any_of(in.touches.begin(), in.touches.end(),
                                  [&](const Touch& t) { return t.fingerId == it->first; });
      if (reported) {
        ++it;
        continue;
      }
      // Covers a finger that vanished without an Ended or Canceled phase: its handlers still get
      // their release, at the last known position.
      if (it->second.pressed) ProcessRelease(it->second);
      it = pointers_.erase(it);
    }
    for (const Touch& t : in.touches) {
      PointerEventData& data = pointers_[t.fingerId];
      data.pointerId = t.fingerId;
      // A finger that has just landed has no earlier position to measure from, so its movement
      // starts at zero.
      data.delta = t.phase == TouchPhase::Began ? Vector2{} : t.position - data.position;
      data.position = t.position;
      ProcessPointer(data, t.phase == TouchPhase::Began,
                     t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
    }
  } else {
    PointerEventData& data = pointers_[0];
    data.pointerId = 0;
    data.delta = in.mousePosition - data.position;
    data.position = in.mousePosition;
    data.scrollDelta = in.mouseScrollDelta;
    ProcessPointer(data, in.mouseDown[0], in.mouseUp[0]);
    if (data.scrollDelta.SqrMagnitude() > 0)
      ExecuteHierarchy<ScrollHandler>(data.hovered.Get(), "OnScroll",
                                      [&](ScrollHandler& h) { h.OnScroll(data); });
  }

  // Read after the pointers, so a control selected by a press in this frame gets its first update
  // in the same frame.
  if (GameObject* selected = selected_.Get()) {
    BaseEventData data;
    Execute<UpdateSelectedHandler>(selected, "OnUpdateSelected",
                                   [&](UpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
  }
}

void EventSystem::Render() {
  // Layout is settled before end-of-frame routines, drawn or not.
  Canvas::ForceUpdateCanvases();
}

// The hit comes first because press and release both read hovered. A press and release in the same
// frame are both handled, so a very short tap can still click; a release without a recorded press
// is ignored.
void EventSystem::ProcessPointer(PointerEventData& data, bool pressedNow, bool releasedNow) {
  data.hovered = TopmostAt(data.position);
  if (pressedNow) ProcessPress(data);
  if (data.pressed) ProcessMove(data);
  if (releasedNow && data.pressed) ProcessRelease(data);
}

void EventSystem::ProcessPress(PointerEventData& data) {
  GameObject* hit = data.hovered.Get();
  data.pressed = true;
  data.used = false;
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.pressPosition = data.position;
  data.rawPointerPress = hit;

  // A press elsewhere than on the selected control (or what contains it) ends its selection.
  if (GetEventHandler<SelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);

  GameObject* pressed = ExecuteHierarchy<PointerDownHandler>(
      hit, "OnPointerDown", [&](PointerDownHandler& h) { h.OnPointerDown(data); });
  // With no down handler in the hierarchy, the nearest click handler is remembered instead, so
  // that the release can still match it.
  if (!pressed) pressed = GetEventHandler<PointerClickHandler>(hit);
  data.pointerPress = pressed;

  // Found separately from the pressed object, so a press can belong to a control while a parent
  // waits to take the drag.
  GameObject* drag = GetEventHandler<DragHandler>(hit);
  data.pointerDrag = drag;
  if (drag)
    Execute<InitializePotentialDragHandler>(
        drag, "OnInitializePotentialDrag",
        [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessMove(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  if (!drag) return;
  // Compares squared lengths: with a threshold of 10, a move of (6, 8) gives 100 against 100 and
  // starts the drag.
  if (!data.dragging &&
      (data.position - data.pressPosition).SqrMagnitude() >= dragThreshold_ * dragThreshold_) {
    Execute<BeginDragHandler>(drag, "OnBeginDrag",
                              [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
    // Set after OnBeginDrag, whose handler therefore still sees dragging as false.
    data.dragging = true;
  }
  if (!data.dragging) return;
  // A drag takes the press over: the pressed control is released and will not click.
  if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
    Execute<PointerUpHandler>(press, "OnPointerUp",
                              [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    // Forgotten here so that ProcessRelease doesn't send this object a second OnPointerUp.
    data.pointerPress.Reset();
  }
  // Frames in which the pointer rests send no OnDrag.
  if (data.delta.SqrMagnitude() > 0)
    Execute<DragHandler>(drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data) {
  GameObject* press = data.pointerPress.Get();
  Execute<PointerUpHandler>(press, "OnPointerUp",
                            [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  // Looked up from what is under the pointer now: pressing a button and releasing beside it gives
  // OnPointerUp but no click.
  GameObject* clickHandler = GetEventHandler<PointerClickHandler>(data.hovered.Get());
  if (press && press == clickHandler && data.eligibleForClick)
    Execute<PointerClickHandler>(press, "OnPointerClick",
                                 [&](PointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.dragging)
    Execute<EndDragHandler>(data.pointerDrag.Get(), "OnEndDrag",
                            [&](EndDragHandler& h) { h.OnEndDrag(data); });
  // Cleared only after the handlers have read the state. Position and hovered stay, so hover
  // queries keep working between presses.
  data.pressed = false;
  data.dragging = false;
  data.eligibleForClick = false;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  data.pointerDrag.Reset();
}

}  // namespace platform
