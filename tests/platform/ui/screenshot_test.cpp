// The "ui-demo" scene (content/scenes/ui-demo.json) drawn by the canvas renderer, compared
// with a checked-in picture. Set RUBOUT_UPDATE_GOLDEN=1 to write the reference again (then
// look at it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/gpu/graphics.h"
#include "platform/gpu/render_target.h"
#include "platform/render/render_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

class ScreenshotTest : public ::testing::Test {
 protected:
  ScreenshotTest() : world(rubout_test::UiOptions(270, 480)) {
    renderer = InstallUi(world.engine);
    RegisterRenderAssetLoaders(world.engine.Assets());
  }
  /// Loads the demo scene and returns its canvas.
  GameObject& LoadDemo() {
    world.engine.RegisterSceneFile("ui-demo", "scenes/ui-demo.json");
    std::string error;
    EXPECT_TRUE(world.engine.LoadSceneNow("ui-demo", &error)) << error;
    GameObject* root = world.engine.Find("DemoCanvas");
    EXPECT_TRUE(root);
    return *root;
  }
  rubout_test::TestWorld world;
  std::shared_ptr<CanvasRenderer> renderer;
};

TEST_F(ScreenshotTest, DemoPanelMatchesTheReference) {
  LoadDemo();
  world.Step();
  RenderTarget target(270, 480);
  Graphics::ClearRenderTarget(target, {0.05f, 0.05f, 0.08f, 1});
  FrameContext frame{target, 270, 480, nullptr, &world.engine};
  renderer->DrawFrame(frame);

  const std::string reference = std::string(RUBOUT_TEST_DATA_DIR) + "/data/demo_panel.png";
  const std::string actualPath = ::testing::TempDir() + "demo_panel_actual.png";
  ASSERT_TRUE(target.SaveToPng(actualPath));
  if (std::getenv("RUBOUT_UPDATE_GOLDEN")) {
    ASSERT_TRUE(target.SaveToPng(reference));
    GTEST_SKIP() << "reference written to " << reference;
  }
  auto expected = Texture::LoadFromFile(reference);
  ASSERT_TRUE(expected) << "missing reference " << reference;
  ASSERT_EQ(expected->Width(), target.Width());
  ASSERT_EQ(expected->Height(), target.Height());
  // Font rasterisers differ by a level here and there at glyph edges: allow small
  // differences, and a few larger ones, but no moved or missing element.
  int bad = 0;
  for (int y = 0; y < target.Height(); ++y)
    for (int x = 0; x < target.Width(); ++x) {
      Color32 a = target.GetPixel32(x, y), b = expected->GetPixel32(x, y);
      int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      if (d > 24) ++bad;
    }
  EXPECT_LE(bad, target.Width() * target.Height() / 500) << "see " << actualPath;
}

TEST_F(ScreenshotTest, ScrolledEntriesAreClippedToTheList) {
  GameObject& root = LoadDemo();
  world.Step();
  auto* scroll = root.GetComponentInChildren<ScrollRect>();
  ASSERT_TRUE(scroll);
  scroll->VerticalNormalizedPosition(0.5f);
  RenderTarget target(270, 480);
  const Color background{1, 0, 1, 1};
  Graphics::ClearRenderTarget(target, background);
  FrameContext frame{target, 270, 480, nullptr, &world.engine};
  renderer->DrawFrame(frame);
  // Between the list's top edge and the button, only the panel shows: no entry leaks.
  auto corners = scroll->ViewRect()->GetWorldCorners();
  const int above = static_cast<int>(corners[1].y) + 3;
  const Color32 panel = target.GetPixel32(135, above);
  for (int x = 30; x < 240; x += 7)
    EXPECT_EQ(target.GetPixel32(x, above), panel) << x;
  EXPECT_NE(target.GetPixel32(135, above), Color32::From(background));
}

}  // namespace
