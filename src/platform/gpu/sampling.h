#pragma once
// Texture reads for fragment functions.

#include <cmath>

#include "platform/engine/math.h"
#include "platform/gpu/texture.h"

namespace platform {

/// The texel at integer coordinates after the texture's wrap mode.
inline Color32 Fetch(const Texture& texture, int x, int y) {
  const int w = texture.Width(), h = texture.Height();
  if (texture.Wrap() == WrapMode::Repeat) {
    x %= w;
    y %= h;
    if (x < 0) x += w;
    if (y < 0) y += h;
  } else {
    x = x < 0 ? 0 : (x >= w ? w - 1 : x);
    y = y < 0 ? 0 : (y >= h ? h - 1 : y);
  }
  return texture.Data()[static_cast<size_t>(y) * w + x];
}

/// Samples texture at uv with its filter. Texel (i, j) has its centre at ((i + 0.5) / w,
/// (j + 0.5) / h), so a coordinate on a centre reads that texel exactly. A missing or empty
/// texture reads opaque white, as an unbound sampler does.
inline Color Sample(const Texture* texture, Vector2 uv) {
  if (texture == nullptr || texture->Width() == 0 || texture->Height() == 0) return Color::White();
  const float tx = uv.x * texture->Width() - 0.5f;
  const float ty = uv.y * texture->Height() - 0.5f;
  if (texture->Filter() == FilterMode::Point) {
    return Fetch(*texture, static_cast<int>(std::floor(tx + 0.5f)),
                 static_cast<int>(std::floor(ty + 0.5f)))
        .ToColor();
  }
  const float fx0 = std::floor(tx), fy0 = std::floor(ty);
  const float fx = tx - fx0, fy = ty - fy0;
  const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  const Color c00 = Fetch(*texture, x0, y0).ToColor();
  const Color c10 = Fetch(*texture, x0 + 1, y0).ToColor();
  const Color c01 = Fetch(*texture, x0, y0 + 1).ToColor();
  const Color c11 = Fetch(*texture, x0 + 1, y0 + 1).ToColor();
  auto lerp = [](Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t};
  };
  return lerp(lerp(c00, c10, fx), lerp(c01, c11, fx), fy);
}

}  // namespace platform
