/*
 * Mirrors enabled bodies and colliders into a Box2D world, steps it, writes poses back to
 * transforms, and sends trigger and pointer callbacks. SyncIn carries component state into the
 * world and SyncOut carries poses out; a step runs SyncIn, simulation, SyncOut, SyncIn again, then
 * the trigger search, and delivers events last. motions_ holds the paths of one step only, while
 * pairs_ carries touching pairs from one step to the next. Callbacks can destroy or disable
 * objects, so delivery goes through Ref handles and checks Usable again along the way.
 */
#include "platform/physics/physics_system.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/engine/camera.h"
#include "platform/engine/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

namespace {

b2Vec2 ToB2(Vector2 v) {
  return {v.x, v.y};
}
Vector2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}

// Turns the x axis by the rotation and measures where it points in the xy plane, so the result
// lies between -pi and pi. A quarter turn gives (0, 1) and so pi/2.
float WorldAngle(const Transform& t) {
  Vector3 r = t.Rotation() * Vector3::Right();
  return std::atan2(r.y, r.x);
}

// Relies on SyncCollider storing the collider's address in each fixture it creates.
Collider2D* ColliderOf(b2Fixture* f) {
  // The physics library keeps user data as an integer wide enough for a pointer.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// The tolerance grows with the value: 0.0001 around 0, about 0.01 around 100. A NaN is near
// nothing, so it counts as a change.
bool Near(float a, float b) {
  return std::fabs(a - b) <= 1e-4f * (1.0f + std::fabs(a));
}

bool SameSignature(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!Near(a[i], b[i])) return false;
  return true;
}

/// Collects the fixtures whose fat AABB overlaps the query box.
class FixtureQuery : public b2QueryCallback {
 public:
  std::vector<b2Fixture*> found;
  // Returning true continues the query. Fat boxes are larger than the shapes, so callers must
  // still run an exact test on what is found.
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

/// Collects every ray hit.
class RayQuery : public b2RayCastCallback {
 public:
  struct Hit {
    b2Fixture* fixture;
    b2Vec2 point, normal;
    float fraction;
  };
  std::vector<Hit> hits;
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    // Box2D reports hits in no particular order, and one collider can appear several times when it
    // has several fixtures.
    hits.push_back({fixture, point, normal, fraction});
    return 1.0f;  // keep going: the caller sorts
  }
};

}  // namespace

/// Drops Box2D's own sensor contacts: the system finds trigger pairs itself, for every
/// combination of body types.
class PhysicsSystem::Filter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;
    // Pairs without a sensor follow Box2D's default category, mask and group rules.
    return b2ContactFilter::ShouldCollide(a, b);
  }
};

PhysicsSystem& PhysicsSystem::Install(Engine& engine) {
  // A second call returns the installed system and registers nothing again.
  if (auto* existing = engine.GetSystem<PhysicsSystem>()) return *existing;
  PhysicsSystem& system = engine.AddSystem(std::make_unique<PhysicsSystem>());
  // Components enabled before the system existed found nothing to register with in OnEnable, so
  // they are added now.
  for (Rigidbody2D* rb : engine.FindObjectsOfType<Rigidbody2D>())
    if (rb->IsActiveAndEnabled()) system.AddBody(*rb);
  for (Collider2D* c : engine.FindObjectsOfType<Collider2D>())
    if (c->IsActiveAndEnabled()) system.AddCollider(*c);
  return system;
}

