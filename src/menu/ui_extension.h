#pragma once
// Geometry of scroll views: the box a rectangle covers in another's space, and the scroll
// that brings a list entry to the middle of the view (the level list opens on the current
// level).

#include <array>
#include <string>

#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

/// Static helpers for scroll views.
class SCR_UIExtension {
 public:
  /// Prefix of the diagnostic.
  static inline const std::string TAG = "SCR_UIExtension";
  /// Scratch space of the corner queries.
  static inline std::array<platform::Vector3, 4> corners{};

  /// The axis-aligned box that source's four corners cover in target's local space; the empty
  /// box (centre 0, size 0) when source is absent.
  static platform::Bounds TransformBoundsTo(const platform::RectTransform* source,
                                            const platform::Transform& target);
  /// distance as a share of the content's hidden length along axis (0 = x, 1 = y). When the
  /// content is no longer than the view there is nothing hidden to share: 0, so a scroll by it
  /// leaves the position where it is.
  static float NormalizeScrollDistance(const platform::ScrollRect& scroll, int axis,
                                       float distance);
  /// Sets the vertical position so that target's centre is at the view's centre, as far as
  /// the content's ends allow (clamped to [0, 1]).
  static void ScrollToCeneter(platform::ScrollRect& scroll, const platform::RectTransform* target);
};
