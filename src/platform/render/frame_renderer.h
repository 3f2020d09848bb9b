#pragma once
// The frame renderer: draws the scene's renderers through the main camera into the back
// buffer once per frame, then the render hooks (interface canvases, overlays).

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/gpu/render_target.h"
#include "platform/render/render_hook.h"
#include "platform/render/renderer.h"

namespace platform {

/// An engine system that renders each frame in its Render() step:
///   1. sizes the back buffer to the engine's screen and clears it to the main camera's
///      background colour (opaque black without a main camera), unless the first sprite
///      drawn is opaque, untinted in alpha and covers the whole frame;
///   2. when a sprite mask is switched on, draws every mask into the mask stencil;
///   3. draws every switched-on renderer except masks in draw order (see Renderer); the
///      leading sprites that stood still since the last frame (the same picture, colour,
///      placement and material) come from a copy of the frame kept after them, so a level's
///      background and parts cost one copy while a stroke goes on above them;
///   4. calls the render hooks in increasing HookOrder(), then in the order added.
/// Without a main camera only the hooks draw. A renderer or hook that throws is logged and the
/// frame goes on. Steady-state frames allocate nothing: buffers are kept between frames.
class FrameRenderer : public EngineSystem {
 public:
  /// A renderer for engine (which must outlive it; the engine owns its systems).
  explicit FrameRenderer(Engine& engine);

  /// The frame renderer installed in engine, or null.
  static FrameRenderer* Of(Engine& engine) { return engine.GetSystem<FrameRenderer>(); }

  /// The finished frame (null before the first frame).
  const std::shared_ptr<RenderTarget>& BackBuffer() const { return backBuffer_; }
  /// Number of frames rendered so far.
  int FrameCount() const { return frameCount_; }

  /// Adds a hook drawn after the scene each frame; the renderer shares its ownership. Adding
  /// the same hook twice keeps one entry.
  void AddHook(std::shared_ptr<RenderHook> hook);
  /// Removes a hook (compared by identity); unknown hooks are ignored.
  void RemoveHook(const RenderHook* hook);

  /// Writes the back buffer as PNG. False with error set when no frame was rendered yet or
  /// the file cannot be written.
  [[nodiscard]] bool SaveScreenshot(const std::string& path, std::string& error) const;

  /// Draws one frame now (the engine calls this after LateUpdate).
  void Render() override;

  /// Whether still leading sprites come from the kept copy (on by default; tests compare both).
  static void KeepStillLayers(bool on);
  /// How many leading renderers the last frame took from the kept copy.
  int KeptLayers() const { return keptLayers_; }
  /// Whether the last frame was left as the one before (nothing moved: every renderer stood
  /// still and every hook would draw what it drew). Nothing was drawn, and the back buffer's
  /// version did not change, so a window presents nothing new.
  bool LastFrameIdle() const { return idle_; }

 private:
  struct DrawEntry {
    Renderer* renderer;  // valid during Render() only
    int layer;
    int order;
    float distance;
    uint64_t sequence;
  };
  struct HookEntry {
    std::shared_ptr<RenderHook> hook;
    uint64_t sequence;
  };

  Camera* MainCamera();
  void DrawMasks(RenderContext& context);
  void SortScene(const RenderContext& context);
  bool FirstCoversTarget(const RenderContext& context) const;
  void DrawScene(RenderContext& context, size_t from, size_t to);
  size_t StillPrefix(const RenderContext& context, bool cleared);
  void SortHooks();
  void DrawHooks(Camera* camera, bool belowUnchanged);
  bool HooksUnchanged(Camera* camera);

  Engine& engine_;
  std::shared_ptr<RenderTarget> backBuffer_;
  std::shared_ptr<RenderTarget> maskStencil_;
  Ref<Camera> mainCamera_;
  std::vector<DrawEntry> entries_;
  std::vector<HookEntry> hooks_;
  std::vector<HookEntry> hookOrder_;
  uint64_t hookSequence_ = 0;
  int frameCount_ = 0;

  // The still leading layers: per frame, the words each leading sprite's draw reads (words_,
  // entry i's ending at wordEnds_[i]; frame-wide words first), last frame's, and the frame as
  // it stood after keptCount_ of them.
  std::vector<uint64_t> words_, lastWords_;
  std::vector<size_t> wordEnds_, lastWordEnds_;
  std::shared_ptr<RenderTarget> kept_;
  size_t keptCount_ = 0;
  int keptLayers_ = 0;
  bool idle_ = false;
  bool frameStill_ = false;          // the frame-wide words were last frame's
  std::vector<bool> hookUnchanged_;  // per entry of hookOrder_, from HooksUnchanged
  uint64_t finishedVersion_ = 0;     // the back buffer's version when the last frame was done
};

}  // namespace platform
