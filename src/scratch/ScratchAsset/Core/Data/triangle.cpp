#include "scratch/ScratchAsset/Core/Data/triangle.h"

namespace ScratchAsset::Core::Data {

using platform::Vector2;
using platform::Vector3;

SCR_Triangle::SCR_Triangle(Vector3 v0_, Vector3 v1_, Vector3 v2_, Vector2 uv0_, Vector2 uv1_,
                           Vector2 uv2_)
    : v0(v0_), v1(v1_), v2(v2_), uv0(uv0_), uv1(uv1_), uv2(uv2_) {}

Vector2 SCR_Triangle::GetUV(Vector3 p) const {
  Vector3 n = Vector3::Cross(v0 - v1, v0 - v2);
  float area = n.Magnitude();
  // A surface of zero size has no texture coordinates; without this the weights divide
  // by zero.
  if (area <= 0.0f) return {};
  Vector3 a0 = Vector3::Cross(v1 - p, v2 - p);
  Vector3 a1 = Vector3::Cross(v2 - p, v0 - p);
  Vector3 a2 = Vector3::Cross(v0 - p, v1 - p);
  auto weight = [&](Vector3 a) {
    float sign = Vector3::Dot(n, a) >= 0.0f ? 1.0f : -1.0f;
    return a.Magnitude() / area * sign;
  };
  return uv0 * weight(a0) + uv1 * weight(a1) + uv2 * weight(a2);
}

}  // namespace ScratchAsset::Core::Data
