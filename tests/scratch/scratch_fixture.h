/*
 * Builds a small world with a camera and one scratch card, so that tests can rub the card and read
 * its mask and progress. The constructor registers the component types and makes a default picture
 * and brush; a test may replace these, or set hasAlpha, before it calls Build. Build assembles a
 * template, instantiates it and keeps pointers to the copy's components. From then on ScreenOf
 * turns world points into input positions, and Mask reads back what was rubbed.
 */
#pragma once
// A level-like scratch card assembled the way data would: a template with the card, its
// meter and its manager on one object and the three prepared surfaces below it.

#include <memory>

#include "platform/engine/camera.h"
#include "platform/gpu/texture.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui.h"
#include "scratch/ScratchAsset/Tools/mesh_generator.h"
#include "scratch/erase_progress.h"
#include "scratch/scratch_card.h"
#include "scratch/scratch_card_manager.h"
#include "scratch/scratch_types.h"
#include "support/test_world.h"

namespace scratch_test {

using namespace platform;

/// A texture of one colour.
inline std::shared_ptr<Texture> Solid(int w, int h, Color32 c) {
  auto t = std::make_shared<Texture>(w, h, true);
  t->Fill(c);
  return t;
}

// Picture, brush and hasAlpha are read only while Build runs, so changing them later does not
// alter a card already built.
class ScratchWorld {
 public:
  explicit ScratchWorld(const Engine::Options& options = {1080, 1920, ""}) : world(options) {
    RegisterScratchTypes(ComponentRegistry::Global());
    RegisterRenderTypes(ComponentRegistry::Global());
    RegisterUiTypes(ComponentRegistry::Global());
    GameObject* cam = world.engine.CreateObject("Main Camera");
    cam->Tag("MainCamera");
    cam->transform().Position({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    // This is half the view's height: 2 × 9.6 = 19.2 units over 1920 px. Options with another
    // height change the scale, for example 960 px gives 50 px per unit.
    camera->orthographicSize = 9.6f;  // 1920 px tall: 100 px per world unit
    // At 100 texels a unit this is 5.12 × 2.56 units, the size of the quad in Build. A test that
    // changes the picture's proportions has to keep the mesh and image sizes there in mind.
    picture = Solid(512, 256, Color32(200, 50, 50, 255));
    brush = Solid(64, 64, Color32(255, 255, 255, 255));
  }

  /// Builds and instantiates the card; the manager assembles it at once.
  void Build(SCR_ScratchCardManager::ScratchCardRenderType type, Vector3 position = {},
             Vector3 euler = {}) {
    // The template and the pointers into it last only until Build returns, which is why the
    // members are fetched from the instantiated copy.
    Template t;
    GameObject* root = t.CreateObject("Part");
    auto* c = root->AddComponent<SCR_ScratchCard>();
    auto* p = root->AddComponent<SCR_EraseProgress>();
    auto* m = root->AddComponent<SCR_ScratchCardManager>();
    p->Card = c;
    m->Card = c;
    m->RenderType = type;
    m->ScratchSurfaceSprite = Sprite::Create(picture);  // its density times 100 texels a unit
    m->ScratchSurfaceSpriteHasAlpha = hasAlpha;
    m->EraseTexture = brush;

    // All three surfaces are made whatever the type is, and RenderType tells the manager which one
    // to use.
    GameObject* spriteCard = t.CreateObject("SpriteCard", root);
    spriteCard->AddComponent<SpriteRenderer>();
    m->SpriteCard = spriteCard;

    GameObject* meshCard = t.CreateObject("MeshCard", root);
    auto* filter = meshCard->AddComponent<MeshFilter>();
    // A 5.12 × 2.56 quad centred on the object.
    filter->SharedMesh(
        ScratchAsset::Tools::SCR_MeshGenerator::GenerateQuad({5.12f, 2.56f, 0}, {2.56f, 1.28f, 0}));
    meshCard->AddComponent<MeshRenderer>();
    m->MeshCard = meshCard;

    GameObject* canvasObject = t.CreateObject("Canvas", root);
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
    GameObject* imageCard = t.CreateObject("ImageCard", canvasObject);
    auto* rect = imageCard->AddComponent<RectTransform>();
    // Matches the default picture, one unit of the rectangle per texel.
    rect->SizeDelta({512, 256});
    imageCard->AddComponent<Image>();
    m->ImageCard = imageCard;

    GameObject* copy = world.engine.Instantiate(*root, position, Quaternion::Euler(euler));
    card = copy->GetComponent<SCR_ScratchCard>();
    progress = copy->GetComponent<SCR_EraseProgress>();
    manager = copy->GetComponent<SCR_ScratchCardManager>();
  }

  /// The screen point over a world point.
  Vector2 ScreenOf(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Valid only after Build, once the card has a mask target.
  uint8_t Mask(int x, int y) const { return card->MaskTarget->GetPixel32(x, y).r; }

  // Owns the objects that the raw pointers below refer to.
  rubout_test::TestWorld world;
  Camera* camera = nullptr;
  std::shared_ptr<Texture> picture;
  std::shared_ptr<Texture> brush;
  bool hasAlpha = false;
  // These three are null until Build. A second Build points them at the new copy, and the earlier
  // one stays in the world.
  SCR_ScratchCard* card = nullptr;
  SCR_EraseProgress* progress = nullptr;
  SCR_ScratchCardManager* manager = nullptr;
};

}  // namespace scratch_test
