#pragma once
// Placement of an object: local position, rotation and scale relative to its parent,
// and the world placement derived from them. The hierarchy itself lives on GameObject;
// the transform reaches it through its object.

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

class Transform : public Component {
 public:
  Vector3 LocalPosition() const { return localPosition_; }
  void LocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion LocalRotation() const { return localRotation_; }
  void LocalRotation(Quaternion q) { localRotation_ = q.Normalized(); }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void LocalEulerAngles(Vector3 deg) { localRotation_ = Quaternion::Euler(deg); }
  Vector3 LocalScale() const { return localScale_; }
  void LocalScale(Vector3 s) { localScale_ = s; }

  /// World position.
  Vector3 Position() const;
  void Position(Vector3 world);
  /// World rotation (the product of the parents' rotations and this one).
  Quaternion Rotation() const;
  void Rotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void EulerAngles(Vector3 deg) { Rotation(Quaternion::Euler(deg)); }
  /// The product of this scale and every parent's.
  Vector3 LossyScale() const;

  /// The object's +z, +y and +x in world space.
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }

  /// This object's space to its parent's.
  virtual Matrix4x4 LocalMatrix() const;
  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  /// Directions: rotated only.
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }
  /// Vectors: rotated and scaled.
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;

  void Translate(Vector3 delta) { Position(Position() + delta); }
  /// Turns by Euler angles in degrees about the object's own axes.
  void Rotate(Vector3 eulerDeg) {
    localRotation_ = (localRotation_ * Quaternion::Euler(eulerDeg)).Normalized();
  }

  /// The parent's transform, or null at the root.
  Transform* Parent() const;
  /// Reparents; with worldPositionStays the world placement is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform* GetChild(int index) const;
  /// The direct child with this name, or a path "a/b/c" of them; null when none.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform& ancestor) const;

  void Visit(FieldVisitor& v) override;

 private:
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
};

}  // namespace platform
