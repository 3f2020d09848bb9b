#pragma once
// A 2D rigid body: puts its object under the physics world's control. Colliders on the
// same object or on its descendants move with it; colliders with no body above them
// belong to the world's shared static body.
//
// The body exists while the component is enabled on an active object: OnEnable adds it
// to the PhysicsSystem, OnDisable (also run when the object is destroyed) removes it, and
// a destroyed body reads as absent at once. The transform and the body are kept in sync
// both ways: a transform moved by code teleports the body at the next physics step, and
// after each step a moving body writes its pose back to the transform.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class b2Body;

namespace platform {

/// How a body moves (the numbers are the data values).
enum class RigidbodyType2D {
  /// Moved by forces, gravity and contacts.
  Dynamic = 0,
  /// Moved only by its velocity and MovePosition; pushes dynamic bodies, feels nothing.
  Kinematic = 1,
  /// Never moves by itself.
  Static = 2,
};

class PhysicsSystem;

class Rigidbody2D : public Behaviour {
 public:
  RigidbodyType2D BodyType() const { return bodyType_; }
  void BodyType(RigidbodyType2D type);

  /// World position of the body (the transform's when no step has run yet).
  Vector2 Position() const;
  /// Teleports the body (and its transform) at once; no contacts are swept.
  void Position(Vector2 position);
  /// World rotation about z, in degrees, counter-clockwise.
  float Rotation() const;
  void Rotation(float degrees);

  /// Linear velocity in units per second.
  Vector2 Velocity() const;
  void Velocity(Vector2 velocity);
  /// Angular velocity in degrees per second.
  float AngularVelocity() const;
  void AngularVelocity(float degreesPerSecond);

  /// Multiplies the world's gravity for this body (dynamic bodies only).
  float GravityScale() const { return gravityScale_; }
  void GravityScale(float scale);
  /// Stops contacts from turning a dynamic body.
  bool FixedRotation() const { return fixedRotation_; }
  void FixedRotation(bool on);

  /// The physics move: at the next physics step the body travels to position, in a
  /// straight line, pushing dynamic bodies on the way, and every trigger collider it
  /// sweeps through reports contact in the order met — also triggers it passes
  /// completely within one step. Several moves before one step are travelled in turn.
  void MovePosition(Vector2 position);
  /// Turns the body to the angle (degrees) over the next physics step.
  void MoveRotation(float degrees);

  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1.0f;
  bool fixedRotation_ = false;
  Vector2 velocity_;           // while not in the world
  float angularVelocity_ = 0;  // degrees per second, while not in the world

  // Owned by the system's world; null while the body is not in the world.
  b2Body* body_ = nullptr;
  PhysicsSystem* system_ = nullptr;
  // The pose last written to (or read from) the transform, to tell a moved transform.
  Vector2 syncedPosition_;
  float syncedAngle_ = 0;  // radians
  // MovePosition targets not yet travelled, in call order.
  std::vector<Vector2> pendingPath_;
  bool hasPendingRotation_ = false;
  float pendingRotation_ = 0;  // degrees
};

}  // namespace platform
