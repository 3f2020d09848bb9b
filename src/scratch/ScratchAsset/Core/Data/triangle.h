#pragma once
// One triangle with texture coordinates at its corners: turns a point of the surface
// plane into texture coordinates by signed barycentric weights, so the mapping extends
// linearly beyond the triangle.

#include "platform/engine/math.h"

namespace ScratchAsset::Core::Data {

class SCR_Triangle {
 public:
  SCR_Triangle(platform::Vector3 v0, platform::Vector3 v1, platform::Vector3 v2,
               platform::Vector2 uv0, platform::Vector2 uv1, platform::Vector2 uv2);

  /// The texture coordinate of a point in the triangle's plane; (0, 0) for a
  /// degenerate triangle.
  platform::Vector2 GetUV(platform::Vector3 point) const;

  const platform::Vector3 v0, v1, v2;
  const platform::Vector2 uv0, uv1, uv2;
};

}  // namespace ScratchAsset::Core::Data
