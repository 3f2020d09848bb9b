#pragma once
// 2D colliders: the shapes of the physics world. A collider belongs to the nearest
// enabled Rigidbody2D on its object or an ancestor, or else to the world's shared static
// body. Its shape follows its object's transform, lossy scale included, and is rebuilt
// at the next physics step whenever the transform or a field changes.
//
// A trigger (`isTrigger`) collides with nothing; instead the behaviours of both objects
// receive OnTriggerEnter2D / Stay2D / Exit2D(other collider) after each physics step.
// Trigger pairs are found by the PhysicsSystem itself (not by Box2D), so a kinematic body
// touching triggers that have no body reports contact too. See physics_system.h.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class b2Fixture;
class b2Body;

namespace platform {

class PhysicsSystem;
class Rigidbody2D;

/// One convex piece of a collider's shape, in world coordinates.
struct WorldShape2D {
  /// True: a circle (center, radius); false: a convex polygon (points, counter-clockwise).
  bool circle = false;
  Vector2 center;
  float radius = 0;
  std::vector<Vector2> points;
};

/// The base of every 2D collider.
class Collider2D : public Behaviour {
 public:
  /// Whether the collider is a trigger: reports contacts, collides with nothing.
  bool isTrigger = false;
  /// Offset of the shape in the object's local space (scaled with it).
  Vector2 offset;

  /// The body the collider moves with; null when it belongs to the static world.
  Rigidbody2D* AttachedRigidbody() const;
  /// Whether the world point lies inside the collider (false while it is not in the world).
  bool OverlapPoint(Vector2 point) const;
  /// The collider's convex pieces in world coordinates, from its transform and fields.
  virtual void WorldShapes(std::vector<WorldShape2D>& out) const = 0;

  void Visit(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  // Owned by the world; empty while the collider is not in the world.
  std::vector<b2Fixture*> fixtures_;
  b2Body* fixtureBody_ = nullptr;
  Rigidbody2D* attached_ = nullptr;  // valid while fixtures_ is not empty
  PhysicsSystem* system_ = nullptr;
  std::vector<float> signature_;  // what the fixtures were built from
  uint64_t order_ = 0;            // registration order, for deterministic reports
};

/// A rectangle of `size` centred on `offset`.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 size = Vector2::One();
  void WorldShapes(std::vector<WorldShape2D>& out) const override;
  void Visit(FieldVisitor& v) override;
};

/// A circle of `radius` around `offset`; the radius scales with the larger of the
/// object's x and y scale.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  void WorldShapes(std::vector<WorldShape2D>& out) const override;
  void Visit(FieldVisitor& v) override;
};

/// A simple polygon (convex or not, either winding) through `points`, shifted by
/// `offset`. Convex polygons of up to 8 points are one piece; others are cut into
/// triangles.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  void WorldShapes(std::vector<WorldShape2D>& out) const override;
  void Visit(FieldVisitor& v) override;
};

}  // namespace platform
