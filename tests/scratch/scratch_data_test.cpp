// A scratch part written as data: read, dumped, read again, and copied into a scene with
// the materials its card brings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/scene_data.h"
#include "platform/render/render_assets.h"
#include "scratch_fixture.h"

using namespace platform;
using scratch_test::ScratchWorld;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A part whose card brings its own three materials, named by path like its pictures.
constexpr const char* kPart = R"({"objects": [
  {"id": 1, "name": "Cloud", "components": [
     {"type": "Transform", "localPosition": [0, 1.5, 0]},
     {"type": "SCR_ScratchCard", "MaskQuality": 2, "BrushScale": [1.5, 1.5],
      "Eraser": "materials/brush.json", "Progress": "materials/progress.json",
      "ScratchSurface": "materials/surface.json"},
     {"type": "SCR_EraseProgress", "Card": {"ref": 1}},
     {"type": "SCR_ScratchCardManager", "Card": {"ref": 1}, "RenderType": 1,
      "ScratchSurfaceSprite": "pictures/cloud.png", "ScratchSurfaceSpriteHasAlpha": true,
      "MaskProgressCutOffValue": 0.5, "EraseTexture": "pictures/brush.png",
      "EraseTextureScale": [1.5, 1.5], "SpriteCard": {"ref": 2}}],
   "children": [{"id": 2, "name": "SpriteCard", "components": [{"type": "SpriteRenderer"}]}]}
]})";

// Holds the very objects that the part's paths resolve to. The tests compare pointers with them,
// which shows that a read or a copy shares the registered asset and does not make a second one.
class ScratchPartData : public ::testing::Test {
 protected:
  ScratchPartData() {
    // The pictures and materials the part names, put under their paths by code.
    AssetDatabase& assets = s.world.engine.Assets();
    // Each asset below is filed under its wrapper type and its path together, and the path must
    // match the text in kPart exactly. An asset missing here could not be resolved from code when
    // the part is read.
    RegisterDataLoaders(assets);
    cloud = Sprite::Create(s.picture, 100.0f);
    assets.Add(typeid(SpriteAsset), "pictures/cloud.png", std::make_shared<SpriteAsset>(cloud));
    assets.Add(typeid(TextureAsset), "pictures/brush.png", std::make_shared<TextureAsset>(s.brush));
    brush = std::make_shared<Material>(ShaderNames::ScratchBrush);
    // The card's own eraser has to carry its brush picture, as the manager makes no eraser
    // material for this part.
    brush->MainTexture(s.brush);
    progress = std::make_shared<Material>(ShaderNames::ScratchProgress);
    surface = std::make_shared<Material>(ShaderNames::ScratchMask);
    assets.Add(typeid(MaterialAsset), "materials/brush.json",
               std::make_shared<MaterialAsset>(brush));
    assets.Add(typeid(MaterialAsset), "materials/progress.json",
               std::make_shared<MaterialAsset>(progress));
    assets.Add(typeid(MaterialAsset), "materials/surface.json",
               std::make_shared<MaterialAsset>(surface));
  }

  // Parses a part against the registered assets. A failure is reported with the parser's message
  // and the text, but the test goes on, because a fatal ASSERT is not possible in a function that
  // returns a value. Callers therefore check the result themselves before using it.
  std::shared_ptr<Template> Read(const std::string& text) {
    std::string error;
    auto t = LoadTemplateJson(s.world.engine.Assets(), text, "part.json", error);
    EXPECT_TRUE(t) << error << "\n" << text;
    return t;
  }

  // Declared first so that it is destroyed last, after the assets below have been released.
  ScratchWorld s;
  std::shared_ptr<Sprite> cloud;
  std::shared_ptr<Material> brush, progress, surface;
};

