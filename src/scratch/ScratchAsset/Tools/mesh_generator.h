#pragma once
// Builds the quad meshes that the mask painter and the progress meter draw.

#include <memory>

#include "platform/engine/math.h"
#include "platform/gpu/mesh.h"

namespace ScratchAsset::Tools {

class SCR_MeshGenerator {
 public:
  /// A quad from (0, 0) to (size.x, size.y), moved by −offset: vertices upper-left,
  /// upper-right, lower-right, lower-left; texture coordinates to match; opaque white;
  /// triangles (0, 1, 2) and (2, 3, 0). size.z has no effect.
  static std::shared_ptr<platform::Mesh> GenerateQuad(platform::Vector3 size,
                                                      platform::Vector3 offset);
};

}  // namespace ScratchAsset::Tools
