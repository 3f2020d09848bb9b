#pragma once
// What a graphic draws through: quads in world space, projected, clipped and rasterised
// by the canvas renderer.

#include <array>
#include <memory>

#include "platform/engine/math.h"

namespace platform {

class Material;
class Texture;

/// One quad of a graphic: world corners (lower-left, upper-left, upper-right, lower-right),
/// the texture rectangle they show, a vertex colour, and what fills it.
struct UiQuad {
  std::array<Vector3, 4> corners;
  Rect uv{0, 0, 1, 1};
  Color color = Color::White();
  std::shared_ptr<Texture> texture;    ///< the main texture (null: white)
  std::shared_ptr<Material> material;  ///< null: the default sprite material
};

/// Receives the quads of the graphics of one canvas, in drawing order.
class UiDrawContext {
 public:
  virtual ~UiDrawContext() = default;
  /// Draws one quad now, clipped to the current clip rectangles.
  virtual void DrawQuad(const UiQuad& quad) = 0;
  /// Target pixels per world unit near a world point (for texts rendered at pixel size).
  virtual float PixelsPerUnit(Vector3 world) const = 0;
};

}  // namespace platform
