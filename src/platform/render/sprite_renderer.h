#pragma once
// Sprite components: a sprite drawn as a quad on its object, tinted, optionally cut by the
// active sprite masks.

#include <memory>
#include <string>

#include "platform/gpu/sprite.h"
#include "platform/render/render_assets.h"
#include "platform/render/renderer.h"

namespace platform {

/// How a sprite relates to the active sprite masks.
enum class SpriteMaskInteraction {
  None = 0,                ///< masks do not affect it
  VisibleInsideMask = 1,   ///< shown only where an active mask covers it
  VisibleOutsideMask = 2,  ///< shown only where no active mask covers it
};

/// Fills mesh with the quad of sprite in local units (pivot at the origin), coloured color;
/// flips mirror the texture coordinates. Reuses the mesh's storage.
void FillSpriteQuad(Mesh& mesh, const Sprite& sprite, Color color, bool flipX, bool flipY);

/// Draws a sprite on its object's transform with a tint colour (colour × alpha). Without a
/// material of its own it draws with a Sprites/Default material of its own; whatever the
/// material, its "_MainTex" is set to the sprite's texture before each draw.
class SpriteRenderer : public Renderer {
 public:
  /// The sprite shown (null draws nothing).
  std::shared_ptr<Sprite> GetSprite() const { return sprite_; }
  /// Sets the sprite shown.
  void SetSprite(AssetHandle<Sprite> sprite) { sprite_ = std::move(sprite); }
  /// The content path the sprite was loaded from (empty for one made in code).
  std::string SpritePath() const { return sprite_.Path(); }
  /// The tint (multiplies the texture; alpha fades).
  Color GetColor() const { return color_; }
  /// Sets the tint.
  void SetColor(Color color) { color_ = color; }
  /// Whether the picture is mirrored left to right.
  bool FlipX() const { return flipX_; }
  /// Mirrors the picture left to right.
  void FlipX(bool on) { flipX_ = on; }
  /// Whether the picture is mirrored top to bottom.
  bool FlipY() const { return flipY_; }
  /// Mirrors the picture top to bottom.
  void FlipY(bool on) { flipY_ = on; }
  /// How the sprite meets the active sprite masks.
  SpriteMaskInteraction MaskInteraction() const { return maskInteraction_; }
  /// Sets how the sprite meets the active sprite masks.
  void MaskInteraction(SpriteMaskInteraction value) { maskInteraction_ = value; }

  /// The material drawn with: the one set, else the renderer's own default sprite material.
  std::shared_ptr<Material> SharedMaterial() const override;
  /// Sets the material (null returns to the default one).
  void SharedMaterial(AssetHandle<Material> material) { material_ = std::move(material); }
  /// The sprite's own box in local units (empty without a sprite).
  Bounds LocalBounds() const;
  /// The box around the drawn quad in world space.
  Bounds WorldBounds() const override;

  void Draw(RenderContext& context) override;
  void Visit(FieldVisitor& v) override;

 private:
  const Material& MaterialFor(const Material& material, const RenderContext& context);

  AssetHandle<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
  AssetHandle<Material> material_;
  mutable std::shared_ptr<Material> defaultMaterial_;
  std::shared_ptr<Material> maskedMaterial_;
  Mesh mesh_;
};

/// The world box around the local box b placed by matrix m.
Bounds TransformBounds(const Bounds& b, const Matrix4x4& m);

}  // namespace platform
