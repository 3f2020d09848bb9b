/*
 * Turns a sprite into a textured quad and submits it with a material picked at draw time. Draw
 * takes the set material or a lazily made default, puts the sprite's texture in it, rebuilds the
 * mesh, then lets MaterialFor swap in a masked copy when masks matter. The two free functions, for
 * the quad and for the world box, hold no state and serve other components as well.
 */
#include "platform/render/sprite_renderer.h"

#include <array>
#include <string_view>

#include "platform/engine/transform.h"
#include "platform/render/render_shaders.h"

namespace platform {

void FillSpriteQuad(Mesh& mesh, const Sprite& sprite, Color color, bool flipX, bool flipY) {
  const Bounds b = sprite.LocalBounds();
  const Vector3 mn = b.Min(), mx = b.Max();
  const Rect uv = sprite.UvRect();
  float u0 = uv.XMin(), u1 = uv.XMax(), v0 = uv.YMin(), v1 = uv.YMax();
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  // Corners run bottom left, top left, top right, bottom right, and the texture coordinates below
  // must keep that order. A flip swaps only those coordinates, so the quad and its bounds stay
  // put.
  const std::array<Vector3, 4> vertices{Vector3{mn.x, mn.y, 0}, Vector3{mn.x, mx.y, 0},
                                        Vector3{mx.x, mx.y, 0}, Vector3{mx.x, mn.y, 0}};
  const std::array<Vector2, 4> uvs{Vector2{u0, v0}, Vector2{u0, v1}, Vector2{u1, v1},
                                   Vector2{u1, v0}};
  const std::array<Color, 4> colors{color, color, color, color};
  static constexpr std::array<int, 6> kTriangles{0, 1, 2, 0, 2, 3};
  mesh.Vertices(vertices);
  mesh.Uv(uvs);
  mesh.Colors(colors);
  mesh.Triangles(kTriangles);
}

Bounds TransformBounds(const Bounds& b, const Matrix4x4& m) {
  const Vector3 mn = b.Min(), mx = b.Max();
  // Starts at a transformed corner, not an empty box, which would drag the origin in. Rotation can
  // make any corner the extreme, so all eight are tried; the bits of i choose them: 5 (binary 101)
  // gives max x, min y, max z.
  Bounds out(m.MultiplyPoint3x4(mn), Vector3::Zero());
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(
        m.MultiplyPoint3x4({(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z}));
  return out;
}

std::shared_ptr<Material> SpriteRenderer::SharedMaterial() const {
  if (material_) return material_;
  if (!defaultMaterial_) {
    defaultMaterial_ = std::make_shared<Material>(ShaderNames::Sprite);
    // Set only at creation; after a change of sprite, the next Draw brings the texture up to date.
    if (auto sprite = GetSprite()) defaultMaterial_->MainTexture(sprite->GetTexture());
  }
  return defaultMaterial_;
}

Bounds SpriteRenderer::LocalBounds() const {
  auto sprite = GetSprite();
  return sprite ? sprite->LocalBounds() : Bounds();
}

Bounds SpriteRenderer::WorldBounds() const {
  return TransformBounds(LocalBounds(), transform().LocalToWorldMatrix());
}

const Material& SpriteRenderer::MaterialFor(const Material& material,
                                            const RenderContext& context) {
  // Only the stock sprite shader has a masked counterpart here, so a material with another shader
  // is used as it is and the mask interaction has no effect on it.
  if (maskInteraction_ == SpriteMaskInteraction::None || !material.GetShader() ||
      material.GetShader()->Name() != std::string_view(ShaderNames::Sprite))
    return material;
  if (!maskedMaterial_) {
    RegisterRenderShaders();
    maskedMaterial_ = std::make_shared<Material>(RenderShaderNames::MaskedSprite);
  }
  // Refreshed on each masked draw, as texture, tint and stencil may differ from the last; no other
  // property of the source material is carried over.
  maskedMaterial_->SetTexture("_MainTex", material.MainTexture());
  maskedMaterial_->SetColor("_Color", material.GetColor());
  maskedMaterial_->SetTexture("_StencilTex", context.MaskStencil());
  maskedMaterial_->SetInt("_MaskInteraction", static_cast<int>(maskInteraction_));
  return *maskedMaterial_;
}

void SpriteRenderer::Draw(RenderContext& context) {
  auto sprite = GetSprite();
  if (!sprite || !sprite->GetTexture()) return;
  std::shared_ptr<Material> material = SharedMaterial();
  // Must come before MaterialFor, which copies this texture. A material shared by several
  // renderers is itself changed here.
  if (material->HasProperty("_MainTex") && material->MainTexture() != sprite->GetTexture())
    material->MainTexture(sprite->GetTexture());
  FillSpriteQuad(mesh_, *sprite, color_, flipX_, flipY_);
  context.DrawMesh(mesh_, transform().LocalToWorldMatrix(), MaterialFor(*material, context));
}

void SpriteRenderer::Visit(FieldVisitor& v) {
  Renderer::Visit(v);
  v.Field("sprite", sprite_);
  v.Field("color", color_);
  v.Field("flipX", flipX_);
  v.Field("flipY", flipY_);
  v.Field("maskInteraction", maskInteraction_);
  v.Field("material", material_);
}

}  // namespace platform
