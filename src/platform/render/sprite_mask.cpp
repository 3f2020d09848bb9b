/*
 * Draws the mask's shape as a white, unflipped quad through a mask-writing material made on the
 * first draw and given the current texture and cut-off on every one. Quad and box come from the
 * helpers that sprites use too, so both are placed alike.
 */
#include "platform/render/sprite_mask.h"

#include "platform/engine/transform.h"
#include "platform/render/render_shaders.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

void SpriteMask::AlphaCutoff(float value) {
  alphaCutoff_ = Mathf::Clamp01(value);
}

Bounds SpriteMask::WorldBounds() const {
  auto sprite = GetSprite();
  return TransformBounds(sprite ? sprite->LocalBounds() : Bounds(),
                         transform().LocalToWorldMatrix());
}

void SpriteMask::Draw(RenderContext& context) {
  auto sprite = GetSprite();
  if (!sprite || !sprite->GetTexture()) return;
  if (!material_) {
    RegisterRenderShaders();
    material_ = std::make_shared<Material>(RenderShaderNames::MaskWrite);
  }
  material_->MainTexture(sprite->GetTexture());
  material_->SetFloat("_Cutoff", alphaCutoff_);
  FillSpriteQuad(mesh_, *sprite, Color::White(), false, false);
  context.DrawMesh(mesh_, transform().LocalToWorldMatrix(), *material_);
}

void SpriteMask::Visit(FieldVisitor& v) {
  Renderer::Visit(v);
  v.Field("sprite", sprite_);
  v.Field("alphaCutoff", alphaCutoff_);
  // A visitor that writes fields goes past the setter, so the range is restored here: 1.5 becomes
  // 1.
  if (v.Writes()) alphaCutoff_ = Mathf::Clamp01(alphaCutoff_);
}

}  // namespace platform
