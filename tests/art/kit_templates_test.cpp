// The interface kit's templates (content/templates/ui/): each loads, instantiates under a
// canvas and draws its pictures and texts. RUBOUT_KIT_SHEET=FILE.png writes the drawn sheet,
// so the kit can be looked at as the engine draws it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/scene_data.h"
#include "platform/gpu/graphics.h"
#include "platform/gpu/render_target.h"
#include "platform/render/render_types.h"
#include "platform/ui/canvas_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Five cells of 216 fill the 1080 width exactly. The height holds eight whole rows, so 40
// templates fit; a 41st would get y = 1920 - 9 * 216 = -24, partly below the target.
constexpr int kWidth = 1080, kHeight = 1920, kColumns = 5, kCell = 216;
// Doubles as the "nothing drawn here" value: a template pixel of exactly this colour counts as
// undrawn.
constexpr Color32 kBackdrop{205, 239, 255, 255};

class KitTemplates : public rubout_test::UiTest {
 protected:
  KitTemplates() : UiTest(rubout_test::UiOptions(kWidth, kHeight)) {
    RegisterRenderAssetLoaders(world.engine.Assets());
    RegisterDataLoaders(world.engine.Assets());
  }
};

// Directory iteration has no specified order, so the names are sorted to give each template the
// same cell on every run.
std::vector<std::string> TemplateNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(RUBOUT_CONTENT_DIR) / "templates/ui"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST_F(KitTemplates, EveryTemplateLoadsAndDraws) {
  const std::vector<std::string> names = TemplateNames();
  // Without a minimum count, an empty folder would let the loops below pass without checking
  // anything.
  ASSERT_GE(names.size(), 20u);
  // All templates are drawn together in one frame, so each cell's place is kept for the pixel
  // count afterwards.
  struct Placed {
    std::string name;
    int x, y;  // the cell's lower-left corner in pixels
  };
  std::vector<Placed> placed;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string path = "templates/ui/" + names[i] + ".json";
    std::string error;
    auto tmpl = world.engine.Assets().Load<Template>(path, &error);
    ASSERT_TRUE(tmpl) << path << ": " << error;
    const int x = static_cast<int>(i % kColumns) * kCell;
    // Rows fill from the top while y points up: template 0 starts at y = 1920 - 216 = 1704, and
    // template 7 (column 2, row 1) at x = 432, y = 1488.
    const int y = kHeight - static_cast<int>(i / kColumns + 1) * kCell;
    RectTransform& cell =
        Box("Cell " + names[i], x + 10.0f, y + 10.0f, kCell - 20.0f, kCell - 20.0f);
    GameObject* piece = world.engine.Instantiate(*tmpl, &cell);
    ASSERT_TRUE(piece) << path;
    // Fit the piece into its cell (a popup fills its parent: fit its card instead).
    auto* rect = dynamic_cast<RectTransform*>(&piece->transform());
    ASSERT_TRUE(rect) << path;
    Vector2 size = rect->Size();
    // Differing anchors mean the piece stretches with its parent, so its own size says nothing
    // about its content; the first child is measured instead.
    if (rect->AnchorMin() != rect->AnchorMax() && piece->transform().ChildCount() > 0) {
      if (auto* card = dynamic_cast<RectTransform*>(piece->transform().GetChild(0)))
        size = card->Size();
    }
    // Only ever shrinks: a 392-wide piece gets 196 / 392 = 0.5, a small one stays at 1. The 1.0f
    // inside the max keeps a zero-sized piece from dividing by zero.
    const float scale = std::min(1.0f, (kCell - 20.0f) / std::max({size.x, size.y, 1.0f}));
    rect->LocalScale({scale, scale, 1});
    rect->AnchoredPosition({0, 0});
    // Pieces of fixed size are centred in the cell. Stretched ones keep their anchors, or they
    // would stop filling it.
    if (rect->AnchorMin() == rect->AnchorMax()) {
      rect->AnchorMin({0.5f, 0.5f});
      rect->AnchorMax({0.5f, 0.5f});
      rect->Pivot({0.5f, 0.5f});
    }
    for (Text* text : piece->GetComponentsInChildren<Text>())
      EXPECT_TRUE(text->UsedFont()) << path << ": " << text->gameObject().Name();
    placed.push_back({names[i], x, y});
  }
  world.Step();
  RenderTarget target(kWidth, kHeight);
  target.Create();
  target.Fill(kBackdrop);
  FrameContext frame{target, kWidth, kHeight, nullptr, &world.engine};
  renderer->DrawFrame(frame);
  for (const Placed& p : placed) {
    // Counts the pixels that differ from the backdrop; the threshold of 500 is about 1% of the
    // cell's 216 * 216 = 46656.
    int drawn = 0;
    for (int y = p.y; y < p.y + kCell; ++y)
      for (int x = p.x; x < p.x + kCell; ++x)
        drawn += !(target.GetPixel32(x, y) == kBackdrop);
    EXPECT_GT(drawn, 500) << p.name << " drew (almost) nothing";
  }
  if (const char* sheet = std::getenv("RUBOUT_KIT_SHEET")) {
    EXPECT_TRUE(target.SaveToPng(sheet));
  }
}

