/*
 * Finds the main camera and converts points between world space, the view and screen pixels. The
 * screen's aspect feeds ViewHalfHeight and the projection matrix. World points go through the view
 * matrix, then the projection, then viewport fractions, then pixels. ScreenToWorldPoint goes back
 * the same way without inverting the projection, and picking rays are built on it. Nothing is
 * cached, so changes to the screen, the fields or the transform count from the next call.
 */
#include "platform/engine/camera.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace platform {

Camera* Camera::Main() {
  for (Camera* c : Engine::Current().FindObjectsOfType<Camera>())
    if (c->Enabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

int Camera::PixelWidth() const {
  return Screen::Width();
}
int Camera::PixelHeight() const {
  return Screen::Height();
}
float Camera::Aspect() const {
  int h = PixelHeight();
  // A screen without height gives a square aspect instead of a division by zero.
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::ViewHalfHeight() const {
  const float aspect = Aspect();
  if (keepWidth <= 0 || aspect <= 0) return orthographicSize;
  // With orthographicSize 5 and keepWidth 16, an aspect of 1 needs 16 * 0.5 / 1 = 8, so the view
  // grows; an aspect of 2 needs only 4, so 5 stays.
  return std::max(orthographicSize, keepWidth * 0.5f / aspect);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform& t = transform();
  // Scale is left at one so that scaling the camera's object doesn't zoom or distort the view.
  return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    float h = ViewHalfHeight();
    float w = h * Aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
  Vector3 ndc = ProjectionMatrix().MultiplyPoint(view);
  // Maps -1..1 to 0..1. The z is the view depth, not the projected one, so that ScreenToWorldPoint
  // can take it back.
  return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 vp = WorldToViewportPoint(world);
  return {vp.x * PixelWidth(), vp.y * PixelHeight(), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float nx = screen.x / PixelWidth() * 2 - 1;
  float ny = screen.y / PixelHeight() * 2 - 1;
  Vector3 view;
  if (orthographic) {
    float h = ViewHalfHeight();
    view = {nx * h * Aspect(), ny * h, screen.z};
  } else {
    // The visible half height grows with distance: at 60 degrees and z = 10 it is tan(30°) * 10,
    // about 5.77.
    float halfH = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * screen.z;
    view = {nx * halfH * Aspect(), ny * halfH, screen.z};
  }
  const Transform& t = transform();
  return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).MultiplyPoint3x4(view);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  if (orthographic) {
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    return Ray(origin, transform().Forward());
  }
  // Any depth in front of the camera gives the same direction; depth zero would give the camera's
  // own position and no direction.
  Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  return Ray(transform().Position(), nearPoint - transform().Position());
}

void Camera::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("orthographic", orthographic);
  v.Field("orthographicSize", orthographicSize);
  v.Field("keepWidth", keepWidth);
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("backgroundColor", backgroundColor);
  v.Field("depth", depth);
}

}  // namespace platform
