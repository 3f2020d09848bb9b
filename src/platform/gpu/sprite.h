#pragma once
// Sprites: a rectangle of a texture placed in the world.

#include <memory>

#include "platform/engine/math.h"
#include "platform/gpu/texture.h"

namespace platform {

/// Reference pixels (the 1080 × 1920 frame the art is drawn for) per world unit.
inline constexpr float kReferencePixelsPerUnit = 100.0f;

/// A rectangle of a texture with a pivot and a scale from texels to world units.
class Sprite {
 public:
  /// A sprite showing rect (in texels) of texture; pivot is normalised within the rectangle
  /// ((0.5, 0.5) is the centre); pixelsPerUnit texels make one world unit.
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = kReferencePixelsPerUnit);
  /// A sprite showing the whole texture, pivot at the centre, at its reference size: the
  /// texture's density times kReferencePixelsPerUnit texels make one world unit, so a picture
  /// rendered denser is as large in the world and only sharper.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
  /// A sprite showing the whole texture, pivot at the centre, pixelsPerUnit texels a unit.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit);

  /// The texture shown.
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  /// The rectangle of the texture, in texels.
  const Rect& TextureRect() const { return rect_; }
  /// The pivot, normalised within the rectangle.
  Vector2 Pivot() const { return pivot_; }
  /// Texels per world unit.
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  /// Texels per reference pixel: the texture's density (1 without a texture).
  float Density() const { return texture_ ? texture_->Density() : 1.0f; }
  /// The local box the sprite covers in world units, the pivot at the origin (z size 0).
  Bounds LocalBounds() const;
  /// Texture coordinates of the rectangle: min corner in x, y; size in width, height.
  Rect UvRect() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace platform
