#pragma once
// The device's immediate entry points: drawing a mesh, clearing, blits.

#include <memory>

#include "platform/engine/math.h"
#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"
#include "platform/gpu/render_target.h"

namespace platform {

/// Immediate drawing into a render target. Command lists execute through these.
class Graphics {
 public:
  /// Draws mesh into target: clip position = viewProjection · model · vertex. Triangles are
  /// clipped to the view volume and the target, filled with the top-left rule at pixel centres,
  /// with perspective-correct attributes. Axis-aligned quads take the shader's fast path.
  static void DrawMesh(RenderTarget& target, const Mesh& mesh, const Matrix4x4& model,
                       const Matrix4x4& viewProjection, const Material& material);
  /// Sets every texel of target to color.
  static void ClearRenderTarget(RenderTarget& target, Color color);
  /// Copies source into destination, scaled (bilinear) to the destination's size.
  static void Blit(const std::shared_ptr<Texture>& source, RenderTarget& destination);
  /// Draws material over the whole of destination with source as its main texture, the texture
  /// coordinates running (0, 0)–(1, 1) scaled by scale and shifted by offset.
  static void Blit(const std::shared_ptr<Texture>& source, RenderTarget& destination,
                   Material& material, Vector2 scale = {1, 1}, Vector2 offset = {0, 0});

  /// Whether axis-aligned quads take the shaders' quad routines (on unless switched off; tests
  /// switch it off to compare the two paths).
  static bool QuadFastPath();
  /// Switches the quad fast path.
  static void QuadFastPath(bool enabled);
};

}  // namespace platform
