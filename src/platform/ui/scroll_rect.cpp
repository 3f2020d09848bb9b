/*
 * Moves a content rectangle behind a view and treats its ends as the movement type asks. Drag and
 * wheel events become a wanted anchored position, which CalculateOffset corrects where needed and
 * SetContentAnchoredPosition writes. Outside a drag, LateUpdate springs the content back to an end
 * or lets it glide on velocity_; during one it only measures the velocity for that glide. Boxes
 * puts content and view into one space so that their edges compare directly. OnDrag relies on the
 * start points stored by a successful OnBeginDrag.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) by a polynomial, so a long frame decays further without changing sign: x
  // = 1 gives 1 / 2.715, about 0.368.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // No overshoot past the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

namespace {
// Shrinks a pull past the end, keeping its sign and staying below viewSize. In a view of 100, a
// pull of 100 shows as about 35.5 (1 - 1 / 1.55 = 0.355) and one of 1000 as about 84.6.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}
float Axis(Vector2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float Axis(Vector3 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
  (axis == 0 ? v.x : v.y) = value;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

bool ScrollRect::Boxes(Bounds& contentBox, Bounds& viewBox) const {
  RectTransform* view = ViewRect();
  RectTransform* c = content.Get();
  if (!view || !c) return false;
  Rect r = view->GetRect();
  viewBox = Bounds({r.Center().x, r.Center().y, 0}, {r.width, r.height, 0});
  contentBox = RectTransformUtility::TransformBoundsTo(c, *view);
  return true;
}

// Content of 300 whose minimum lies 50 below that of a view of 100 gives 50 / 200 = 0.25. Larger
// content pulled past an end reads below 0 or above 1.
float ScrollRect::Normalized(int axis) const {
  Bounds cb, vb;
  if (!Boxes(cb, vb)) return 0;
  const float cs = Axis(cb.Size(), axis), vs = Axis(vb.Size(), axis);
  const float cmin = Axis(cb.Min(), axis), vmin = Axis(vb.Min(), axis);
  // Content no bigger than the view: at the start or past it, nothing in between.
  if (cs <= vs) return vmin > cmin ? 1.0f : 0.0f;
  return (vmin - cmin) / (cs - vs);
}

// Reverses Normalized: with 200 hidden and a value of 0.25, the content's minimum goes 50 below
// the view's. The horizontal and vertical switches are not consulted, and velocity_ is left alone.
void ScrollRect::SetNormalized(int axis, float value) {
  Bounds cb, vb;
  RectTransform* c = content.Get();
  if (!Boxes(cb, vb) || !c) return;
  const float hidden = Axis(cb.Size(), axis) - Axis(vb.Size(), axis);
  const float wantedMin = Axis(vb.Min(), axis) - value * hidden;
  const float delta = wantedMin - Axis(cb.Min(), axis);
  if (std::fabs(delta) < 1e-4f) return;
  // The box is in the view's space; the content's parent is normally the view itself.
  Vector3 d = axis == 0 ? Vector3{delta, 0, 0} : Vector3{0, delta, 0};
  // The anchored position counts along the parent's axes, so under another parent the move is
  // converted through world space.
  if (Transform* parent = c->Parent(); parent && parent != ViewRect()) {
    Vector3 world = ViewRect()->TransformVector(d);
    d = parent->InverseTransformVector(world);
  }
  Vector2 p = c->AnchoredPosition();
  c->AnchoredPosition({p.x + d.x, p.y + d.y});
}

float ScrollRect::VerticalNormalizedPosition() const {
  return Normalized(1);
}
void ScrollRect::VerticalNormalizedPosition(float value) {
  SetNormalized(1, value);
}
float ScrollRect::HorizontalNormalizedPosition() const {
  return Normalized(0);
}
void ScrollRect::HorizontalNormalizedPosition(float value) {
  SetNormalized(0, value);
}

// Takes a move not yet made and returns what to add to it. If the move would put the content at 10
// to 310 in a view of 0 to 100, the offset is -10. A locked axis gets 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds cb, vb;
  if (!Boxes(cb, vb)) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float cmin = Axis(cb.Min(), axis) + Axis(delta, axis);
    float cmax = Axis(cb.Max(), axis) + Axis(delta, axis);
    float vmin = Axis(vb.Min(), axis), vmax = Axis(vb.Max(), axis);
    float o = 0;
    if (cmax - cmin <= vmax - vmin) {
      // Smaller than the view: its top (or left) edge stays at the view's.
      o = axis == 1 ? vmax - cmax : vmin - cmin;
    } else if (cmin > vmin) {
      o = vmin - cmin;
    } else if (cmax < vmax) {
      o = vmax - cmax;
    }
    SetAxis(offset, axis, o);
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) position.x = c->AnchoredPosition().x;
  if (!vertical) position.y = c->AnchoredPosition().y;
  c->AnchoredPosition(position);
}

bool ScrollRect::ViewPoint(const PointerEventData& data, Vector2& local) const {
  RectTransform* view = ViewRect();
  if (!view) return false;
  Canvas* canvas = Canvas::Of(gameObject());
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *view, data.position, canvas ? canvas->EventCamera() : nullptr, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  // Ends the glide only: content past an elastic end still springs back until OnBeginDrag sets
  // dragging_.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!c || !ViewPoint(data, pointerStart_)) return;
  contentStart_ = c->AnchoredPosition();
  prevPosition_ = contentStart_;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* c = content.Get();
  Vector2 local;
  if (!dragging_ || !c || !ViewPoint(data, local)) return;
  // Measured from the start of the drag, not from the last event, so the elastic damping doesn't
  // build up on itself.
  Vector2 position = contentStart_ + (local - pointerStart_);
  Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    RectTransform* view = ViewRect();
    Vector2 viewSize = view ? view->Size() : Vector2{};
    // The content is at its end by now and offset points back inside, so subtracting the damped
    // offset puts it past the end again: -100 in a view of 100 leaves it 35.5 beyond.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 delta = data.scrollDelta;
  delta.y *= -1;  // wheel up (positive) shows what is above: content moves down
  // With one free axis the stronger wheel component drives it: (3, -1) becomes (0, 3).
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = c->AnchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(position - c->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  const float dt = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset.SqrMagnitude() > 0 || velocity_.SqrMagnitude() > 0)) {
    Vector2 position = c->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float v = Axis(velocity_, axis);
      float p = Axis(position, axis);
      float o = Axis(offset, axis);
      if (movementType == MovementType::Elastic && o != 0) {
        p = SmoothDamp(p, p + o, v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // The power of dt makes the decay independent of the frame rate: at 0.135, a velocity of
        // 1000 is 135 after one second, however many frames that took.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
      SetAxis(velocity_, axis, v);
      SetAxis(position, axis, p);
    }
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 now = c->AnchoredPosition();
    Vector2 v = (now - prevPosition_) / dt;
    // At dt = 0.02 the new sample weighs 0.2, so a single jerky frame doesn't decide the glide,
    // and holding the pointer still lets the velocity fade before release.
    velocity_ = Vector2::Lerp(velocity_, v, dt * 10);
  }
  // Must follow the velocity sample, which needs the position from the previous call.
  prevPosition_ = c->AnchoredPosition();
}

void ScrollRect::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
  v.Field("movementType", movementType);
  v.Field("elasticity", elasticity);
  v.Field("inertia", inertia);
  v.Field("decelerationRate", decelerationRate);
  v.Field("scrollSensitivity", scrollSensitivity);
}

}  // namespace platform
