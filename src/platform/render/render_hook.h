#pragma once
// The frame renderer's extension point: parts of the platform that draw on their own
// (interface canvases, overlays) hook into the frame here.

namespace platform {

class Camera;
class RenderTarget;
class Engine;

/// What a hook draws into: the frame's back buffer and the scene's main camera.
struct FrameContext {
  RenderTarget& target;
  int width = 0;
  int height = 0;
  Camera* mainCamera = nullptr;  // may be null
  Engine* engine = nullptr;
  int frame = 0;  ///< the frame renderer's frame number (from 1; 0: drawn outside a frame)
  /// Whether the target holds, below this hook, what it held at this point of the last frame
  /// (the scene and the hooks before this one stood still), so a copy kept then still holds.
  bool belowUnchanged = false;
};

/// Draws after the scene's sprites, meshes, lines and particles, in increasing
/// HookOrder(). The hook does not own anything of the frame.
class RenderHook {
 public:
  virtual ~RenderHook() = default;
  /// Lower draws first.
  virtual int HookOrder() const { return 0; }
  /// Gets ready to draw this frame (before anything of it is drawn): true when DrawFrame would
  /// draw exactly what it drew the frame before, so a frame in which nothing moved can be left
  /// as it is. A hook that cannot tell says false (the default).
  virtual bool Prepare(FrameContext& frame) {
    (void)frame;
    return false;
  }
  virtual void DrawFrame(FrameContext& frame) = 0;
};

}  // namespace platform
