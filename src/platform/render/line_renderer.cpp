/*
 * Turns a list of points into a camera-facing ribbon and draws it. Draw() brings the view
 * direction into the points' space, and BuildMesh() places a pair of vertices either side of each
 * point, joining neighbouring pairs with two triangles. The mesh depends on the view, so it is
 * rebuilt on every draw; the mesh and its scratch vectors are members, so their storage can be
 * reused.
 */
#include "platform/render/line_renderer.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace platform {

namespace {
// A sharp corner would push a mitred joint far out; beyond this factor the joint is cut.
constexpr float kMaxMiter = 2.0f;

// Gives the unit vector across the line as seen along view. It is zero when the segment has no
// length or runs along the view, and BuildMesh() has to cope with that.
Vector3 Side(Vector3 direction, Vector3 view) {
  Vector3 side = Vector3::Cross(view, direction);
  float len = side.Magnitude();
  return len > 1e-6f ? side / len : Vector3::Zero();
}
}  // namespace

void LineRenderer::PositionCount(int count) {
  if (count < 0) {
    Debug::LogError("LineRenderer on '" + gameObject().Name() + "': point count " +
                    std::to_string(count) + " is negative");
    return;
  }
  positions_.resize(static_cast<size_t>(count));
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) {
    Debug::LogError("LineRenderer on '" + gameObject().Name() + "': point " +
                    std::to_string(index) + " is outside 0.." + std::to_string(PositionCount()));
    return Vector3::Zero();
  }
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= PositionCount()) {
    Debug::LogError("LineRenderer on '" + gameObject().Name() + "': point " +
                    std::to_string(index) + " is outside 0.." + std::to_string(PositionCount()));
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  positions_.assign(positions.begin(), positions.end());
}

std::shared_ptr<Material> LineRenderer::SharedMaterial() const {
  if (material_) return material_;
  // Created on first need and then kept, so later calls share one material.
  if (!defaultMaterial_) defaultMaterial_ = std::make_shared<Material>(ShaderNames::Sprite);
  return defaultMaterial_;
}

Bounds LineRenderer::WorldBounds() const {
  if (positions_.empty()) return Renderer::WorldBounds();
  Matrix4x4 m = useWorldSpace_ ? Matrix4x4::Identity() : transform().LocalToWorldMatrix();
  // Starts as an empty box at the first point, not at the origin, so the origin is included only
  // if the line reaches it.
  Bounds b(m.MultiplyPoint3x4(positions_[0]), Vector3::Zero());
  for (const Vector3& p : positions_)
    b.Encapsulate(m.MultiplyPoint3x4(p));
  b.Expand(std::max(startWidth_, endWidth_));
  return b;
}

void LineRenderer::BuildMesh(Mesh& mesh, Vector3 view) {
  vertices_.clear();
  colors_.clear();
  uvs_.clear();
  triangles_.clear();
  const size_t n = positions_.size();
  float total = 0;
  for (size_t i = 1; i < n; ++i)
    total += (positions_[i] - positions_[i - 1]).Magnitude();
  float along = 0;
  // Fewer than two points add nothing, and the mesh ends up empty.
  for (size_t i = 0; n >= 2 && i < n; ++i) {
    if (i > 0) along += (positions_[i] - positions_[i - 1]).Magnitude();
    // Points at 0, 3 and 4 along a line get t = 0, 0.75 and 1. If all points coincide the total is
    // 0, and the index is used to avoid dividing by it.
    const float t = total > 0 ? along / total : static_cast<float>(i) / static_cast<float>(n - 1);
    Vector3 before = i > 0 ? Side(positions_[i] - positions_[i - 1], view) : Vector3::Zero();
    Vector3 after = i + 1 < n ? Side(positions_[i + 1] - positions_[i], view) : Vector3::Zero();
    Vector3 side = before + after;
    float len = side.Magnitude();
    // The two sides cancel out when the line doubles back on itself; the incoming side is then
    // used alone.
    side = len > 1e-6f ? side / len : (before.Magnitude() > 0 ? before : after);
    // Keep the ribbon's width constant through a corner: scale by 1 / cos(half the turn).
    float reference = before.Magnitude() > 0 ? Vector3::Dot(side, before) : 1.0f;
    // A right-angle turn has reference cos 45° ≈ 0.707 and miter ≈ 1.41. From a 120° turn on,
    // where the cosine falls to 0.5, the factor stays at 2.
    float miter = reference > 1.0f / kMaxMiter ? 1.0f / reference : kMaxMiter;
    float half = 0.5f * (startWidth_ + (endWidth_ - startWidth_) * t) * miter;
    vertices_.push_back(positions_[i] - side * half);
    vertices_.push_back(positions_[i] + side * half);
    Color c = Color::Lerp(startColor_, endColor_, t);
    colors_.push_back(c);
    colors_.push_back(c);
    uvs_.push_back({t, 0});
    uvs_.push_back({t, 1});
    if (i > 0) {
      // Point i owns vertices 2i and 2i + 1. For i = 1, a is 0 and the triangles are 0, 1, 3 and
      // 0, 3, 2.
      int a = static_cast<int>(2 * (i - 1));
      for (int k : {a, a + 1, a + 3, a, a + 3, a + 2})
        triangles_.push_back(k);
    }
  }
  mesh.Clear();
  mesh.Vertices(vertices_);
  mesh.Colors(colors_);
  mesh.Uv(uvs_);
  mesh.Triangles(triangles_);
}

void LineRenderer::Draw(RenderContext& context) {
  if (positions_.size() < 2) return;
  Vector3 view = context.ViewCamera().transform().Forward();
  Matrix4x4 model = Matrix4x4::Identity();
  if (!useWorldSpace_) {
    model = transform().LocalToWorldMatrix();
    // Local points need a local view direction, or the ribbon would turn away from the camera when
    // the object is rotated.
    view = transform().InverseTransformDirection(view);
  }
  BuildMesh(mesh_, view);
  context.DrawMesh(mesh_, model, *SharedMaterial());
}

void LineRenderer::Visit(FieldVisitor& v) {
  Renderer::Visit(v);
  v.Field("positions", positions_);
  v.Field("startWidth", startWidth_);
  v.Field("endWidth", endWidth_);
  v.Field("startColor", startColor_);
  v.Field("endColor", endColor_);
  v.Field("useWorldSpace", useWorldSpace_);
  v.Field("material", material_);
  // A visitor writes the fields directly, bypassing the setters, so their lower limit of 0 is
  // applied again here.
  if (v.Writes()) {
    startWidth_ = std::max(0.0f, startWidth_);
    endWidth_ = std::max(0.0f, endWidth_);
  }
}

}  // namespace platform
