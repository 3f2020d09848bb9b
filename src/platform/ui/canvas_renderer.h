#pragma once
// Draws every canvas into the frame, after the world: camera and world canvases first,
// overlays on top; inside a canvas, graphics in hierarchy order, each quad clipped to the
// rectangles of the RectMask2Ds above it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"
#include "platform/gpu/render_target.h"
#include "platform/render/render_hook.h"

namespace platform {

class Canvas;

class CanvasRenderer : public RenderHook {
 public:
  CanvasRenderer();

  /// After the world and its overlays (sprites, particles) of order 0.
  int HookOrder() const override { return 100; }
  /// Lays out every active root canvas and notes its quads; true when they are last frame's
  /// (the same corners, texture coordinates, colours, pictures by id and version, materials).
  bool Prepare(FrameContext& frame) override;
  /// Draws every active root canvas into frame.target (the quads Prepare noted this frame).
  /// The leading quads that stood still since the last frame, over a target that did too
  /// (FrameContext::belowUnchanged), come from a copy of the target kept after them.
  void DrawFrame(FrameContext& frame) override;
  /// How many leading quads the last frame took from the kept copy.
  int KeptQuads() const { return keptQuads_; }
  /// Draws one root canvas into a target of the screen's size (or scaled to it).
  void DrawCanvas(Canvas& canvas, RenderTarget& target);

  /// One quad as it is drawn: clipped corners in target pixels, texture coordinates, colour.
  struct Record {
    Vector3 positions[8];
    Vector2 uv[8];
    int n = 0;
    Color color;
    Material* material = nullptr;
    std::shared_ptr<Texture> texture;
    bool ownMaterial = false;  // the graphic's material (else the default one)
  };

 private:
  void RecordCanvas(Canvas& canvas, RenderTarget& target);
  void DrawRecords(RenderTarget& target, size_t from, size_t to);

  std::shared_ptr<Material> defaultMaterial_;
  Mesh mesh_;
  std::vector<Record> records_;
  size_t StillQuads() const;

  std::vector<uint64_t> words_, lastWords_;
  std::vector<size_t> wordEnds_, lastWordEnds_;  // per record (after the frame-wide words)
  std::shared_ptr<RenderTarget> kept_;           // the target after keptCount_ quads
  const RenderTarget* keptFor_ = nullptr;
  size_t keptCount_ = 0;
  int keptQuads_ = 0;
  const RenderTarget* preparedFor_ = nullptr;  // the target and frame Prepare noted quads for
  int preparedFrame_ = 0;
};

}  // namespace platform
