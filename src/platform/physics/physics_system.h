#pragma once
// The physics world of one engine, hooked into its frame as an EngineSystem. Install it
// once per engine (the app and test worlds do): `PhysicsSystem::Install(engine)`.
//
// Each physics step (Engine: after FixedUpdate):
//   1. sync in: bodies and colliders enabled or disabled since the last step are added
//      or removed; a transform moved by code teleports its body; a collider whose
//      transform or fields changed gets its fixtures rebuilt;
//   2. MovePosition paths are turned into a velocity for this step;
//   3. Box2D steps the world (solid contacts, gravity);
//   4. sync out: moving bodies write their pose to their transforms; a MovePosition body
//      lands exactly on its target;
//   5. trigger pairs are found by our own test (below) and the callbacks delivered.
//
// Triggers. Box2D forms sensor contacts only when one body is dynamic, so the system
// ignores Box2D's sensor contacts (a contact filter drops them) and tests trigger pairs
// itself: for every collider on a kinematic or dynamic body, the broad phase is queried
// with the AABB swept by its shape this step, and every other collider found (on another
// body, the shared static body included) forms a pair when either of them is a trigger.
// A pair touches at the end of the step when the shapes overlap there (b2TestOverlap).
// A pair is entered during the step when the shapes overlapped at the start of any leg
// of the body's path, or a linear shape cast (b2ShapeCast) along that leg hits; its time
// is leg index + cast fraction. So a MovePosition that jumps over a trigger within one
// step still enters it (and, not touching it at the end, exits it in the same step).
//
// Callbacks of one step, after the world is unlocked: every OnTriggerEnter2D in the order
// the pairs were met (time, then collider registration order), then OnTriggerStay2D for
// pairs touching before and after, then OnTriggerExit2D for pairs no longer touching.
// Each event goes to the enabled behaviours of both colliders' objects (and of the body's
// object when a collider sits on a child of its body), each given the other collider.
// A collider that is disabled, deactivated or destroyed leaves the world at once: its
// pairs end, and the other side receives OnTriggerExit2D then (never again afterwards).
// Callbacks may create, move, deactivate and destroy objects; changes apply at the next
// step or query.
//
// The pointer. Before the frame's physics steps (BeforeFrame), the mouse position (the
// first finger drives it) is mapped through the main camera onto the plane z = 0 and the
// collider under it is found: of those containing the point, the one nearest the camera,
// then the first registered. Its behaviours (and its body's, as for triggers) get
// OnPointerExit2D / OnPointerEnter2D when the collider under the pointer changes,
// OnPointerDown2D when button 0 goes down over it, OnPointerOver2D every frame it is
// under the pointer, and the collider pressed gets OnPointerUp2D when the button goes up,
// wherever the pointer is then. Without a main camera nothing is under the pointer, nor
// where a system shows something over the world that takes the pointer there
// (`EngineSystem::TakesPointerAt`: the interface's controls and pictures that take presses,
// popups and advertisements among them). A collider that leaves the world hears nothing
// more (no Exit, no Up).

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

class b2World;
class b2Body;
class b2Fixture;

namespace platform {

class Collider2D;
class Rigidbody2D;

/// A hit of a ray query.
struct RaycastHit2D {
  /// The collider hit; null when nothing was hit. Valid for the calling frame only.
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  /// Distance along the ray from its origin, and the share of the ray's length.
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsSystem : public EngineSystem {
 public:
  /// The engine's physics system, added when it has none (also picks up colliders and
  /// bodies already enabled). Call it outside the frame's system callbacks.
  static PhysicsSystem& Install(Engine& engine);
  /// The current engine's physics system, or null.
  static PhysicsSystem* Current();

  PhysicsSystem();
  ~PhysicsSystem() override;

  void BeforeFrame() override;
  void PhysicsStep(float dt) override;

  Vector2 Gravity() const;
  void Gravity(Vector2 gravity);

  /// Brings the world up to date with the scene (done by every step and query).
  void SyncIn();
  /// Travels the physics moves queued since the last step now, without advancing time:
  /// each body lands on its final target (pushing nothing), teleports are applied, and
  /// the trigger pairs met along the way are entered and left as at a step (Enter and
  /// Exit callbacks; no Stay). Queued rotations wait for the next step. For code that is
  /// about to remove a moving body in a frame that had no physics step, so its last
  /// move still reports the triggers it crossed.
  void SettleMoves();
  /// The colliders whose shape contains point, in registration order.
  std::vector<Collider2D*> OverlapPointAll(Vector2 point);
  /// The first ray hit from origin along direction, within distance. A zero direction
  /// (or distance 0) is a point query: a collider containing origin is hit at distance 0.
  /// A collider containing origin is always hit first, at distance 0.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance);
  /// Every hit of the ray, nearest first.
  std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance);