PhysicsSystem* PhysicsSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetSystem<PhysicsSystem>() : nullptr;
}

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), filter_(std::make_unique<Filter>()) {
  // The world keeps only a raw pointer to the filter; filter_ owns it.
  world_->SetContactFilter(filter_.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  // Default position and angle are zero, so for colliders on this body local and world coordinates
  // are the same.
  ground_ = world_->CreateBody(&def);
}

PhysicsSystem::~PhysicsSystem() {
  // The world frees every body and fixture; forget the pointers the components hold.
  for (Rigidbody2D* rb : bodies_) {
    // With system_ null, a later OnDisable or query on a surviving component does not reach back
    // into the destroyed system.
    rb->body_ = nullptr;
    rb->system_ = nullptr;
  }
  for (Collider2D* c : colliders_) {
    c->fixtures_.clear();
    c->fixtureBody_ = nullptr;
    c->attached_ = nullptr;
    c->system_ = nullptr;
  }
}

Vector2 PhysicsSystem::Gravity() const {
  return FromB2(world_->GetGravity());
}
void PhysicsSystem::Gravity(Vector2 gravity) {
  world_->SetGravity(ToB2(gravity));
}

// --- registration ----------------------------------------------------------------------

void PhysicsSystem::AddBody(Rigidbody2D& body) {
  if (body.system_ == this) return;
  // Only registers; the Box2D body is created by the next SyncIn.
  body.system_ = this;
  bodies_.push_back(&body);
}

void PhysicsSystem::RemoveBody(Rigidbody2D& body) {
  if (body.system_ != this) return;
  // Runs while the body is still registered, and saves its velocities so that enabling it again
  // resumes the motion.
  DestroyBody(body);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
  body.system_ = nullptr;
  // Queued moves are dropped, so they do not fire when the body is enabled again later.
  body.pendingPath_.clear();
  body.hasPendingRotation_ = false;
}

void PhysicsSystem::AddCollider(Collider2D& collider) {
  if (collider.system_ == this) return;
  collider.system_ = this;
  // Numbers are not reused: a collider disabled and enabled again gets a new one and sorts after
  // those already registered. Pair keys depend on these numbers being unique.
  collider.order_ = ++nextOrder_;
  colliders_.push_back(&collider);
}

void PhysicsSystem::RemoveCollider(Collider2D& collider) {
  if (collider.system_ != this) return;
  DestroyFixtures(collider);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
  // Cleared before the Exit callbacks run, so the collider no longer counts as usable and a nested
  // removal returns at the check above.
  collider.system_ = nullptr;
  EndPairsOf(collider);
}

bool PhysicsSystem::Usable(const Collider2D& c) const {
  // A component can be destroyed or switched off while still on the lists, so being registered is
  // not enough to take part.
  return c.system_ == this && c.IsAlive() && c.Enabled() && c.gameObject().ActiveInHierarchy();
}

bool PhysicsSystem::Usable(const Rigidbody2D& b) const {
  return b.system_ == this && b.IsAlive() && b.Enabled() && b.gameObject().ActiveInHierarchy();
}

// --- sync in ---------------------------------------------------------------------------

void PhysicsSystem::CreateBody(Rigidbody2D& rb) {
  Transform& t = rb.transform();
  b2BodyDef def;
  def.type = ToB2(rb.bodyType_);
  // The synced pose is what SyncBody compares with later; recording it here keeps the starting
  // pose from being taken for a teleport.
  rb.syncedPosition_ = t.Position().XY();
  rb.syncedAngle_ = WorldAngle(t);
  def.position = ToB2(rb.syncedPosition_);
  def.angle = rb.syncedAngle_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.fixedRotation_;
  def.linearVelocity = ToB2(rb.velocity_);
  // Components hold angular velocity in degrees per second, Box2D in radians.
  def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
}

void PhysicsSystem::DestroyBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Box2D frees the fixtures together with their body, so colliders must forget their pointers
  // first. Clearing the signature makes the next sync rebuild them on whichever body is then
  // nearest.
  for (Collider2D* c : colliders_)
    if (c->fixtureBody_ == rb.body_) {
      c->fixtures_.clear();  // freed with the body
      c->fixtureBody_ = nullptr;
      c->attached_ = nullptr;
      c->signature_.clear();
    }
  // CreateBody starts from these fields, so a body that is taken out and created again keeps its
  // speed.
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
}

void PhysicsSystem::DestroyFixtures(Collider2D& c) {
  // fixtureBody_ may be set with no fixtures at all, when SyncCollider refused every piece.
  if (c.fixtureBody_)
    for (b2Fixture* f : c.fixtures_)
      c.fixtureBody_->DestroyFixture(f);
  c.fixtures_.clear();
  c.fixtureBody_ = nullptr;
  c.attached_ = nullptr;
  c.signature_.clear();
}

void PhysicsSystem::SyncBody(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  if (body->GetType() != ToB2(rb.bodyType_)) body->SetType(ToB2(rb.bodyType_));
  if (body->GetGravityScale() != rb.gravityScale_) body->SetGravityScale(rb.gravityScale_);
  if (body->IsFixedRotation() != rb.fixedRotation_) body->SetFixedRotation(rb.fixedRotation_);
  // A transform moved by code since the last sync teleports the body.
  Transform& t = rb.transform();
  Vector2 p = t.Position().XY();
  float a = WorldAngle(t);
  // Compares with the last synced pose, not with the body, so a pose SyncOut wrote is no move.
  // Small shifts add up, because the synced pose stays put until the tolerance is passed: from 0,
  // three shifts of 0.00004 reach 0.00012 and trigger the teleport.
  if (!Near(p.x, rb.syncedPosition_.x) || !Near(p.y, rb.syncedPosition_.y) ||
      !Near(a, rb.syncedAngle_)) {
    body->SetTransform(ToB2(p), a);
    // A sleeping body would otherwise be left out of the simulation at its new place.
    body->SetAwake(true);
    rb.syncedPosition_ = p;
    rb.syncedAngle_ = a;
  }
}

