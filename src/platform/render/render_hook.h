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
};

/// Draws after the scene's sprites, meshes, lines and particles, in increasing
/// HookOrder(). The hook does not own anything of the frame.
class RenderHook {
 public:
  virtual ~RenderHook() = default;
  /// Lower draws first.
  virtual int HookOrder() const { return 0; }
  virtual void DrawFrame(FrameContext& frame) = 0;
};

}  // namespace platform
