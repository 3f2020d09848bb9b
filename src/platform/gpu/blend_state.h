#pragma once
// Fixed-function blending: how a fragment's colour combines with the target's.

#include <string>

namespace platform {

/// The operation that joins the weighted source and destination. The numbers are what an int
/// material property selects (see BlendState::opProperty).
enum class BlendOp { Add = 0, Subtract = 1, ReverseSubtract = 2, Min = 3, Max = 4 };

/// A weight applied to the source or destination colour before the operation.
enum class BlendFactor {
  Zero,
  One,
  SrcColor,
  OneMinusSrcColor,
  SrcAlpha,
  OneMinusSrcAlpha,
  DstColor,
  OneMinusDstColor,
  DstAlpha,
  OneMinusDstAlpha,
};

/// result = op(src · srcFactor, dst · dstFactor), per channel, clamped to [0, 1]. Subtract is
/// src − dst, ReverseSubtract dst − src; Min and Max ignore the factors.
struct BlendState {
  BlendOp op = BlendOp::Add;
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::Zero;
  /// When not empty, the int property of this name on the material chooses op (0..4); other
  /// values, or a material without it, keep op.
  std::string opProperty;

  /// Source replaces destination.
  static BlendState Opaque() { return {}; }
  /// Straight-alpha source-over.
  static BlendState AlphaBlend() {
    return {BlendOp::Add, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, {}};
  }
};

}  // namespace platform
