#pragma once
// Cameras: orthographic or perspective, looking along their object's +z. Screen points
// are in pixels with y up; their z is the distance from the camera along its forward.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

class Camera : public Behaviour {
 public:
  bool orthographic = true;
  float orthographicSize = 5.0f;  // half the view height, in world units
  /// World width an orthographic view always holds (0: none). On a screen narrower than
  /// orthographicSize leaves room for it the view grows taller instead, so a layout drawn for
  /// one shape stays whole, centred, on taller screens; wider screens see more at the sides.
  float keepWidth = 0.0f;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  float depth = 0;  // cameras draw in increasing depth

  /// The camera tagged "MainCamera" that is active and enabled, or null.
  static Camera* Main();

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  /// Half the orthographic view's height for the screen's shape: orthographicSize, or more
  /// where keepWidth asks for it.
  float ViewHalfHeight() const;
  /// World to view space (the inverse of the camera's placement, without scale).
  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;
  /// World to clip space.
  Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  /// A world point to screen pixels; z is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// A screen point (z = distance in front of the camera) to world space.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// The ray from the camera through a screen point.
  Ray ScreenPointToRay(Vector3 screen) const;
  /// Viewport coordinates (0..1) of a world point; z is the distance.
  Vector3 WorldToViewportPoint(Vector3 world) const;

  void Visit(FieldVisitor& v) override;
};

}  // namespace platform
