#pragma once
// Meshes: triangles with positions, texture coordinates and colours.

#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace platform {

/// Triangle geometry. Missing texture coordinates read (0, 0), missing colours opaque white.
/// Setters copy into storage kept across Clear(), so refilling a mesh of the same size does not
/// allocate.
class Mesh {
 public:
  /// Vertex positions.
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  /// Sets the positions and recomputes the bounds.
  void Vertices(std::span<const Vector3> positions);
  /// Texture coordinates, one per vertex (or none).
  const std::vector<Vector2>& Uv() const { return uv_; }
  /// Sets the texture coordinates.
  void Uv(std::span<const Vector2> coordinates);
  /// Vertex colours, one per vertex (or none).
  const std::vector<Color>& Colors() const { return colors_; }
  /// Sets the vertex colours.
  void Colors(std::span<const Color> vertexColors);
  /// Triangle list: three vertex indices per triangle.
  const std::vector<int>& Triangles() const { return triangles_; }
  /// Sets the triangle list; an index outside the vertices logs an error and changes nothing.
  void Triangles(std::span<const int> indices);

  /// Number of vertices.
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  /// Removes every vertex, attribute and triangle. The layout is only which attribute arrays
  /// are filled, so both forms empty everything; the storage is kept for the next fill.
  void Clear(bool keepVertexLayout = true);
  /// The box around the vertices (recomputed by Vertices() and RecalculateBounds()).
  const Bounds& GetBounds() const { return bounds_; }
  /// Recomputes the bounds from the vertices.
  void RecalculateBounds();

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
};

}  // namespace platform
