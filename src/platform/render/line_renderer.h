#pragma once
// Line components: a polyline of points drawn as a ribbon facing the camera.

#include <memory>
#include <span>
#include <vector>

#include "platform/render/render_assets.h"
#include "platform/render/renderer.h"

namespace platform {

/// Draws a strip through its points, its width and colour running from the start values at
/// the first point to the end values at the last, by length along the line. Points are world
/// coordinates, or local to the object when world space is off. Without a material it draws
/// with a plain Sprites/Default material of its own (vertex colour only).
class LineRenderer : public Renderer {
 public:
  /// Number of points.
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  /// Resizes the point list; new points are at the origin.
  void PositionCount(int count);
  /// Point index; an index outside the list logs an error and reads the origin.
  Vector3 GetPosition(int index) const;
  /// Moves point index; an index outside the list logs an error and changes nothing.
  void SetPosition(int index, Vector3 position);
  /// Replaces every point.
  void SetPositions(std::span<const Vector3> positions);
  /// Width at the first point (world or local units).
  float StartWidth() const { return startWidth_; }
  /// Sets the width at the first point (negative reads 0).
  void StartWidth(float width) { startWidth_ = width < 0 ? 0 : width; }
  /// Width at the last point.
  float EndWidth() const { return endWidth_; }
  /// Sets the width at the last point (negative reads 0).
  void EndWidth(float width) { endWidth_ = width < 0 ? 0 : width; }
  /// Colour at the first point.
  Color StartColor() const { return startColor_; }
  /// Sets the colour at the first point.
  void StartColor(Color color) { startColor_ = color; }
  /// Colour at the last point.
  Color EndColor() const { return endColor_; }
  /// Sets the colour at the last point.
  void EndColor(Color color) { endColor_ = color; }
  /// Whether points are world coordinates (else local to the object).
  bool UseWorldSpace() const { return useWorldSpace_; }
  /// Sets whether points are world coordinates.
  void UseWorldSpace(bool on) { useWorldSpace_ = on; }

  /// The material drawn with (the line's own default one when none is set).
  std::shared_ptr<Material> SharedMaterial() const override;
  /// Sets the material (null returns to the default one).
  void SharedMaterial(AssetHandle<Material> material) { material_ = std::move(material); }

  /// The box around the points in world space.
  Bounds WorldBounds() const override;
  void Draw(RenderContext& context) override;
  void Visit(FieldVisitor& v) override;

  /// Builds the ribbon into mesh for a view along viewDirection (in the points' space).
  /// Exposed for tests; Draw uses it.
  void BuildMesh(Mesh& mesh, Vector3 viewDirection);

 private:
  std::vector<Vector3> positions_;
  float startWidth_ = 1;
  float endWidth_ = 1;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
  bool useWorldSpace_ = true;
  AssetHandle<Material> material_;
  mutable std::shared_ptr<Material> defaultMaterial_;
  Mesh mesh_;
  std::vector<Vector3> vertices_;
  std::vector<Color> colors_;
  std::vector<Vector2> uvs_;
  std::vector<int> triangles_;
};

}  // namespace platform
