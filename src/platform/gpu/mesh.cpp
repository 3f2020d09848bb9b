/*
 * Stores triangle geometry as parallel arrays and keeps a bounding box in step with the positions.
 * Positions must be set before triangles, because indices are checked against the current vertex
 * count.
 */
#include "platform/gpu/mesh.h"

#include <string>

#include "platform/engine/log.h"

namespace platform {

void Mesh::Vertices(std::span<const Vector3> positions) {
  vertices_.assign(positions.begin(), positions.end());
  RecalculateBounds();
}

void Mesh::Uv(std::span<const Vector2> coordinates) {
  uv_.assign(coordinates.begin(), coordinates.end());
}

void Mesh::Colors(std::span<const Color> vertexColors) {
  colors_.assign(vertexColors.begin(), vertexColors.end());
}

void Mesh::Triangles(std::span<const int> indices) {
  if (indices.size() % 3 != 0) {
    Debug::LogError("Mesh: triangle list length " + std::to_string(indices.size()) +
                    " is not a multiple of 3");
    return;
  }
  // The whole list is checked before anything is copied, so a bad index leaves the previous
  // triangles in place.
  for (int index : indices) {
    if (index < 0 || index >= VertexCount()) {
      Debug::LogError("Mesh: triangle index " + std::to_string(index) + " is outside the " +
                      std::to_string(VertexCount()) + " vertices");
      return;
    }
  }
  triangles_.assign(indices.begin(), indices.end());
}

void Mesh::Clear(bool keepVertexLayout) {
  // Capacity stays either way: a mesh refilled every frame must not allocate.
  (void)keepVertexLayout;
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = Bounds();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from the first vertex, not from zero, keeps the origin out of the box: x values 5 and
  // 7 give 5 to 7, not 0 to 7.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const Vector3& v : vertices_) {
    mn = {std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z)};
    mx = {std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z)};
  }
  bounds_.SetMinMax(mn, mx);
}

}  // namespace platform
