/*
 * Turns collider components into convex pieces in world space, which the physics system makes into
 * Box2D fixtures. Each WorldShapes maps local points or a centre through the object's transform;
 * boxes and polygons then go through AddPolygon, which cleans the outline and keeps it whole or
 * cuts it into triangles. OnEnable and OnDisable only register with the PhysicsSystem, which
 * creates and removes the fixtures the queries here read.
 */
#include "platform/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& u = p[i];
    const Vector2& w = p[(i + 1) % p.size()];
    a += u.x * w.y - w.x * u.y;
  }
  return a * 0.5f;
}

/// Counter-clockwise, without repeated neighbours.
std::vector<Vector2> Tidy(const std::vector<Vector2>& p) {
  std::vector<Vector2> out;
  // The limit is a squared distance, so points within 1e-6 of the last kept one are dropped.
  for (const Vector2& v : p)
    if (out.empty() || (v - out.back()).SqrMagnitude() > 1e-12f) out.push_back(v);
  // An outline that repeats its first point at the end would leave a zero-length closing edge.
  while (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= 1e-12f)
    out.pop_back();
  // A mirroring scale reverses the winding, so the order is settled here, after the points are in
  // world space.
  if (SignedArea(out) < 0) std::reverse(out.begin(), out.end());
  return out;
}

bool IsConvex(const std::vector<Vector2>& p) {
  const size_t n = p.size();
  // The small negative tolerance lets collinear points pass as convex despite rounding.
  for (size_t i = 0; i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // Points on an edge count as inside, so a vertex touching a candidate ear blocks the cut.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

/// Ear clipping of a counter-clockwise simple polygon into triangles.
void Triangulate(std::vector<Vector2> p, std::vector<WorldShape2D>& out) {
  // Holds the vertices not yet cut off; p itself stays unchanged, so indices remain valid.
  std::vector<size_t> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i)
    idx[i] = i;
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < 4 * p.size() * p.size()) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
             ic = idx[(i + 1) % idx.size()];
      if (Cross(p[ia], p[ib], p[ic]) <= 0) continue;  // reflex or flat
      bool empty = true;
      for (size_t j : idx)
        if (j != ia && j != ib && j != ic && InTriangle(p[j], p[ia], p[ib], p[ic])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      // Previous, tip, next keeps the counter-clockwise order of the outline.
      out.push_back({false, {}, 0, {p[ia], p[ib], p[ic]}});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) return;  // not simple: keep what was cut
  }
  if (idx.size() == 3) out.push_back({false, {}, 0, {p[idx[0]], p[idx[1]], p[idx[2]]}});
}

void AddPolygon(std::vector<Vector2> world, std::vector<WorldShape2D>& out) {
  world = Tidy(world);
  // Fewer than three distinct points yield no piece at all.
  if (world.size() < 3) return;
  if (world.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(world))
    out.push_back({false, {}, 0, std::move(world)});
  else
    Triangulate(std::move(world), out);
}

Vector2 ToWorld(const Transform& t, Vector2 local) {
  return t.TransformPoint(Vector3(local.x, local.y, 0)).XY();
}

}  // namespace

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  // The cached body is what the fixtures were built on; without fixtures the hierarchy is searched
  // instead.
  if (attached_ && !fixtures_.empty()) return attached_;
  for (GameObject* o = &gameObject(); o; o = o->Parent())
    for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
      if (rb->Enabled()) return rb;
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  // Brings in transform and field changes made since the last step, so the test sees the current
  // shape.
  if (system_) system_->SyncIn();
  for (const b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
  return false;
}

void Collider2D::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("isTrigger", isTrigger);
  v.Field("offset", offset);
}

void Collider2D::OnEnable() {
  if (Engine* engine = gameObject().GetEngine())
    if (PhysicsSystem* s = engine->GetSystem<PhysicsSystem>()) s->AddCollider(*this);
}

void Collider2D::OnDisable() {
  // system_ is null when the collider never registered or the system was destroyed first.
  if (system_) system_->RemoveCollider(*this);
}

void BoxCollider2D::WorldShapes(std::vector<WorldShape2D>& out) const {
  const Transform& t = transform();
  Vector2 h = size * 0.5f;
  AddPolygon({ToWorld(t, offset + Vector2(-h.x, -h.y)), ToWorld(t, offset + Vector2(h.x, -h.y)),
              ToWorld(t, offset + Vector2(h.x, h.y)), ToWorld(t, offset + Vector2(-h.x, h.y))},
             out);
}

void BoxCollider2D::Visit(FieldVisitor& v) {
  Collider2D::Visit(v);
  v.Field("size", size);
}

void CircleCollider2D::WorldShapes(std::vector<WorldShape2D>& out) const {
  const Transform& t = transform();
  Vector3 s = t.LossyScale();
  WorldShape2D shape;
  shape.circle = true;
  shape.center = ToWorld(t, offset);
  // A circle stays a circle under uneven scale: radius 0.5 with scale (2, -3) gives 1.5.
  shape.radius = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  out.push_back(std::move(shape));
}

void CircleCollider2D::Visit(FieldVisitor& v) {
  Collider2D::Visit(v);
  v.Field("radius", radius);
}

void PolygonCollider2D::WorldShapes(std::vector<WorldShape2D>& out) const {
  const Transform& t = transform();
  std::vector<Vector2> world;
  world.reserve(points.size());
  for (const Vector2& p : points)
    world.push_back(ToWorld(t, offset + p));
  AddPolygon(std::move(world), out);
}

void PolygonCollider2D::Visit(FieldVisitor& v) {
  Collider2D::Visit(v);
  v.Field("points", points);
}

}  // namespace platform
