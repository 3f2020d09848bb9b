/*
 * Computes sprite mask coverage and the sprites tested against it, pixel by pixel on the CPU, and
 * registers both functions as shaders. MaskWriteFragment turns a mask picture's alpha into white
 * or nothing, and MaskedFragment reads such a stencil back through its red channel. Registration
 * runs once, on the first call.
 */
#include "platform/render/render_shaders.h"

#include <memory>

#include "platform/gpu/blend_state.h"
#include "platform/gpu/material.h"
#include "platform/gpu/sampling.h"
#include "platform/gpu/shader.h"

namespace platform {

namespace {

// Slot numbers are positions in the property list given to the shader below, so both must change
// together.
enum MaskedSlot { kMaskedMain, kMaskedColor, kMaskedStencil, kMaskedInteraction };

Color MaskedFragment(const Material& m, const DrawState&, const Varyings& in) {
  Color c = Sample(m.TextureAt(kMaskedMain), in.uv) * in.color * m.ColorAt(kMaskedColor);
  const int interaction = m.IntAt(kMaskedInteraction);
  if (interaction == 0) return c;
  const Texture* stencil = m.TextureAt(kMaskedStencil);
  // No stencil means no mask is switched on: nothing is covered.
  bool covered = false;
  // The bounds are tested before indexing the raw data, so a pixel outside the stencil counts as
  // uncovered. With width 320, pixel (5, 2) reads element 2 * 320 + 5 = 645.
  if (stencil != nullptr && in.x >= 0 && in.y >= 0 && in.x < stencil->Width() &&
      in.y < stencil->Height())
    covered = stencil->Data()[static_cast<size_t>(in.y) * stencil->Width() + in.x].r >= 128;
  // With 1, an uncovered pixel gives true != false and loses its alpha; with 2, a covered one
  // gives false != true and does.
  if ((interaction == 1) != covered) c.a = 0;
  return c;
}

enum WriteSlot { kWriteMain, kWriteCutoff };

Color MaskWriteFragment(const Material& m, const DrawState&, const Varyings& in) {
  const float a = Sample(m.TextureAt(kWriteMain), in.uv).a;
  // Alpha equal to the cutoff does not count as covered.
  return a > m.FloatAt(kWriteCutoff) ? Color::White() : Color::Clear();
}

}  // namespace

void RegisterRenderShaders() {
  static const bool registered = [] {
    ShaderProperty main{"_MainTex", PropertyType::Texture};
    ShaderProperty color{"_Color", PropertyType::Color};
    ShaderProperty stencil{"_StencilTex", PropertyType::Texture};
    ShaderProperty interaction{"_MaskInteraction", PropertyType::Int};
    Shader::Register(
        std::make_shared<Shader>(RenderShaderNames::MaskedSprite,
                                 std::vector<ShaderProperty>{main, color, stencil, interaction},
                                 &MaskedFragment, BlendState::AlphaBlend()));
    ShaderProperty cutoff{"_Cutoff", PropertyType::Float, 0.2f};
    // Max keeps what earlier masks wrote: a pixel stays covered once any mask covers it.
    BlendState keep{BlendOp::Max, BlendFactor::One, BlendFactor::One, {}};
    Shader::Register(std::make_shared<Shader>(RenderShaderNames::MaskWrite,
                                              std::vector<ShaderProperty>{main, cutoff},
                                              &MaskWriteFragment, keep));
    return true;
  }();
  (void)registered;
}

}  // namespace platform