TEST_F(ScratchPartData, DumpReadsBackToTheSamePart) {
  auto part = Read(kPart);
  ASSERT_TRUE(part);
  const std::string dumped = DumpHierarchy(*part->Root());
  // That marker would mean an asset was written without a path, and such a part could not be read
  // back.
  EXPECT_THAT(dumped, Not(HasSubstr("<made in code>")));
  for (const char* path : {"pictures/cloud.png", "pictures/brush.png", "materials/brush.json",
                           "materials/progress.json", "materials/surface.json"})
    EXPECT_THAT(dumped, HasSubstr(path));

  // The second dump is compared with the first, not with kPart, whose layout and left-out fields
  // need not match what the dump writes.
  auto again = Read(dumped);
  ASSERT_TRUE(again);
  EXPECT_EQ(DumpHierarchy(*again->Root()), dumped);
  auto* manager = again->Root()->GetComponent<SCR_ScratchCardManager>();
  auto* card = again->Root()->GetComponent<SCR_ScratchCard>();
  // The path leads back to the registered sprite itself, not to an equal one.
  EXPECT_EQ(manager->ScratchSurfaceSprite.Get(), cloud);
  EXPECT_EQ(manager->Card.Get(), card);
  // References by id must land inside the hierarchy just read: id 2 is the first child of this
  // root, not of the earlier part's.
  EXPECT_EQ(manager->SpriteCard.Get(), again->Root()->Children().at(0));
  EXPECT_FLOAT_EQ(manager->MaskProgressCutOffValue, 0.5f);
  // The 2 in the data stands for Medium.
  EXPECT_EQ(card->MaskQuality, SCR_ScratchCard::Quality::Medium);
  EXPECT_EQ(card->Eraser.Get(), brush);
}

TEST_F(ScratchPartData, ACopyKeepsTheMaterialsItsCardBrings) {
  auto part = Read(kPart);
  ASSERT_TRUE(part);
  // The manager assembles the card during this call, so the materials can be checked before any
  // frame has run.
  GameObject* copy = s.world.engine.Instantiate(*part);
  ASSERT_TRUE(copy);
  auto* card = copy->GetComponent<SCR_ScratchCard>();
  auto* manager = copy->GetComponent<SCR_ScratchCardManager>();
  EXPECT_EQ(card->Eraser.Get(), brush);
  EXPECT_EQ(card->Progress.Get(), progress);
  EXPECT_EQ(card->ScratchSurface.Get(), surface);
  EXPECT_EQ(manager->EraserMaterial(), nullptr) << "the manager made no brush of its own";
  auto* shown = copy->Children().at(0)->GetComponent<SpriteRenderer>();
  // The renderer must show the same surface object that the card holds, because the mask is set on
  // that object and would otherwise not reach the visible picture.
  EXPECT_EQ(shown->SharedMaterial(), surface);

  // The card scratches through the materials it brought.
  s.world.Step();
  card->FillInstantly();
  // Filling goes to the card's mask, and the surface registered by the fixture must point at that
  // same mask. The texel at 255 shows that the fill really arrived there.
  EXPECT_EQ(surface->GetTexture("_MaskTex"), card->MaskTarget);
  EXPECT_EQ(card->MaskTarget->GetPixel32(10, 10).r, 255);

  // The picture the manager handed to the surface keeps its path.
  EXPECT_THAT(DumpHierarchy(*copy), Not(HasSubstr("<made in code>")));
}

// There is no manager on this object, so what the copy holds can only come from copying the card's
// own fields. The materials are shared by pointer, and the mode set through its setter must come
// across as well.
TEST(ScratchCardCopy, ACardMadeInCodeKeepsItsOwnMaterialsWhenCopied) {
  ScratchWorld s;
  auto eraser = std::make_shared<Material>(ShaderNames::ScratchBrush);
  auto progress = std::make_shared<Material>(ShaderNames::ScratchProgress);
  Template t;
  auto* card = t.CreateObject("Card")->AddComponent<SCR_ScratchCard>();
  card->Eraser = eraser;
  card->Progress = progress;
  card->Mode(SCR_ScratchCard::ScratchMode::Restore);
  // Instantiates from the root object, where the test above passes the whole template.
  GameObject* copy = s.world.engine.Instantiate(*t.Root());
  auto* copied = copy->GetComponent<SCR_ScratchCard>();
  EXPECT_EQ(copied->Eraser.Get(), eraser);
  EXPECT_EQ(copied->Progress.Get(), progress);
  // Never set on the source, and the copy must leave it empty too.
  EXPECT_FALSE(copied->ScratchSurface);
  EXPECT_EQ(copied->Mode(), SCR_ScratchCard::ScratchMode::Restore);
}

}  // namespace
