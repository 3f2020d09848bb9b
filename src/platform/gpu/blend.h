/*
 * Combines one float colour with one 8-bit texel: the texel is widened to float, each channel is
 * joined by the state's op and factors, then clamped and rounded back to a byte. BlendTexel reads
 * only blend.op and ignores opProperty, so a material's choice takes effect only if the caller
 * passes the copy from ResolveBlend.
 */
#pragma once
// Per-fragment blending in float, shared by the rasteriser and shaders' fallbacks.

#include <cmath>

#include "platform/gpu/blend_state.h"
#include "platform/gpu/material.h"

namespace platform {

/// The blend state with its op taken from the material's int property where it names one.
inline BlendState ResolveBlend(const BlendState& blend, const Material& material) {
  BlendState resolved = blend;
  if (!blend.opProperty.empty() && material.HasProperty(blend.opProperty)) {
    const int op = material.GetInt(blend.opProperty);
    // Checked before the cast: 3 selects Min, while -1 or 5 keeps the op copied from blend.
    if (op >= 0 && op <= 4) resolved.op = static_cast<BlendOp>(op);
  }
  return resolved;
}

/// Blends src onto the texel dst.
inline void BlendTexel(Color32& dst, Color src, const BlendState& blend) {
  const Color d = dst.ToColor();
  // Alpha factors weigh all four channels alike, alpha included: under AlphaBlend, source alpha
  // 0.5 over 1 gives 0.5 × 0.5 + 1 × 0.5 = 0.75.
  auto factor = [&](BlendFactor f, int channel) {
    const float sc[4] = {src.r, src.g, src.b, src.a};
    const float dc[4] = {d.r, d.g, d.b, d.a};
    switch (f) {
      case BlendFactor::Zero:
        return 0.0f;
      case BlendFactor::One:
        return 1.0f;
      case BlendFactor::SrcColor:
        return sc[channel];
      case BlendFactor::OneMinusSrcColor:
        return 1.0f - sc[channel];
      case BlendFactor::SrcAlpha:
        return src.a;
      case BlendFactor::OneMinusSrcAlpha:
        return 1.0f - src.a;
      case BlendFactor::DstColor:
        return dc[channel];
      case BlendFactor::OneMinusDstColor:
        return 1.0f - dc[channel];
      case BlendFactor::DstAlpha:
        return d.a;
      case BlendFactor::OneMinusDstAlpha:
        return 1.0f - d.a;
    }
    return 0.0f;
  };
  const float s[4] = {src.r, src.g, src.b, src.a};
  const float dv[4] = {d.r, d.g, d.b, d.a};
  uint8_t out[4];
  for (int c = 0; c < 4; ++c) {
    float v;
    switch (blend.op) {
      case BlendOp::Min:
        v = std::fmin(s[c], dv[c]);
        break;
      case BlendOp::Max:
        v = std::fmax(s[c], dv[c]);
        break;
      case BlendOp::Subtract:
        v = s[c] * factor(blend.src, c) - dv[c] * factor(blend.dst, c);
        break;
      case BlendOp::ReverseSubtract:
        v = dv[c] * factor(blend.dst, c) - s[c] * factor(blend.src, c);
        break;
      case BlendOp::Add:
      default:
        v = s[c] * factor(blend.src, c) + dv[c] * factor(blend.dst, c);
        break;
    }
    // Must precede the byte cast: Add with One and One can reach 1.25, which would become 319 and
    // wrap to 63.
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    // Rounds to nearest, so 0.5 (127.5) stores 128.
    out[c] = static_cast<uint8_t>(std::lround(v * 255.0f));
  }
  dst = {out[0], out[1], out[2], out[3]};
}

}  // namespace platform
