#pragma once
// Assembles one scratch card at creation: fills in its camera, makes its three materials
// from the four scratch shaders, sets the brush texture, brush scale and mode, and picks
// which of three prepared surface objects (a textured mesh, a sprite or an interface
// image) shows the picture. Afterwards a level object may swap the brush texture.

#include <memory>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/gpu/material.h"
#include "platform/gpu/shader.h"
#include "platform/gpu/sprite.h"
#include "platform/gpu/texture.h"
#include "scratch/scratch_card.h"

class SCR_ScratchCardManager : public platform::Behaviour {
 public:
  enum class ScratchCardRenderType { MeshRenderer = 0, SpriteRenderer = 1, CanvasRenderer = 2 };

  static constexpr const char* MaskProgressCutOffField = "_CutOff";

  platform::Ref<platform::Camera> MainCamera;
  ScratchCardRenderType RenderType = ScratchCardRenderType::MeshRenderer;
  platform::AssetHandle<platform::Sprite> ScratchSurfaceSprite;
  bool ScratchSurfaceSpriteHasAlpha = false;
  float MaskProgressCutOffValue = 0.33f;
  platform::AssetHandle<platform::Texture> EraseTexture;
  platform::Vector2 EraseTextureScale{1, 1};
  platform::Ref<SCR_ScratchCard> Card;
  SCR_ScratchCard::ScratchMode Mode = SCR_ScratchCard::ScratchMode::Erase;
  platform::Ref<platform::GameObject> MeshCard;
  platform::Ref<platform::GameObject> SpriteCard;
  platform::Ref<platform::GameObject> ImageCard;
  // The four scratch shaders; when data names none, the built-in ones serve.
  std::shared_ptr<const platform::Shader> MaskShader;
  std::shared_ptr<const platform::Shader> BrushShader;
  std::shared_ptr<const platform::Shader> MaskProgressShader;
  std::shared_ptr<const platform::Shader> MaskProgressCutOffShader;

  /// Sets the brush texture; the very next dab has its shape and size.
  void SetEraseTexture(const std::shared_ptr<platform::Texture>& texture);
  /// A new mask target for the card, cleared by its next frame step.
  void ResetScratchCard();

  /// The brush material this manager made (null when the card brought its own).
  const std::shared_ptr<platform::Material>& EraserMaterial() const { return eraserMaterial; }

  void Awake() override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void ChooseSurface(SCR_ScratchCard& card,
                     const platform::AssetHandle<platform::Material>& surface);

  std::shared_ptr<platform::Material> eraserMaterial;
};
