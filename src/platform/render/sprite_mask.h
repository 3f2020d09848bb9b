#pragma once
// Sprite masks: while switched on, the shape of the mask's sprite decides where sprites with a
// mask interaction are shown.

#include <memory>

#include "platform/render/render_assets.h"
#include "platform/render/renderer.h"

namespace platform {

/// Covers the pixels where its sprite's alpha is above the cut-off. Every sprite masks
/// registered and switched on cover together; sprites "visible inside" show only on covered
/// pixels, sprites "visible outside" only on the rest. A mask draws nothing itself.
class SpriteMask : public Renderer {
 public:
  /// The sprite whose shape covers.
  std::shared_ptr<Sprite> GetSprite() const { return sprite_; }
  /// Sets the covering shape.
  void SetSprite(AssetHandle<Sprite> sprite) { sprite_ = std::move(sprite); }
  /// Texels with alpha above this cover (0..1).
  float AlphaCutoff() const { return alphaCutoff_; }
  /// Sets the alpha cut-off, clamped to 0..1.
  void AlphaCutoff(float value);

  /// The box of the covering quad in world space.
  Bounds WorldBounds() const override;
  bool IsMask() const override { return true; }
  /// Writes the shape into the context's target (the mask stencil).
  void Draw(RenderContext& context) override;
  void Visit(FieldVisitor& v) override;

 private:
  AssetHandle<Sprite> sprite_;
  float alphaCutoff_ = 0.2f;
  std::shared_ptr<Material> material_;
  Mesh mesh_;
};

}  // namespace platform
