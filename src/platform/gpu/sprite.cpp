#include "platform/gpu/sprite.h"

namespace platform {

Sprite::Sprite(std::shared_ptr<Texture> texture_, Rect rect_, Vector2 pivot_, float pixelsPerUnit_)
    : texture(std::move(texture_)),
      rect(rect_),
      pivot(pivot_),
      pixelsPerUnit(pixelsPerUnit_ > 0 ? pixelsPerUnit_ : kReferencePixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
  const float density = texture ? texture->Density() : 1.0f;
  return Create(std::move(texture), kReferencePixelsPerUnit * density);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  Rect whole(0, 0, texture ? static_cast<float>(texture->Width()) : 0.0f,
             texture ? static_cast<float>(texture->Height()) : 0.0f);
  return std::make_shared<Sprite>(std::move(texture), whole, Vector2{0.5f, 0.5f}, pixelsPerUnit);
}

Bounds Sprite::LocalBounds() const {
  Vector2 size = rect.Size() / pixelsPerUnit;
  Vector2 centre = Vector2{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  return Bounds(Vector3(centre), Vector3(size.x, size.y, 0));
}

Rect Sprite::UvRect() const {
  if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace platform