void PhysicsSystem::SyncCollider(Collider2D& c) {
  // Searches from the collider's own object upwards and takes the first usable body that already
  // exists in the world. This is why SyncIn handles bodies before colliders.
  Rigidbody2D* target = nullptr;
  for (GameObject* o = &c.gameObject(); o && !target; o = o->Parent())
    for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
      if (rb->body_ && Usable(*rb)) {
        target = rb;
        break;
      }
  b2Body* body = target ? target->body_ : ground_;

  std::vector<WorldShape2D> shapes;
  c.WorldShapes(shapes);
  const b2Transform xf = body->GetTransform();
  // The signature lists the trigger flag, then for each piece a tag and its numbers: -1, centre
  // and radius for a circle, the point count and points for a polygon. A trigger circle of radius
  // 0.5 at the body's origin gives 1, -1, 0, 0, 0.5.
  std::vector<float> sig;
  sig.push_back(c.isTrigger ? 1.0f : 0.0f);
  for (WorldShape2D& s : shapes) {
    if (s.circle) {
      // b2MulT applies the inverse body transform. In body space a collider that moves along with
      // its body keeps the same numbers, so its fixtures are not rebuilt every step.
      b2Vec2 local = b2MulT(xf, ToB2(s.center));
      s.center = FromB2(local);
      sig.insert(sig.end(), {-1.0f, local.x, local.y, s.radius});
    } else {
      sig.push_back(static_cast<float>(s.points.size()));
      for (Vector2& p : s.points) {
        b2Vec2 local = b2MulT(xf, ToB2(p));
        p = FromB2(local);
        sig.insert(sig.end(), {local.x, local.y});
      }
    }
  }
  // The comparison is approximate because converting to world space and back leaves rounding
  // differences.
  if (body == c.fixtureBody_ && SameSignature(sig, c.signature_)) return;

  DestroyFixtures(c);
  c.fixtureBody_ = body;
  c.attached_ = target;
  // Stored even if every piece is refused below, so a degenerate shape is not tried again until it
  // changes.
  c.signature_ = std::move(sig);
  b2FixtureDef def;
  def.isSensor = c.isTrigger;
  def.density = 1.0f;
  def.friction = 0.4f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  for (const WorldShape2D& s : shapes) {
    if (s.circle) {
      // Written as a negated comparison so that a NaN radius is refused as well as one that is too
      // small.
      if (!(s.radius >= b2_linearSlop)) continue;
      b2CircleShape shape;
      shape.m_p = ToB2(s.center);
      shape.m_radius = s.radius;
      def.shape = &shape;
      c.fixtures_.push_back(body->CreateFixture(&def));
    } else {
      const size_t n = s.points.size();
      // Also keeps the copy into the fixed-size pts array within bounds.
      if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices)) continue;
      // Box2D asserts on polygons it cannot hull: refuse slivers and welded points.
      float area = 0;
      bool shortEdge = false;
      for (size_t i = 0; i < n; ++i) {
        Vector2 p = s.points[i], q = s.points[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
        if ((q - p).SqrMagnitude() < b2_linearSlop * b2_linearSlop) shortEdge = true;
      }
      // A clockwise outline has negative area and is refused here too; WorldShapes must deliver
      // counter-clockwise points.
      if (shortEdge || area * 0.5f < b2_linearSlop * b2_linearSlop) continue;
      b2Vec2 pts[b2_maxPolygonVertices];
      for (size_t i = 0; i < n; ++i)
        pts[i] = ToB2(s.points[i]);
      b2PolygonShape shape;
      shape.Set(pts, static_cast<int32>(n));
      def.shape = &shape;
      c.fixtures_.push_back(body->CreateFixture(&def));
    }
  }
}

void PhysicsSystem::SyncIn() {
  // Box2D forbids creating or destroying bodies and fixtures while it is stepping.
  if (world_->IsLocked()) return;
  std::vector<Rigidbody2D*> bodies = bodies_;
  // Bodies come first, since SyncCollider attaches only to bodies that already have a Box2D
  // counterpart. The walk uses a copy, so it does not depend on bodies_ staying unchanged.
  for (Rigidbody2D* rb : bodies) {
    if (!Usable(*rb)) {
      DestroyBody(*rb);  // destroyed, not yet disabled: absent from now on
      continue;
    }
    if (!rb->body_)
      CreateBody(*rb);
    else
      SyncBody(*rb);
  }
  std::vector<Collider2D*> colliders = colliders_;
  for (Collider2D* c : colliders) {
    if (!Usable(*c)) {
      // Stays registered and keeps its pairs; only the shape leaves the world until RemoveCollider
      // runs or the collider is usable again.
      DestroyFixtures(*c);
      continue;
    }
    SyncCollider(*c);
  }
}

// --- the step ----------------------------------------------------------------------------

