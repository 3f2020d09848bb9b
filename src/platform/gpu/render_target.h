#pragma once
// Render targets: textures the device draws into.

#include <memory>

#include "platform/gpu/texture.h"

namespace platform {

/// An RGBA8 texture the device can draw into, without depth. Its storage exists between
/// Create() and Release(); drawing into a released target creates it again. A target is also a
/// texture, so materials sample it directly (the mask is drawn into and then read).
class RenderTarget : public Texture {
 public:
  /// A target of the given size; no storage until Create() or the first draw.
  RenderTarget(int width, int height);

  /// Allocates the storage (transparent black); true when the target exists afterwards.
  bool Create();  // always true: storage comes from memory
  /// Frees the storage; the size is kept, so Create() makes it again.
  void Release();
  /// Whether the storage exists.
  bool IsCreated() const { return created_; }

  /// The process-wide active target: what ReadPixels reads and what command lists draw into
  /// when they select no target. Null when none is active.
  static std::shared_ptr<RenderTarget> Active();
  /// Makes target the active one (null for none).
  static void Active(std::shared_ptr<RenderTarget> target);

 private:
  bool created_ = false;
};

}  // namespace platform
