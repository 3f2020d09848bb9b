#pragma once
// A picture (or a plain colour) filling an interface rectangle.

#include <memory>

#include "platform/gpu/sprite.h"
#include "platform/ui/graphic.h"

namespace platform {

class Image : public Graphic {
 public:
  /// Keeps the picture's aspect ratio, fitted and centred inside the rectangle.
  bool preserveAspect = false;

  /// The picture (null: a plain colour rectangle).
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  /// Sets the picture.
  void SetSprite(AssetHandle<Sprite> sprite) { sprite_ = std::move(sprite); }
  /// The picture's texture, else the material's main texture.
  std::shared_ptr<Texture> MainTexture() const override;
  /// The local rectangle actually covered (smaller than the rectangle with preserveAspect).
  Rect DrawnRect() const;

  bool AcceptsLocalPoint(Vector2 local) const override;
  void Draw(UiDrawContext& context) override;
  void Visit(FieldVisitor& v) override;

 private:
  AssetHandle<Sprite> sprite_;
};

}  // namespace platform