void PhysicsSystem::PhysicsStep(float dt) {
  // Picks up new components, changed fields and teleports, so the simulation starts from the
  // current state.
  SyncIn();
  motions_.clear();
  struct Move {
    Rigidbody2D* rb;
    bool position;
    Vector2 target;
    bool rotation;
    float angle;
    b2Vec2 savedVelocity;
    float savedAngular;
  };
  std::vector<Move> moves;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body) continue;
    bool hasPath = !rb->pendingPath_.empty();
    if (body->GetType() == b2_staticBody) {
      if (hasPath || rb->hasPendingRotation_) {  // static bodies teleport
        body->SetTransform(
            hasPath ? ToB2(rb->pendingPath_.back()) : body->GetPosition(),
            rb->hasPendingRotation_ ? rb->pendingRotation_ * Mathf::Deg2Rad : body->GetAngle());
      }
      rb->pendingPath_.clear();
      rb->hasPendingRotation_ = false;
      continue;
    }
    // Recorded for each non-static body, even without a queued move, because simulation can move
    // it too. SyncOut adds the end point.
    Motion& m = motions_[body];
    m.path.assign(1, FromB2(body->GetPosition()));
    m.startAngle = body->GetAngle();
    if (!hasPath && !rb->hasPendingRotation_) continue;
    Move mv{rb,
            hasPath,
            {},
            rb->hasPendingRotation_,
            0,
            body->GetLinearVelocity(),
            body->GetAngularVelocity()};
    if (hasPath) {
      m.path.insert(m.path.end(), rb->pendingPath_.begin(), rb->pendingPath_.end());
      mv.target = rb->pendingPath_.back();
      // Chooses the velocity that covers the whole way in one step: from x 0 to 1 with dt 0.02 it
      // is 50. Several queued points are simulated as one straight line to the last, while the
      // trigger search follows each leg. dt must not be zero.
      body->SetLinearVelocity(ToB2((mv.target - m.path.front()) / dt));
    }
    if (mv.rotation) {
      mv.angle = rb->pendingRotation_ * Mathf::Deg2Rad;
      body->SetAngularVelocity((mv.angle - m.startAngle) / dt);
    }
    // Setting a velocity of zero does not wake a sleeping body, so it is woken explicitly.
    body->SetAwake(true);
    rb->pendingPath_.clear();
    rb->hasPendingRotation_ = false;
    moves.push_back(mv);
  }

  world_->Step(dt, 8, 3);

  // A physics move lands exactly on its target and keeps the velocity it had before.
  for (const Move& mv : moves) {
    b2Body* body = mv.rb->body_;
    // Contacts or gravity can leave the body off its target, so the pose is set outright. An axis
    // that was not asked for keeps the result of the simulation: a queued rotation alone leaves
    // the simulated position.
    body->SetTransform(mv.position ? ToB2(mv.target) : body->GetPosition(),
                       mv.rotation ? mv.angle : body->GetAngle());
    // Removes the velocity made up for the move, which would otherwise carry the body on in the
    // next step. What the simulation did to the velocity in this step goes with it.
    body->SetLinearVelocity(mv.savedVelocity);
    body->SetAngularVelocity(mv.savedAngular);
  }
  SyncOut();
  // Colliders on bodies that moved follow at once (queries in callbacks see them).
  SyncIn();

  std::vector<Event> events;
  FindTriggerPairs(dt, events);
  // The keys are Box2D body pointers, which callbacks could make stale, so the map is emptied
  // before any event is delivered.
  motions_.clear();
  Deliver(events);
}

// Moving bodies write their pose to their transforms, and end their recorded path there.
void PhysicsSystem::SyncOut() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body || body->GetType() == b2_staticBody) continue;
    Vector2 p = FromB2(body->GetPosition());
    float a = body->GetAngle();
    // A queued move already ends its path at the target, so the point is not added twice. A body
    // that stood still keeps a path of one point.
    if (auto it = motions_.find(body); it != motions_.end() && it->second.path.back() != p)
      it->second.path.push_back(p);
    Transform& t = rb->transform();
    // Compared exactly, so even tiny movements reach the transform while a resting body leaves it
    // untouched. The z coordinate is kept, as the simulation knows nothing of it.
    if (p != rb->syncedPosition_) {
      Vector3 old = t.Position();
      t.Position(Vector3(p.x, p.y, old.z));
    }
    // A changed angle replaces the whole rotation by one about z.
    if (a != rb->syncedAngle_) t.Rotation(Quaternion::Euler(0, 0, a * Mathf::Rad2Deg));
    // Without this the next SyncIn would take the pose just written for a move made by code.
    rb->syncedPosition_ = p;
    rb->syncedAngle_ = a;
  }
}

