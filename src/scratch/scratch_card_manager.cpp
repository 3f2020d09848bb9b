/*
 * Equips a scratch card for use. Awake fills in a camera and whichever materials the card lacks,
 * applies the brush scale and mode, then shows the surface object selected by RenderType and
 * points the card at it. Materials the card already has are kept, so their shaders and textures
 * are not replaced. After that, the brush texture can be swapped and the mask renewed through the
 * manager.
 */
#include "scratch/scratch_card_manager.h"

#include "platform/engine/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

using namespace platform;

namespace {

std::shared_ptr<const Shader> OrBuiltIn(const std::shared_ptr<const Shader>& shader,
                                        const char* builtIn) {
  // The built-in shader is looked up only when data names none.
  return shader ? shader : Shader::Find(builtIn);
}

void SetActiveIfSet(const Ref<GameObject>& object, bool active) {
  if (GameObject* go = object.Get()) go->SetActive(active);
}

// A shader field in data is the shader's registered name.
void VisitShader(FieldVisitor& v, const char* name, std::shared_ptr<const Shader>& shader) {
  std::string shaderName = shader ? shader->Name() : "";
  v.Field(name, shaderName);
  // A visitor that only reads has received the name by now; the lookup below serves one that may
  // have changed it.
  if (!v.Writes()) return;
  if (shaderName.empty()) {
    shader = nullptr;
    return;
  }
  // An unknown name leaves the field null, so a later OrBuiltIn call falls back to the built-in
  // shader.
  shader = Shader::Find(shaderName);
  if (!shader) Debug::LogError("SCR_ScratchCardManager: no shader named '" + shaderName + "'");
}

}  // namespace

void SCR_ScratchCardManager::Awake() {
  SCR_ScratchCard* card = Card.Get();
  if (!card) {
    Debug::LogError("ScratchCard is null!");
    return;
  }
  // The card's own camera comes first, then the manager's, then the main camera.
  if (!card->MainCamera) card->MainCamera = MainCamera ? MainCamera.Get() : Camera::Main();

  std::shared_ptr<Material> surfaceMaterial = card->ScratchSurface;
  if (!surfaceMaterial) {
    surfaceMaterial = std::make_shared<Material>(OrBuiltIn(MaskShader, ShaderNames::ScratchMask));
    // Done only for a material made here; one the card brought keeps its own picture.
    if (ScratchSurfaceSprite) surfaceMaterial->MainTexture(ScratchSurfaceSprite->GetTexture());
    card->ScratchSurface = surfaceMaterial;
  }
  if (!card->Eraser) {
    // Remembered in eraserMaterial so that SetEraseTexture can reach it later; the member is not
    // assigned when the card brought its own brush.
    eraserMaterial = std::make_shared<Material>(OrBuiltIn(BrushShader, ShaderNames::ScratchBrush));
    eraserMaterial->MainTexture(EraseTexture);
    card->Eraser = eraserMaterial;
  }
  card->BrushScale = EraseTextureScale;
  card->Mode(Mode);  // writes the brush's blend operation, so after the brush exists
  if (!card->Progress) {
    std::shared_ptr<Material> progress;
    if (ScratchSurfaceSpriteHasAlpha) {
      progress = std::make_shared<Material>(
          OrBuiltIn(MaskProgressCutOffShader, ShaderNames::ScratchProgressCutOff));
      // The threshold is written only to a cut-off material made here, so a progress material
      // brought by the card keeps its own value.
      progress->SetFloat(MaskProgressCutOffField, MaskProgressCutOffValue);
    } else {
      progress =
          std::make_shared<Material>(OrBuiltIn(MaskProgressShader, ShaderNames::ScratchProgress));
    }
    card->Progress = progress;
  }
  // The surface is always drawn through the card's surface material, made here or its
  // own, since that is where the painter binds the mask.
  ChooseSurface(*card, card->ScratchSurface);
}

