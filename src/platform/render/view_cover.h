#pragma once
// A backdrop that reaches every edge of the screen whatever its shape: the sprite keeps its own
// shape and grows until it covers the camera's view.

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace platform {

/// Each frame before drawing, centres its object on the camera (x and y; z is kept) and scales
/// it evenly so that the SpriteRenderer on the same object covers the orthographic view: at
/// the layout's own shape it is the sprite's own size, a taller or wider screen enlarges it.
class ViewCover : public Behaviour {
 public:
  /// The camera whose view is covered (the main camera when empty).
  Ref<Camera> viewCamera;

  /// The even scale that makes a sprite of `spriteSize` (world units at scale 1) cover a
  /// view of `viewSize`.
  static float CoverScale(Vector2 spriteSize, Vector2 viewSize);
  /// Places and scales the object now.
  void Apply();

  void LateUpdate() override { Apply(); }
  void Visit(FieldVisitor& v) override;
};

}  // namespace platform