void PhysicsSystem::SettleMoves() {
  SyncIn();  // teleports by code land here
  motions_.clear();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body_;
    if (!body) continue;
    // Only queued positions are settled; a queued rotation stays pending for the next PhysicsStep.
    if (rb->pendingPath_.empty()) continue;
    Vector2 target = rb->pendingPath_.back();
    if (body->GetType() != b2_staticBody) {
      Motion& m = motions_[body];
      // The path is recorded before the body jumps, so triggers passed on the way are still found.
      m.path.assign(1, FromB2(body->GetPosition()));
      m.path.insert(m.path.end(), rb->pendingPath_.begin(), rb->pendingPath_.end());
      m.startAngle = body->GetAngle();
    }
    body->SetTransform(ToB2(target), body->GetAngle());
    rb->pendingPath_.clear();
  }
  SyncOut();
  SyncIn();
  std::vector<Event> events;
  // Also updates pairs_, so the next step does not report these pairs as entered again.
  FindTriggerPairs(0, events);
  motions_.clear();
  // Nothing stayed for longer: only what the moves began or ended is reported.
  std::erase_if(events, [](const Event& e) { return e.kind == EventKind::Stay; });
  Deliver(events);
}

void PhysicsSystem::FindTriggerPairs(float /*dt*/, std::vector<Event>& events) {
  // Works in two parts. First, each collider on a non-static body is swept along its path to
  // collect the pairs it met, when it met them, and whether they touch at the end. Then the result
  // is compared with pairs_ to derive Enter, Stay and Exit events.
  struct Found {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    float t = std::numeric_limits<float>::infinity();  // when first met; inf: not met
    bool touching = false;                             // at the end of the step
  };
  std::map<PairKey, Found> found;
  // When both sides move, the same two fixtures turn up from either side; the set keeps them from
  // being tested twice.
  std::set<std::pair<const b2Fixture*, const b2Fixture*>> tested;

  for (Collider2D* c : colliders_) {
    b2Body* body = c->fixtureBody_;
    // Colliders on static bodies are not searched from, but are still found as the other side. Two
    // static ones therefore never form a pair.
    if (!body || body == ground_ || body->GetType() == b2_staticBody || !Usable(*c)) continue;
    auto mit = motions_.find(body);
    std::vector<Vector2> path;
    float startAngle = body->GetAngle();
    if (mit != motions_.end()) {
      path = mit->second.path;
      startAngle = mit->second.startAngle;
    }
    // Bodies without a recorded motion, such as those SettleMoves did not move, count as standing
    // where they are.
    if (path.empty()) path.push_back(FromB2(body->GetPosition()));
    // The sweep keeps the starting rotation along the whole path; only the test at the end uses
    // the final one.
    const b2Rot startRot(startAngle);
    const b2Transform endXf = body->GetTransform();

    for (b2Fixture* f : c->fixtures_) {
      const b2Shape* shape = f->GetShape();
      b2AABB box;
      shape->ComputeAABB(&box, endXf, 0);
      // The box around the shape at every path point also covers the straight legs between them,
      // so one query finds all candidates.
      for (const Vector2& p : path) {
        b2AABB leg;
        shape->ComputeAABB(&leg, b2Transform(ToB2(p), startRot), 0);
        box.Combine(leg);
      }
      FixtureQuery query;
      world_->QueryAABB(&query, box);
      for (b2Fixture* g : query.found) {
        b2Body* other = g->GetBody();
        // Colliders on the same body move together and do not trigger each other.
        if (other == body) continue;
        Collider2D* d = ColliderOf(g);
        if (!d || !Usable(*d) || (!c->isTrigger && !d->isTrigger)) continue;
        std::pair<const b2Fixture*, const b2Fixture*> fixturePair =
            f < g ? std::pair<const b2Fixture*, const b2Fixture*>(f, g)
                  : std::pair<const b2Fixture*, const b2Fixture*>(g, f);
        if (!tested.insert(fixturePair).second) continue;
        const b2Shape* otherShape = g->GetShape();
        const b2Transform otherEnd = other->GetTransform();
        bool touching = b2TestOverlap(shape, 0, otherShape, 0, endXf, otherEnd);
        float t = std::numeric_limits<float>::infinity();

        auto om = motions_.find(other);
        bool otherMoved = om != motions_.end() && om->second.path.size() > 1;
        auto castHits = [&](const b2Transform& from, b2Vec2 translation, const b2Transform& fixed,
                            float& lambda) {
          // Sweeps this shape along the translation against the other held still; lambda is the
          // fraction travelled at contact. Overlap at the start is tested separately before each
          // call.
          if (translation.LengthSquared() <= 0) return false;
          b2ShapeCastInput in;
          in.proxyA.Set(otherShape, 0);
          in.proxyB.Set(shape, 0);
          in.transformA = fixed;
          in.transformB = from;
          in.translationB = translation;
          b2ShapeCastOutput out;
          if (!b2ShapeCast(&out, &in)) return false;
          lambda = out.lambda;
          return lambda >= 0 && lambda <= 1;
        };
        if (!otherMoved) {
          // Each leg of this body's path against the other fixed where it is.
          for (size_t k = 0; k + 1 < path.size() || (k == 0 && path.size() == 1); ++k) {
            // A path of one point still gets one pass, which tests the starting place only. Times
            // count in legs: contact halfway along the second leg is 1 + 0.5 = 1.5.
            b2Transform from(ToB2(path[k]), startRot);
            if (b2TestOverlap(shape, 0, otherShape, 0, from, otherEnd)) {
              t = static_cast<float>(k);
              break;
            }
            float lambda = 0;
            if (k + 1 < path.size() &&
                castHits(from, ToB2(path[k + 1] - path[k]), otherEnd, lambda)) {
              t = static_cast<float>(k) + lambda;
              break;
            }
          }
        } else {
          // Both moved: their relative motion from start to end, as one leg.
          const Motion& mo = om->second;
          b2Transform from(ToB2(path.front()), startRot);
          b2Transform otherFrom(ToB2(mo.path.front()), b2Rot(mo.startAngle));
          // Subtracting the other's motion lets it be treated as fixed: if this body goes 3 to the
          // right and the other 1, the sweep is 2 to the right. Bends in either path are ignored
          // here.
          b2Vec2 rel = ToB2((path.back() - path.front()) - (mo.path.back() - mo.path.front()));
          float lambda = 0;
          if (b2TestOverlap(shape, 0, otherShape, 0, from, otherFrom))
            t = 0;
          else if (castHits(from, rel, otherFrom, lambda))
            t = lambda;
        }
        // Touching at the end without a sweep hit can come from rotation, which the sweep leaves
        // out. The time is then past the last leg: a path of two points gives 2, while its sweep
        // ends at 1.
        if (touching && !std::isfinite(t)) t = static_cast<float>(path.size());
        if (!std::isfinite(t)) continue;
        // The earlier registered collider comes first, so a pair has one key no matter which side
        // found it.
        Collider2D* a = c->order_ < d->order_ ? c : d;
        Collider2D* b = a == c ? d : c;
        Found& fd = found[{a->order_, b->order_}];
        fd.a = a;
        fd.b = b;
        // Colliders can have several fixtures: the pair takes the earliest meeting and touches if
        // any of its pieces do.
        fd.t = std::min(fd.t, t);
        fd.touching = fd.touching || touching;
      }
    }
  }

  // Compare with the pairs touching before this step.
  std::map<PairKey, Pair> next;
  std::vector<std::pair<float, PairKey>> entered;
  std::vector<Event> stays, exits;
  for (auto& [key, fd] : found) {
    // Entered covers pairs merely met on the way, while next keeps only those still touching at
    // the end.
    if (!pairs_.count(key)) entered.push_back({fd.t, key});
    if (fd.touching) next[key] = {fd.a, fd.b};
  }
  for (auto& [key, p] : pairs_) {
    if (!Usable(*p.a) || !Usable(*p.b)) {
      next[key] = p;  // destroyed, not yet disabled: its removal ends the pair
      continue;
    }
    // A pair that touched before and touches again at the end is a Stay, even if it parted in
    // between.
    if (next.count(key))
      stays.push_back({EventKind::Stay, p.a, p.b});
    else
      exits.push_back({EventKind::Exit, p.a, p.b});
  }
  // The stable sort leaves equal times in key order, that is by registration, so the order of
  // reports does not vary between runs.
  std::stable_sort(entered.begin(), entered.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [t, key] : entered)
    events.push_back({EventKind::Enter, found[key].a, found[key].b});
  events.insert(events.end(), stays.begin(), stays.end());
  events.insert(events.end(), exits.begin(), exits.end());
  // Met on the way but not touching at the end: entered and left within the step.
  for (auto& [t, key] : entered)
    if (!found[key].touching) events.push_back({EventKind::Exit, found[key].a, found[key].b});
  // Replaced before the caller delivers anything, so a callback that disables a collider finds the
  // new pairs in EndPairsOf.
  pairs_ = std::move(next);
}

