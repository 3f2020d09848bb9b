/*
 * Maps a rectangle of texels to a box in world units and to texture coordinates; both Create
 * functions end in the constructor, with the whole texture as the rectangle.
 */
#include "platform/gpu/sprite.h"

namespace platform {

// A scale of zero, below zero or NaN falls back to the reference, so LocalBounds can divide by it.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : kReferencePixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
  // Density 2 gives 200 texels a unit, so 400 texels span 2 units.
  const float density = texture ? texture->Density() : 1.0f;
  return Create(std::move(texture), kReferencePixelsPerUnit * density);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  Rect whole(0, 0, texture ? static_cast<float>(texture->Width()) : 0.0f,
             texture ? static_cast<float>(texture->Height()) : 0.0f);
  return std::make_shared<Sprite>(std::move(texture), whole, Vector2{0.5f, 0.5f}, pixelsPerUnit);
}

Bounds Sprite::LocalBounds() const {
  Vector2 size = rect_.Size() / pixelsPerUnit_;
  // Pivot (0, 0) with size (2, 1) puts the centre at (1, 0.5).
  Vector2 centre = Vector2{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y};
  return Bounds(Vector3(centre), Vector3(size.x, size.y, 0));
}

Rect Sprite::UvRect() const {
  if (!texture_ || texture_->Width() == 0 || texture_->Height() == 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace platform
