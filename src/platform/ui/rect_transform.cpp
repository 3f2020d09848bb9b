/*
 * Derives a rectangle from its parent's rectangle, two anchors, a pivot and a size delta, and
 * converts between screen points, world corners and local space. GetRect asks the parent for its
 * rectangle, which asks its own parent in turn, so a query climbs the chain of RectTransforms and
 * sees their current values. Size and anchor reference are not stored; a change to a parent shows
 * in its children at the next query. LocalMatrix joins the anchor reference to the stored
 * position, while the utilities at the end work through world transforms and GetRect.
 */
#include "platform/ui/rect_transform.h"

#include <limits>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_cast.h"

namespace platform {

void RectTransform::AnchoredPosition(Vector2 v) {
  Vector3 p = LocalPosition();
  LocalPosition({v.x, v.y, p.z});
}

Rect RectTransform::ParentRect() const {
  if (auto* parent = TypeCast<RectTransform>(Parent())) return parent->GetRect();
  return {};
}

Rect RectTransform::GetRect() const {
  Rect parent = ParentRect();
  // The share of the parent between the anchors, plus the delta. In a parent 400 wide, anchors at
  // 0 and 1 with a delta of -20 give 380; equal anchors leave the delta as the whole size.
  Vector2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  // The pivot is the local origin, so a width of 100 with pivot 0.25 runs from -25 to 75.
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  Rect parent = ParentRect();
  // Anchors count from the parent's lower-left corner, which lies at parent.x and parent.y and not
  // at the origin. A parent 200 wide with a centred pivot starts at -100, so anchors 0 and 1
  // become -100 and 100, and a pivot of 0.5 between them gives 0.
  Vector2 lo{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
  Vector2 hi{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

// Solves GetRect's size formula for the delta: 300 wanted in a parent 400 wide with anchors 0 and
// 1 stores -100. The position is untouched, so the rectangle grows or shrinks about its pivot. Any
// axis other than 0 is taken as y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect parent = ParentRect();
  if (axis == 0)
    sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = GetRect();
  return {Vector3{r.XMin(), r.YMin(), 0}, Vector3{r.XMin(), r.YMax(), 0},
          Vector3{r.XMax(), r.YMax(), 0}, Vector3{r.XMax(), r.YMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  Matrix4x4 m = LocalToWorldMatrix();
  for (Vector3& c : corners)
    c = m.MultiplyPoint3x4(c);
  return corners;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  std::array<Vector3, 4> c = GetWorldCorners();
  for (int i = 0; i < 4; ++i)
    corners[i] = c[i];
}

void RectTransform::RotateAboutNormal(float degrees) {
  LocalRotation(LocalRotation() * Quaternion::AngleAxis(degrees, Vector3::Forward()));
}

Matrix4x4 RectTransform::LocalMatrix() const {
  Vector2 ref = AnchorReference();
  Vector3 p = LocalPosition();
  return Matrix4x4::TRS({p.x + ref.x, p.y + ref.y, p.z}, LocalRotation(), LocalScale());
}

void RectTransform::Visit(FieldVisitor& v) {
  Transform::Visit(v);
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  v.Field("sizeDelta", sizeDelta_);
  // The same values as localPosition's x and y, under the name layouts are written with.
  Vector2 anchored = AnchoredPosition();
  v.Field("anchoredPosition", anchored);
  // Field worked on a local copy, so a visitor that writes needs it stored back. Coming after
  // Transform::Visit, this has the last word on x and y; z is kept.
  if (v.Writes()) AnchoredPosition(anchored);
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector2& local) {
  // Without a camera the ray starts far back on z at the pixel itself and runs straight along the
  // forward axis.
  Ray ray = camera ? camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0})
                   : Ray({screenPoint.x, screenPoint.y, -1e6f}, Vector3::Forward());
  Plane plane(rect.Rotation() * Vector3::Forward(), rect.Position());
  // The plane's side does not matter: a rectangle turned away still takes the point.
  std::optional<float> hit = plane.Raycast(ray);
  if (!hit) {
    Plane flipped(-plane.normal, rect.Position());
    hit = flipped.Raycast(ray);
  }
  // The output is not assigned on this path, so callers may use it only after a true result.
  if (!hit) return false;
  Vector3 l = rect.InverseTransformPoint(ray.GetPoint(*hit));
  local = {l.x, l.y};
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  Rect r = rect.GetRect();
  // Inclusive on every edge, so a press on the last pixel row of a control still counts.
  return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  return camera->WorldToScreenPoint(world).XY();
}

Bounds TransformBoundsTo(const RectTransform* source, const Transform& target) {
  Bounds box;
  if (!source) return box;
  constexpr float kMax = std::numeric_limits<float>::max();
  // The limits start inside out, so the first corner replaces both of them.
  Vector3 mn{kMax, kMax, kMax}, mx{-kMax, -kMax, -kMax};
  Matrix4x4 toTarget = target.WorldToLocalMatrix();
  // All four corners are needed, because a rotation between the two spaces can make any of them
  // the outermost.
  for (Vector3 c : source->GetWorldCorners()) {
    Vector3 p = toTarget.MultiplyPoint3x4(c);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  }
  box.SetMinMax(mn, mx);
  return box;
}

}  // namespace RectTransformUtility

}  // namespace platform