TEST_F(KitTemplates, APressedButtonShowsItsPressedFaceWithItsLabelLowered) {
  std::string error;
  auto tmpl = world.engine.Assets().Load<Template>("templates/ui/button_yellow.json", &error);
  ASSERT_TRUE(tmpl) << error;
  GameObject* button = world.engine.Instantiate(*tmpl, canvas);
  ASSERT_TRUE(button);
  auto* image = button->GetComponent<Image>();
  auto* label = dynamic_cast<RectTransform*>(button->transform().GetChild(0));
  ASSERT_TRUE(image && label);
  world.Step();
  // The resting state is read after a frame has run and before any press, as the baseline for each
  // later comparison.
  const Vector2 rest = label->AnchoredPosition();
  const auto normalFace = image->ActiveSprite();

  Press({kWidth / 2.0f, kHeight / 2.0f});
  EXPECT_NE(image->ActiveSprite(), normalFace);
  // The two faces must be equally wide, so swapping them does not change the picture's proportions
  // sideways.
  EXPECT_EQ(image->ActiveSprite()->GetTexture()->Width(), normalFace->GetTexture()->Width());
  EXPECT_EQ(label->AnchoredPosition().y, rest.y - 8);
  Release();
  EXPECT_EQ(image->ActiveSprite(), normalFace);
  EXPECT_EQ(label->AnchoredPosition().y, rest.y);

  // Switched off while pressed: the disabled face, and the label back where it was.
  Press({kWidth / 2.0f, kHeight / 2.0f});
  // The pointer is still down here, so the label has to return through the switch-off itself and
  // not through a release.
  button->GetComponent<Button>()->Interactable(false);
  world.Step();
  EXPECT_EQ(label->AnchoredPosition().y, rest.y);
  EXPECT_NE(image->ActiveSprite(), normalFace);
  // The late release must not raise the label a second time, which would leave it 8 above its
  // rest.
  world.input.PointerUp();
  world.Step();
  EXPECT_EQ(label->AnchoredPosition().y, rest.y);
}

TEST_F(KitTemplates, TurningTheWheelBringsEachSlotUnderThePointer) {
  auto tmpl = world.engine.Assets().Load<Template>("templates/ui/wheel.json");
  ASSERT_TRUE(tmpl);
  GameObject* wheel = world.engine.Instantiate(*tmpl, canvas);
  auto* disc = dynamic_cast<RectTransform*>(wheel->transform().GetChild(0));
  auto* pointer = dynamic_cast<RectTransform*>(wheel->transform().GetChild(1));
  // Relies on the template's child order: the disc first, then the pointer, with the six slots
  // directly under the disc.
  ASSERT_TRUE(disc && pointer && disc->ChildCount() == 6);
  world.Step();
  const Vector3 centre = disc->Position();
  const Vector3 tip = pointer->Position();  // its pivot: the top of the pointer, over the disc
  for (int slot = 0; slot < 6; ++slot) {
    SCOPED_TRACE(slot);
    // Sets the angle outright, so turns don't add up. A positive angle turns counter-clockwise, so
    // the slots must be laid out clockwise from the top: slot 1 rests 60 degrees to the right and
    // a turn of 60 brings it up.
    disc->LocalRotation(Quaternion::Euler(0, 0, 60.0f * slot));
    const Vector3 at = disc->GetChild(slot)->Position();
    // Straight above the centre (the disc turns about it: every slot 220 from it).
    EXPECT_NEAR(at.x, centre.x, 0.5f);
    EXPECT_NEAR(at.y - centre.y, 220, 0.5f);
    EXPECT_NEAR(at.x, tip.x, 0.5f);
  }
}