// Shows one of the three objects and hides the other two. If the chosen object is not set, the
// others are still hidden and the card's Surface stays as it was. Surface is assigned even when
// the object lacks the expected drawing component.
void SCR_ScratchCardManager::ChooseSurface(SCR_ScratchCard& card,
                                           const AssetHandle<Material>& surface) {
  switch (RenderType) {
    case ScratchCardRenderType::CanvasRenderer:
      SetActiveIfSet(MeshCard, false);
      SetActiveIfSet(SpriteCard, false);
      SetActiveIfSet(ImageCard, true);
      if (GameObject* go = ImageCard.Get()) {
        card.Surface = &go->transform();
        if (auto* image = go->GetComponent<Image>()) {
          image->SetSprite(ScratchSurfaceSprite);
          // The image draws through the card's surface material, so the mask the painter binds
          // there takes effect on it.
          image->SetMaterial(surface);
        }
      }
      break;
    case ScratchCardRenderType::SpriteRenderer:
      SetActiveIfSet(MeshCard, false);
      SetActiveIfSet(SpriteCard, true);
      SetActiveIfSet(ImageCard, false);
      if (GameObject* go = SpriteCard.Get()) {
        card.Surface = &go->transform();
        if (auto* sprite = go->GetComponent<SpriteRenderer>()) {
          sprite->SetSprite(ScratchSurfaceSprite);
          sprite->SharedMaterial(surface);
        }
      }
      break;
    case ScratchCardRenderType::MeshRenderer:
      SetActiveIfSet(MeshCard, true);
      SetActiveIfSet(SpriteCard, false);
      SetActiveIfSet(ImageCard, false);
      if (GameObject* go = MeshCard.Get()) {
        card.Surface = &go->transform();
        // No sprite is assigned in this case; the picture is the main texture of the surface
        // material, which Awake sets when it makes that material.
        if (auto* renderer = go->GetComponent<MeshRenderer>()) renderer->SharedMaterial(surface);
      }
      break;
    default:
      break;  // no surface object is touched
  }
}

void SCR_ScratchCardManager::SetEraseTexture(const std::shared_ptr<Texture>& texture) {
  // A card that brought its own brush material gets the new shape on that material.
  std::shared_ptr<Material> brush = eraserMaterial;
  if (!brush)
    if (SCR_ScratchCard* card = Card.Get()) brush = card->Eraser;
  // Changes the material alone, so EraseTexture keeps its value. With neither a remembered brush
  // nor one on the card, nothing happens.
  if (brush) brush->MainTexture(texture);
}

void SCR_ScratchCardManager::ResetScratchCard() {
  // Materials, surface and brush settings stay as they are; only the mask is replaced, and the
  // card clears it in its next step.
  if (SCR_ScratchCard* card = Card.Get()) card->ResetMaskTarget();
}

void SCR_ScratchCardManager::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("MainCamera", MainCamera);
  v.Field("RenderType", RenderType);
  v.Field("ScratchSurfaceSprite", ScratchSurfaceSprite);
  v.Field("ScratchSurfaceSpriteHasAlpha", ScratchSurfaceSpriteHasAlpha);
  v.Field("MaskProgressCutOffValue", MaskProgressCutOffValue);
  v.Field("EraseTexture", EraseTexture);
  v.Field("EraseTextureScale", EraseTextureScale);
  v.Field("Card", Card);
  v.Field("Mode", Mode);
  v.Field("MeshCard", MeshCard);
  v.Field("SpriteCard", SpriteCard);
  v.Field("ImageCard", ImageCard);
  // Shaders are visited by name through the helper, which turns the name back into a shader when
  // the visitor writes.
  VisitShader(v, "MaskShader", MaskShader);
  VisitShader(v, "BrushShader", BrushShader);
  VisitShader(v, "MaskProgressShader", MaskProgressShader);
  VisitShader(v, "MaskProgressCutOffShader", MaskProgressCutOffShader);
}
