#pragma once
// A scroll view: content moved inside a viewport by drags (with inertia and elastic
// edges), the mouse wheel, or by setting the normalised position.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/event_handlers.h"

namespace platform {

class RectTransform;

/// What happens at the content's ends.
enum class MovementType {
  Unrestricted = 0,  ///< the content may move anywhere
  Elastic = 1,       ///< it may be pulled past an end and springs back
  Clamped = 2,       ///< it stops at the ends
};

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  /// The moving rectangle (a child of the viewport).
  Ref<RectTransform> content;
  /// The visible window (this object's rectangle when empty).
  Ref<RectTransform> viewport;
  /// Whether the content moves along x.
  bool horizontal = false;
  /// Whether the content moves along y.
  bool vertical = true;
  /// The behaviour at the ends.
  MovementType movementType = MovementType::Elastic;
  /// Seconds an elastic pull takes to spring back (roughly).
  float elasticity = 0.1f;
  /// Whether the content keeps moving after a drag.
  bool inertia = true;
  /// Share of the velocity kept after one second of gliding.
  float decelerationRate = 0.135f;
  /// Pixels moved per wheel step.
  float scrollSensitivity = 40.0f;

  /// 0 = content's bottom at the viewport's bottom … 1 = top at top (y).
  float VerticalNormalizedPosition() const;
  /// Moves the content to a vertical normalised position (not clamped; see MovementType).
  void VerticalNormalizedPosition(float value);
  /// 0 = content's left at the viewport's left … 1 = right at right (x).
  float HorizontalNormalizedPosition() const;
  /// Moves the content to a horizontal normalised position.
  void HorizontalNormalizedPosition(float value);
  /// The gliding velocity in viewport units per second.
  Vector2 Velocity() const { return velocity_; }
  /// Sets the gliding velocity.
  void Velocity(Vector2 v) { velocity_ = v; }
  /// Stops gliding.
  void StopMovement() { velocity_ = {}; }

  /// The viewport used (viewport, else this object's rectangle), or null.
  RectTransform* ViewRect() const;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;
  void LateUpdate() override;
  void Visit(FieldVisitor& v) override;

 private:
  /// Content and view boxes in the view's space.
  bool Boxes(Bounds& contentBox, Bounds& viewBox) const;
  /// How far the content must move to be back inside the ends (0 when inside).
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalized(int axis, float value);
  float Normalized(int axis) const;
  /// Local point of a screen point in the view, false when off its plane.
  bool ViewPoint(const PointerEventData& data, Vector2& local) const;

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 prevPosition_;
  Vector2 velocity_;
};

/// Moves current towards target like a critically damped spring (updates velocity).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace platform
