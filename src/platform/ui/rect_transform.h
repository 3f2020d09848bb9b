#pragma once
// Interface rectangles: a Transform whose placement follows its parent's rectangle.
//
// The rectangle is anchored to the parent rectangle by two normalised anchor points
// (anchorMin, anchorMax: equal for a fixed-size rectangle, apart to stretch with the
// parent). The pivot is the normalised point of the rectangle that sits at the anchors'
// reference point plus AnchoredPosition(), and the one it rotates and scales about.
// AnchoredPosition is the x and y of LocalPosition(), so the engine's world-placement
// setters, reparenting and cloning keep working unchanged: LocalMatrix() only adds the
// anchor reference point to the translation. A parent without a rectangle counts as an
// empty rectangle at its origin.

#include <array>

#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace platform {

class Camera;

class RectTransform : public Transform {
 public:
  /// Lower-left anchor, normalised in the parent rectangle.
  Vector2 AnchorMin() const { return anchorMin_; }
  /// Sets the lower-left anchor.
  void AnchorMin(Vector2 v) { anchorMin_ = v; }
  /// Upper-right anchor, normalised in the parent rectangle.
  Vector2 AnchorMax() const { return anchorMax_; }
  /// Sets the upper-right anchor.
  void AnchorMax(Vector2 v) { anchorMax_ = v; }
  /// The normalised point of the rectangle that the position and rotation refer to.
  Vector2 Pivot() const { return pivot_; }
  /// Sets the pivot; the rectangle moves around the new pivot (anchored position kept).
  void Pivot(Vector2 v) { pivot_ = v; }
  /// The pivot's offset from the anchors' reference point.
  Vector2 AnchoredPosition() const { return LocalPosition().XY(); }
  /// Sets the pivot's offset from the anchors' reference point.
  void AnchoredPosition(Vector2 v);
  /// The rectangle's size minus the distance between the anchors.
  Vector2 SizeDelta() const { return sizeDelta_; }
  /// Sets the size relative to the anchors.
  void SizeDelta(Vector2 v) { sizeDelta_ = v; }

  /// The rectangle in local space (the pivot at the origin).
  Rect GetRect() const;
  /// The rectangle's size.
  Vector2 Size() const { return GetRect().Size(); }
  /// Sets the size along one axis (0 = x, 1 = y), whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// The corners in local space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  /// The same corners in world space.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// Fills corners with the world corners (lower-left, upper-left, upper-right, lower-right).
  void GetWorldCorners(Vector3 (&corners)[4]) const;

  /// Turns about the screen normal (local z) by degrees, counter-clockwise.
  void RotateAboutNormal(float degrees);

  /// Placement in the parent: translation to the pivot, rotation and scale.
  Matrix4x4 LocalMatrix() const override;
  void Visit(FieldVisitor& v) override;

 private:
  /// The parent's rectangle in its local space; empty at the origin without one.
  Rect ParentRect() const;
  /// Where the pivot sits in the parent before the anchored position is added.
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};

/// Conversions between screen points and interface rectangles.
namespace RectTransformUtility {
/// The point of the rectangle's plane under a screen point, in the rectangle's local space.
/// camera null means a screen overlay (world units are pixels). False when the ray from
/// the camera does not meet the plane in front of it.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector2& local);
/// Whether the screen point lies inside the rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera);
/// The screen pixel of a world point (camera null: overlay, world units are pixels).
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
/// The axis-aligned box around source's world corners in target's local space.
Bounds TransformBoundsTo(const RectTransform* source, const Transform& target);
}  // namespace RectTransformUtility

}  // namespace platform