// --- callbacks ---------------------------------------------------------------------------

void PhysicsSystem::Deliver(const std::vector<Event>& events) {
  for (const Event& e : events) {
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) continue;  // destroyed by an earlier callback
    // Enter and Stay need both sides in play; an Exit is still passed on when one has just been
    // disabled.
    if (e.kind != EventKind::Exit && (!Usable(*a) || !Usable(*b))) continue;
    DeliverOne(e.kind, *a, *b);
    // The callbacks on the first side may have destroyed either collider, so both are looked up
    // again.
    a = e.a.Get();
    b = e.b.Get();
    if (!a || !b) continue;
    DeliverOne(e.kind, *b, *a);
  }
}

std::vector<GameObject*> PhysicsSystem::CallbackTargets(Collider2D& c) {
  // A collider on a child object also reports to the object holding its body. On the same object,
  // or with no body, there is just one target, so nobody is called twice.
  std::vector<GameObject*> targets{&c.gameObject()};
  if (Rigidbody2D* rb = c.attached_; rb && &rb->gameObject() != &c.gameObject())
    targets.push_back(&rb->gameObject());
  return targets;
}

void PhysicsSystem::DeliverOne(EventKind kind, Collider2D& self, Collider2D& other) {
  Ref<Collider2D> otherRef(&other);
  for (GameObject* go : CallbackTargets(self)) {
    Engine* engine = go->GetEngine();
    if (!engine) continue;
    for (Behaviour* b : go->GetComponents<Behaviour>()) {
      // One destroyed by an earlier callback of this delivery hears nothing more.
      if (!b->IsAlive() || !b->Enabled() || !go->ActiveInHierarchy()) continue;
      // The other collider may be leaving the world (its OnDisable is running): still
      // allocated, possibly already destroyed; it is handed over for this call only.
      Collider2D& o = otherRef ? *otherRef : other;
      // If the other collider is gone, Enter and Stay stop for the remaining behaviours, but an
      // Exit goes on so that each can end what it began.
      if (!otherRef && kind != EventKind::Exit) return;
      switch (kind) {
        case EventKind::Enter:
          engine->Guarded(*b, "OnTriggerEnter2D", [&] { b->OnTriggerEnter2D(o); });
          break;
        case EventKind::Stay:
          engine->Guarded(*b, "OnTriggerStay2D", [&] { b->OnTriggerStay2D(o); });
          break;
        case EventKind::Exit:
          engine->Guarded(*b, "OnTriggerExit2D", [&] { b->OnTriggerExit2D(o); });
          break;
      }
      // Leaves only this object's behaviours; the body's object, if next in line, is still told.
      if (!go->IsAlive()) break;
    }
  }
}

