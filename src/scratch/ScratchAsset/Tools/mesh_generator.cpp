/*
 * Builds a four-vertex quad whose positions follow from the size and offset, while texture
 * coordinates, colours and triangles come from the shared quad layout.
 */
#include "scratch/ScratchAsset/Tools/mesh_generator.h"

#include "scratch/ScratchAsset/Core/quad_layout.h"

namespace ScratchAsset::Tools {

std::shared_ptr<platform::Mesh> SCR_MeshGenerator::GenerateQuad(platform::Vector3 size,
                                                                platform::Vector3 offset) {
  auto mesh = std::make_shared<platform::Mesh>();
  // This order must match the shared arrays. Size (1, 1, 1) without offset gives (0, 1), (1, 1),
  // (1, 0), (0, 0).
  const platform::Vector3 vertices[4] = {
      {0 - offset.x, size.y - offset.y, -offset.z},
      {size.x - offset.x, size.y - offset.y, -offset.z},
      {size.x - offset.x, 0 - offset.y, -offset.z},
      {0 - offset.x, 0 - offset.y, -offset.z},
  };
  mesh->Vertices(vertices);
  mesh->Uv(Core::QuadLayout::kUv);
  mesh->Colors(Core::QuadLayout::kColors);
  mesh->Triangles(Core::QuadLayout::kTriangles);
  return mesh;
}

}  // namespace ScratchAsset::Tools
