#pragma once
// The vertex order every scratch quad uses: upper-left, upper-right, lower-right,
// lower-left, with two triangles (0, 1, 2) and (2, 3, 0).

#include "platform/engine/math.h"

namespace ScratchAsset::Core::QuadLayout {

inline constexpr platform::Vector2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
inline constexpr platform::Color kColors[4] = {platform::Color::White(), platform::Color::White(),
                                               platform::Color::White(), platform::Color::White()};
inline constexpr int kTriangles[6] = {0, 1, 2, 2, 3, 0};

/// The four corners of a rectangle in quad order, at z = 0.
inline void Corners(const platform::Rect& r, platform::Vector3 out[4]) {
  out[0] = {r.XMin(), r.YMax(), 0};
  out[1] = {r.XMax(), r.YMax(), 0};
  out[2] = {r.XMax(), r.YMin(), 0};
  out[3] = {r.XMin(), r.YMin(), 0};
}

}  // namespace ScratchAsset::Core::QuadLayout
