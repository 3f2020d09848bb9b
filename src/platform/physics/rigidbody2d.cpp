/*
 * Keeps a rigid body's settings and pose usable whether or not it has a Box2D body. Setters store
 * the value in a field or the transform and pass it on to body_ when there is one; the pose and
 * velocity getters prefer the live body. Moves are different: they are only queued here, for
 * PhysicsSystem to travel later.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/physics_system.h"

namespace platform {

namespace {
PhysicsSystem* SystemOf(const Component& c) {
  Engine* engine = c.gameObject().GetEngine();
  return engine ? engine->GetSystem<PhysicsSystem>() : nullptr;
}
}  // namespace

void Rigidbody2D::BodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (body_)
    body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody);
}

Vector2 Rigidbody2D::Position() const {
  if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
  return transform().Position().XY();
}

// Writes the transform and the body together, then records the new position as synced, so the next
// sync does not take this for a transform moved by code. The transform's z is kept.
void Rigidbody2D::Position(Vector2 position) {
  Vector3 old = transform().Position();
  transform().Position(Vector3(position.x, position.y, old.z));
  if (body_) {
    body_->SetTransform(b2Vec2(position.x, position.y), body_->GetAngle());
    body_->SetAwake(true);
    syncedPosition_ = position;
  }
}

// The body's angle is not wrapped, but atan2 is: after Rotation(270) this gives 270 with a body
// and -90 without.
float Rigidbody2D::Rotation() const {
  if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
  Vector3 r = transform().Rotation() * Vector3::Right();
  return std::atan2(r.y, r.x) * Mathf::Rad2Deg;
}

void Rigidbody2D::Rotation(float degrees) {
  transform().Rotation(Quaternion::Euler(0, 0, degrees));
  if (body_) {
    body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
    body_->SetAwake(true);
    syncedAngle_ = degrees * Mathf::Deg2Rad;
  }
}

Vector2 Rigidbody2D::Velocity() const {
  if (body_) return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
  return velocity_;
}

void Rigidbody2D::Velocity(Vector2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::AngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::GravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

// Box2D also zeroes the body's spin when this flag changes, while angularVelocity_ keeps the last
// value set.
void Rigidbody2D::FixedRotation(bool on) {
  fixedRotation_ = on;
  if (body_) body_->SetFixedRotation(on);
}

void Rigidbody2D::MovePosition(Vector2 position) {
  if (!system_) {  // not in a world: nothing sweeps, the object just goes there
    Vector3 old = transform().Position();
    transform().Position(Vector3(position.x, position.y, old.z));
    return;
  }
  // Appended, not replaced: from (0,0), moves to (1,0) and then (1,1) travel two legs, not the
  // diagonal.
  pendingPath_.push_back(position);
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!system_) {
    transform().Rotation(Quaternion::Euler(0, 0, degrees));
    return;
  }
  // Unlike positions, only the last angle counts: 30 and then 90 before a step leaves 90. The flag
  // is needed because 0 is a valid target.
  hasPendingRotation_ = true;
  pendingRotation_ = degrees;
}

void Rigidbody2D::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("bodyType", bodyType_);
  v.Field("gravityScale", gravityScale_);
  v.Field("fixedRotation", fixedRotation_);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsSystem* s = SystemOf(*this)) s->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  // Uses the stored system, so a body that never joined one has nothing to remove.
  if (system_) system_->RemoveBody(*this);
}

}  // namespace platform
