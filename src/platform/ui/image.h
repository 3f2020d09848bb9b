#pragma once
// A picture (or a plain colour) filling an interface rectangle.

#include <memory>

#include "platform/gpu/sprite.h"
#include "platform/ui/graphic.h"

namespace platform {

/// How an image fills its rectangle.
enum class ImageType {
  /// The picture stretched over the rectangle.
  Simple = 0,
  /// Nine pieces: corners at their own size, edges stretched along, the middle both ways, so
  /// a rounded button or a card keeps its corners at any size.
  Sliced = 1,
};

class Image : public Graphic {
 public:
  /// Keeps the picture's aspect ratio, fitted and centred inside the rectangle (Simple only).
  bool preserveAspect = false;
  /// Simple or Sliced.
  ImageType imageType = ImageType::Simple;
  /// For Sliced: the widths of the fixed borders in reference pixels of the picture (x left,
  /// y bottom, z right, w top; the picture's density texels each), drawn at one rectangle unit
  /// per reference pixel (one reference pixel under a canvas scaler). A rectangle narrower or
  /// lower than two borders shrinks them evenly.
  Vector4 border;

  /// The picture (null: a plain colour rectangle).
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  /// Sets the picture.
  void SetSprite(AssetHandle<Sprite> sprite) { sprite_ = std::move(sprite); }
  /// A picture shown instead of the sprite while set (a control's pressed or disabled look);
  /// null shows the sprite again. Not part of the data.
  const std::shared_ptr<Sprite>& OverrideSprite() const { return override_; }
  void OverrideSprite(std::shared_ptr<Sprite> sprite) { override_ = std::move(sprite); }
  /// The picture drawn now: the override when set, else the sprite.
  const std::shared_ptr<Sprite>& ActiveSprite() const {
    return override_ ? override_ : sprite_.Get();
  }
  /// The picture's texture, else the material's main texture.
  std::shared_ptr<Texture> MainTexture() const override;
  /// The local rectangle actually covered (smaller than the rectangle with preserveAspect).
  Rect DrawnRect() const;

  bool AcceptsLocalPoint(Vector2 local) const override;
  void Draw(UiDrawContext& context) override;
  void Visit(FieldVisitor& v) override;

 private:
  void DrawSliced(UiDrawContext& context, const UiQuad& base, const Sprite& sprite);

  AssetHandle<Sprite> sprite_;
  std::shared_ptr<Sprite> override_;
};

}  // namespace platform