void PhysicsSystem::EndPairsOf(Collider2D& c) {
  // Pairs are taken out of pairs_ before anyone is called, because a callback may remove another
  // collider and change the map during the walk.
  std::vector<Ref<Collider2D>> survivors;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a == &c || it->second.b == &c) {
      survivors.push_back(it->second.a == &c ? it->second.b : it->second.a);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  // Only the other side hears the Exit; the collider being removed gets none from here.
  for (const Ref<Collider2D>& s : survivors)
    if (Collider2D* other = s.Get(); other && Usable(*other))
      DeliverOne(EventKind::Exit, *other, c);
}

// --- the pointer -------------------------------------------------------------------------

Collider2D* PhysicsSystem::ColliderUnderPointer() {
  Engine* engine = Engine::CurrentOrNull();
  Camera* camera = Camera::Main();
  if (!engine || !camera) return nullptr;
  const Vector2 screen = engine->InputData().mousePosition;
  Vector2 point;
  if (camera->orthographic) {
    point = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).XY();
  } else {
    // Where the ray through the pixel meets the plane of the 2D world.
    Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    // The 2D world lies in the plane z = 0. A ray that does not meet it finds no collider.
    std::optional<float> along = Plane(Vector3(0, 0, 1), Vector3::Zero()).Raycast(ray);
    if (!along) return nullptr;
    point = ray.GetPoint(*along).XY();
  }
  const Vector3 eye = camera->transform().Position();
  const Vector3 forward = camera->transform().Forward();
  Collider2D* nearest = nullptr;
  float nearestDepth = 0;
  for (Collider2D* c : OverlapPointAll(point)) {  // in registration order
    const float depth = Vector3::Dot(c->transform().Position() - eye, forward);
    // Depth is measured along the camera's view from the object's position. The strict comparison
    // leaves ties with the collider registered first.
    if (!nearest || depth < nearestDepth) {
      nearest = c;
      nearestDepth = depth;
    }
  }
  // What the interface shows over the world takes the pointer there (asked only when there
  // is a collider to hide).
  if (nearest && engine->PointerTakenAt(screen)) return nullptr;
  return nearest;
}

void PhysicsSystem::DeliverPointer(const Ref<Collider2D>& collider, void (Behaviour::*callback)(),
                                   const char* name) {
  Collider2D* c = collider.Get();
  // A collider destroyed or disabled in the meantime gets no callback, not even the pointer
  // leaving it.
  if (!c || !Usable(*c)) return;
  for (GameObject* go : CallbackTargets(*c)) {
    Engine* engine = go->GetEngine();
    if (!engine) continue;
    for (Behaviour* b : go->GetComponents<Behaviour>()) {
      // Checked before each call, since the previous behaviour may have destroyed the collider or
      // disabled this one.
      if (!collider || !b->IsActiveAndEnabled()) continue;
      engine->Guarded(*b, name, [&] { (b->*callback)(); });
    }
  }
}

