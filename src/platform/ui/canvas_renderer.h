#pragma once
// Draws every canvas into the frame, after the world: camera and world canvases first,
// overlays on top; inside a canvas, graphics in hierarchy order, each quad clipped to the
// rectangles of the RectMask2Ds above it.

#include <memory>

#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"
#include "platform/render/render_hook.h"

namespace platform {

class Canvas;

class CanvasRenderer : public RenderHook {
 public:
  CanvasRenderer();

  /// After the world and its overlays (sprites, particles) of order 0.
  int HookOrder() const override { return 100; }
  /// Draws every active root canvas into frame.target.
  void DrawFrame(FrameContext& frame) override;
  /// Draws one root canvas into a target of the screen's size (or scaled to it).
  void DrawCanvas(Canvas& canvas, RenderTarget& target);

 private:
  std::shared_ptr<Material> defaultMaterial_;
  Mesh mesh_;
};

}  // namespace platform
