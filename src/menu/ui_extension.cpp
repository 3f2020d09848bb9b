/*
 * Works out where a scroll view must stand for a chosen entry to sit in the middle.
 * ScrollToCeneter measures the target and the view in the view's local space, has
 * NormalizeScrollDistance turn the gap into a share of the hidden content, and moves the scroll
 * position by it. Both rely on TransformBoundsTo, which shares the static corners array between
 * calls.
 */
#include "menu/ui_extension.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/engine/log.h"

using platform::Bounds;
using platform::Vector3;

namespace {
/// The scroll view's visible rectangle: its viewport, else its own.
const platform::RectTransform* ViewOf(const platform::ScrollRect& scroll) {
  if (const platform::RectTransform* viewport = scroll.viewport.Get()) return viewport;
  // Gives null when the scroll view's transform is not a rectangle; both callers check for that.
  return dynamic_cast<const platform::RectTransform*>(&scroll.transform());
}
}  // namespace

Bounds SCR_UIExtension::TransformBoundsTo(const platform::RectTransform* source,
                                          const platform::Transform& target) {
  if (!source) return Bounds{};
  corners = source->GetWorldCorners();
  const platform::Matrix4x4 toTarget = target.WorldToLocalMatrix();
  constexpr float kBig = std::numeric_limits<float>::max();
  // The limits start inverted, so the first corner replaces both of them.
  Vector3 min{kBig, kBig, kBig};
  Vector3 max{-kBig, -kBig, -kBig};
  for (const Vector3& corner : corners) {
    const Vector3 p = toTarget.MultiplyPoint3x4(corner);
    min = Vector3{std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = Vector3{std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  // Starts as a point at the minimum corner and is then stretched to the maximum.
  Bounds box(min, Vector3{});
  box.Encapsulate(max);
  return box;
}

float SCR_UIExtension::NormalizeScrollDistance(const platform::ScrollRect& scroll, int axis,
                                               float distance) {
  const platform::RectTransform* view = ViewOf(scroll);
  if (!view) return 0.0f;
  const platform::Rect rect = view->GetRect();
  const float viewSize = axis == 0 ? rect.width : rect.height;
  const Bounds content = scroll.content ? TransformBoundsTo(scroll.content.Get(), *view) : Bounds{};
  const float contentSize = axis == 0 ? content.Size().x : content.Size().y;
  const float hidden = contentSize - viewSize;
  // Written as a negated comparison so that a NaN size also gives 0 instead of reaching the
  // division.
  if (!(hidden > 0.0f)) return 0.0f;
  return distance / hidden;
}

void SCR_UIExtension::ScrollToCeneter(platform::ScrollRect& scroll,
                                      const platform::RectTransform* target) {
  const platform::RectTransform* view = ViewOf(scroll);
  if (!view) return;
  const platform::Rect viewRect = view->GetRect();
  const Bounds box = TransformBoundsTo(target, *view);
  const float offset = viewRect.Center().y - box.center.y;
  // With 1000 units hidden, an entry centred 200 below the view's centre has offset 200 and share
  // 0.2, so position 1 becomes 0.8.
  const float position =
      scroll.VerticalNormalizedPosition() - NormalizeScrollDistance(scroll, 1, offset);
  std::ostringstream line;
  line << TAG << "scrollPos " << position;
  platform::Debug::Log(line.str());
  // The log line above holds the value before clamping, which shows how far past an end the target
  // lay.
  scroll.VerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}