  /// The collider under the pointer as of this frame, or null.
  Collider2D* PointerCollider() const { return pointerOver_.Get(); }

  /// Pairs touching now (tests and debugging).
  size_t TouchingPairCount() const { return pairs_.size(); }

  // Called by the components.
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);

 private:
  // Registered components are allocated until their OnDisable removes them, so the
  // lists hold plain pointers; a component destroyed but not yet disabled reads as
  // dead (IsAlive) and is left out from the moment of Destroy.
  struct Pair {
    Collider2D* a;  // registered before b
    Collider2D* b;
  };
  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    Ref<Collider2D> a, b;  // read as empty once destroyed, even if a callback frees them
  };
  using PairKey = std::pair<uint64_t, uint64_t>;  // registration orders, a's first
  class Filter;

  bool Usable(const Collider2D& c) const;
  bool Usable(const Rigidbody2D& b) const;
  void CreateBody(Rigidbody2D& rb);
  void DestroyBody(Rigidbody2D& rb);
  void DestroyFixtures(Collider2D& c);
  void SyncBody(Rigidbody2D& rb);
  void SyncCollider(Collider2D& c);
  void FindTriggerPairs(float dt, std::vector<Event>& events);
  void SyncOut();
  void Deliver(const std::vector<Event>& events);
  void DeliverOne(EventKind kind, Collider2D& self, Collider2D& other);
  void EndPairsOf(Collider2D& c);
  /// The objects whose behaviours hear about a collider: its own, and its body's.
  static std::vector<GameObject*> CallbackTargets(Collider2D& c);
  Collider2D* ColliderUnderPointer();
  void DeliverPointer(const Ref<Collider2D>& collider, void (Behaviour::*callback)(),
                      const char* name);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Filter> filter_;
  b2Body* ground_ = nullptr;  // the shared static body of colliders without a body
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::map<PairKey, Pair> pairs_;
  // Per moving body during a step: the path its origin travelled (start, legs…, end)
  // and its start angle.
  struct Motion {
    std::vector<Vector2> path;
    float startAngle = 0;
  };
  std::map<b2Body*, Motion> motions_;
  uint64_t nextOrder_ = 0;
  Ref<Collider2D> pointerOver_;     // under the pointer last frame
  Ref<Collider2D> pointerPressed_;  // where button 0 went down, until it goes up
};

/// Scene queries on the current engine's physics world (nothing found without one).
namespace Physics2D {
/// A collider whose shape contains point (the first registered), or null.
Collider2D* OverlapPoint(Vector2 point);
std::vector<Collider2D*> OverlapPointAll(Vector2 point);
/// See PhysicsSystem::Raycast; distance defaults to unlimited.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e9f);
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = 1e9f);
/// See PhysicsSystem::SettleMoves (nothing without a physics world).
void SettleMoves();
Vector2 Gravity();
void Gravity(Vector2 gravity);
}  // namespace Physics2D

/// Registers Rigidbody2D, BoxCollider2D, CircleCollider2D and PolygonCollider2D.
void RegisterPhysicsTypes(ComponentRegistry& registry);

}  // namespace platform
