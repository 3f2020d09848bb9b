/*
 * Derives world placement from local position, rotation and scale by walking up the parents on
 * each call; no world value is stored, so a change to a parent shows at the next read. The world
 * setters go the other way, turning a world value into the parent's space before storing it.
 * Parent links and child order live on the game objects, which the hierarchy methods here read and
 * change.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace platform {

Matrix4x4 Transform::LocalMatrix() const {
  return Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  Matrix4x4 m = LocalMatrix();
  // Each parent goes on the left, so a point passes through this object's own matrix first and the
  // root's last.
  for (Transform* p = Parent(); p; p = p->Parent())
    m = p->LocalMatrix() * m;
  return m;
}

Vector3 Transform::Position() const {
  return LocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0});
}

void Transform::Position(Vector3 world) {
  Transform* p = Parent();
  Vector3 local = p ? p->InverseTransformPoint(world) : world;
  // The local matrix may add an offset of its own (interface rectangles do): undo it.
  Vector3 offset = LocalMatrix().MultiplyPoint3x4({0, 0, 0}) - localPosition_;
  localPosition_ = local - offset;
}

Quaternion Transform::Rotation() const {
  Quaternion q = localRotation_;
  for (Transform* p = Parent(); p; p = p->Parent())
    q = p->localRotation_ * q;
  return q.Normalized();
}

void Transform::Rotation(Quaternion world) {
  Transform* p = Parent();
  // World rotation is the parent's times the local one, so the parent's inverse on the left leaves
  // the local part.
  localRotation_ = (p ? p->Rotation().Inverse() * world : world).Normalized();
}

Vector3 Transform::LossyScale() const {
  Vector3 s = localScale_;
  // Scales multiply per axis and rotations between the levels are ignored.
  for (Transform* p = Parent(); p; p = p->Parent())
    s = Vector3::Scale(s, p->localScale_);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return LocalToWorldMatrix().MultiplyPoint3x4(local);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return WorldToLocalMatrix().MultiplyPoint3x4(world);
}
Vector3 Transform::TransformVector(Vector3 local) const {
  return LocalToWorldMatrix().MultiplyVector(local);
}
Vector3 Transform::InverseTransformVector(Vector3 world) const {
  return WorldToLocalMatrix().MultiplyVector(world);
}

Transform* Transform::Parent() const {
  GameObject* p = gameObject().Parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // The world values must be read before the parent changes, since they are worked out through the
  // current parent.
  Vector3 pos = Position();
  Quaternion rot = Rotation();
  Vector3 scale = LossyScale();
  gameObject().SetParentInternal(parent ? &parent->gameObject() : nullptr);
  if (worldPositionStays) {
    Position(pos);
    Rotation(rot);
    Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
    // A parent scale near zero can't be divided out, so that axis takes the old world scale as its
    // local one. Otherwise a world scale of 2 under a parent of 4 gives 0.5.
    auto safe = [](float s, float p) { return std::fabs(p) > Mathf::Epsilon ? s / p : s; };
    localScale_ = {safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)};
  }
}

int Transform::ChildCount() const {
  return static_cast<int>(gameObject().Children().size());
}

Transform* Transform::GetChild(int index) const {
  const auto& c = gameObject().Children();
  return index >= 0 && index < static_cast<int>(c.size()) ? &c[index]->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first living child with the name is taken and there is no going back: if it lacks the
    // rest of the path, a later sibling of the same name isn't tried. An empty path gives this
    // transform itself.
    for (GameObject* child : at->gameObject().Children())
      if (child->IsAlive() && child->Name() == part) {
        next = &child->transform();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  GameObject* p = gameObject().Parent();
  if (!p) return 0;
  const auto& c = p->Children();
  return static_cast<int>(std::find(c.begin(), c.end(), &gameObject()) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
  GameObject* p = gameObject().Parent();
  if (!p) return;
  auto& c = p->children_;
  c.erase(std::find(c.begin(), c.end(), &gameObject()));
  // The index counts places after the removal: moving A to 2 in A, B, C leaves B, C, then inserts
  // at the end. Clamping also lets SetAsLastSibling pass the full child count.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, &gameObject());
}

void Transform::SetAsLastSibling() {
  if (GameObject* p = gameObject().Parent())
    SetSiblingIndex(static_cast<int>(p->Children().size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == &ancestor) return true;
  return false;
}

void Transform::Visit(FieldVisitor& v) {
  Component::Visit(v);
  v.Field("localPosition", localPosition_);
  v.Field("localRotation", localRotation_);
  v.Field("localScale", localScale_);
  // A rotation read from data need not have unit length, so it is normalized after a visitor
  // writes it.
  if (v.Writes()) localRotation_ = localRotation_.Normalized();
}

}  // namespace platform
