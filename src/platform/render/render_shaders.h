#pragma once
// Shaders the frame renderer adds to the device: sprites tested against the mask stencil, and
// the stencil writer of sprite masks.

namespace platform {

namespace RenderShaderNames {
/// Sprites/Default that also tests "_StencilTex" (red ≥ half means covered by a mask):
/// "_MaskInteraction" 1 shows only covered pixels, 2 only uncovered ones, 0 ignores the mask.
inline constexpr const char* MaskedSprite = "Sprites/Masked";
/// Writes opaque white where "_MainTex" alpha is above "_Cutoff" and leaves the rest.
inline constexpr const char* MaskWrite = "Hidden/SpriteMaskWrite";
}  // namespace RenderShaderNames

/// Registers the frame renderer's shaders (idempotent).
void RegisterRenderShaders();

}  // namespace platform