void PhysicsSystem::BeforeFrame() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  const InputSnapshot& input = engine->InputData();
  Ref<Collider2D> over = ColliderUnderPointer();
  // Stored before the callbacks run; the old collider hears the exit before the new one hears the
  // enter.
  if (over != pointerOver_) {
    Ref<Collider2D> left = pointerOver_;
    pointerOver_ = over;
    DeliverPointer(left, &Behaviour::OnPointerExit2D, "OnPointerExit2D");
    DeliverPointer(over, &Behaviour::OnPointerEnter2D, "OnPointerEnter2D");
  }
  // Within one frame the order is exit, enter, down, over, up, so a press and release in the same
  // frame still gives both down and up.
  if (input.mouseDown[0] && over) {
    pointerPressed_ = over;
    DeliverPointer(over, &Behaviour::OnPointerDown2D, "OnPointerDown2D");
  }
  DeliverPointer(over, &Behaviour::OnPointerOver2D, "OnPointerOver2D");
  // The release goes to the collider that was pressed, wherever the pointer is now: press on one,
  // drag to another, and the first gets the up.
  if (input.mouseUp[0] && pointerPressed_) {
    Ref<Collider2D> pressed = pointerPressed_;
    pointerPressed_ = nullptr;
    DeliverPointer(pressed, &Behaviour::OnPointerUp2D, "OnPointerUp2D");
  }
}

// --- queries -----------------------------------------------------------------------------

std::vector<Collider2D*> PhysicsSystem::OverlapPointAll(Vector2 point) {
  SyncIn();
  FixtureQuery query;
  b2AABB box;
  // A tiny box around the point gathers candidates; TestPoint then decides exactly.
  box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
  world_->QueryAABB(&query, box);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : query.found) {
    Collider2D* c = ColliderOf(f);
    // A collider cut into several pieces can contain the point in more than one, but is listed
    // once.
    if (c && Usable(*c) && f->TestPoint(ToB2(point)) &&
        std::find(out.begin(), out.end(), c) == out.end())
      out.push_back(c);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->order_ < y->order_; });
  return out;
}

std::vector<RaycastHit2D> PhysicsSystem::RaycastAll(Vector2 origin, Vector2 direction,
                                                    float distance) {
  // These come first, with distance 0 and a zero normal. Box2D's ray cast does not report a shape
  // the ray starts inside.
  std::vector<RaycastHit2D> out;
  // Colliders containing the origin are hit at once.
  for (Collider2D* c : OverlapPointAll(origin))
    out.push_back({c, origin, {}, 0, 0});
  Vector2 dir = direction.Normalized();
  // With no direction, or a distance that is zero, negative or NaN, only the colliders at the
  // origin are returned.
  if (dir.SqrMagnitude() == 0 || !(distance > 0)) return out;
  // An infinite distance would give a ray without a finite end point, so the length is capped.
  float length = std::min(distance, 1e6f);
  RayQuery query;
  world_->RayCast(&query, ToB2(origin), ToB2(origin + dir * length));
  std::stable_sort(query.hits.begin(), query.hits.end(),
                   [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
  for (const auto& h : query.hits) {
    Collider2D* c = ColliderOf(h.fixture);
    if (!c || !Usable(*c)) continue;
    // Hits are sorted by distance, so the first for a collider is its nearest piece; later ones,
    // and colliders already holding the origin, are skipped.
    if (std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& r) { return r.collider == c; }))
      continue;
    // The Box2D fraction refers to the capped length and is converted back to the requested
    // distance: with distance 10, a fraction of 0.25 gives 2.5 and 0.25. With an infinite distance
    // the reported fraction is 0.
    out.push_back({c, FromB2(h.point), FromB2(h.normal), h.fraction * length,
                   distance > 0 ? h.fraction * length / distance : 0});
  }
  return out;
}

RaycastHit2D PhysicsSystem::Raycast(Vector2 origin, Vector2 direction, float distance) {
  std::vector<RaycastHit2D> all = RaycastAll(origin, direction, distance);
  return all.empty() ? RaycastHit2D{} : all.front();
}

namespace Physics2D {
Collider2D* OverlapPoint(Vector2 point) {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s) return nullptr;
  std::vector<Collider2D*> all = s->OverlapPointAll(point);
  // The list is in registration order, so where colliders overlap the earliest registered wins,
  // not the one nearest the camera.
  return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> OverlapPointAll(Vector2 point) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->OverlapPointAll(point) : std::vector<Collider2D*>{};
}
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->Raycast(origin, direction, distance) : RaycastHit2D{};
}
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->RaycastAll(origin, direction, distance) : std::vector<RaycastHit2D>{};
}
void SettleMoves() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->SettleMoves();
}
Vector2 Gravity() {
  PhysicsSystem* s = PhysicsSystem::Current();
  // Without a system this returns the same value a new system starts with.
  return s ? s->Gravity() : Vector2(0, -9.81f);
}
void Gravity(Vector2 gravity) {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->Gravity(gravity);
}
}  // namespace Physics2D

void RegisterPhysicsTypes(ComponentRegistry& registry) {
  // Collider2D itself is abstract and cannot be created, so only the concrete shapes are
  // registered beside the body.
  registry.Register<Rigidbody2D>("Rigidbody2D");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace platform
