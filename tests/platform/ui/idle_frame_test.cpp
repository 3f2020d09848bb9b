// Frames in which nothing moved: the scene and the interface stood still, so the frame is left
// as it was (nothing drawn, the back buffer's version kept, nothing presented); any change
// draws it again, with the bytes a full draw gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/gpu/sprite.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

struct Frame {
  std::vector<Color32> pixels;
  bool idle = false;
  uint64_t version = 0;
  int keptQuads = 0;
};

// A menu-like screen: a background sprite, a panel, a label; each frame of the script may
// change one thing.
std::vector<Frame> RunScreen(bool keep) {
  FrameRenderer::KeepStillLayers(keep);
  rubout_test::TestWorld world(rubout_test::UiOptions(64, 48));
  RegisterRenderTypes(ComponentRegistry::Global());
  auto& renderer = world.engine.AddSystem(std::make_unique<FrameRenderer>(world.engine));
  const std::shared_ptr<CanvasRenderer> ui = InstallUi(world.engine);
  renderer.AddHook(ui);
  GameObject* cam = world.engine.CreateObject("Main Camera");
  cam->Tag("MainCamera");
  cam->transform().Position({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 2.4f;
  auto picture = std::make_shared<Texture>(8, 6);
  for (int i = 0; i < 48; ++i)
    picture->Data()[i] = {uint8_t(i * 5), uint8_t(255 - i * 3), uint8_t(i * 7), 255};
  picture->Touch();
  GameObject* back = world.engine.CreateObject("Background");
  auto* sprite = back->AddComponent<SpriteRenderer>();
  sprite->SetSprite(Sprite::Create(picture, 2));
  RectTransform& canvas = CreateUiObject(world.engine, "Canvas", nullptr);
  canvas.gameObject().AddComponent<Canvas>();
  RectTransform& panel = CreateUiObject(world.engine, "Panel", &canvas);
  panel.SizeDelta({30, 20});
  auto* image = panel.gameObject().AddComponent<Image>();
  image->color = {0.2f, 0.4f, 0.9f, 0.7f};
  RectTransform& label = CreateUiObject(world.engine, "Label", &panel);
  label.SizeDelta({30, 20});
  auto* text = label.gameObject().AddComponent<Text>();
  text->SetText("12");
  text->fontSize = 12;
  std::vector<Frame> frames;
  for (int f = 0; f < 17; ++f) {
    if (f == 4) image->color = {0.9f, 0.4f, 0.2f, 0.7f};
    if (f == 7) text->SetText("13");
    if (f == 10) back->transform().Position({0.3f, 0, 0});
    if (f >= 12 && f <= 15) text->SetText(std::to_string(f));  // a counter ticking
    world.Step();
    const auto pixels = renderer.BackBuffer()->Pixels32();
    frames.push_back({{pixels.begin(), pixels.end()},
                      renderer.LastFrameIdle(),
                      renderer.BackBuffer()->Version(),
                      ui->KeptQuads()});
  }
  FrameRenderer::KeepStillLayers(true);
  return frames;
}

TEST(IdleFrames, AFrameInWhichNothingMovedIsLeftAsItWasAndAnyChangeDrawsAgain) {
  const auto full = RunScreen(false), kept = RunScreen(true);
  std::vector<bool> idle;
  std::vector<int> keptQuads;
  for (size_t f = 0; f < kept.size(); ++f) {
    EXPECT_EQ(kept[f].pixels, full[f].pixels) << "frame " << f;
    EXPECT_FALSE(full[f].idle);
    EXPECT_EQ(full[f].keptQuads, 0);
    idle.push_back(kept[f].idle);
    keptQuads.push_back(kept[f].idle ? -1 : kept[f].keptQuads);
    if (kept[f].idle) {
      EXPECT_EQ(kept[f].version, kept[f - 1].version) << "frame " << f;
    }
  }
  // Idle from the frame after any change (the panel's colour, the label's text, the scene):
  // each is drawn in its frame and left as it is from the next.
  EXPECT_EQ(idle, (std::vector<bool>{false, true, true, true, false, true, true, false, true, true,
                                     false, true, false, false, false, false, true}));
  // While the label ticks over a still panel, the panel comes from the canvas's kept copy (from
  // the second tick: the first keeps it). (-1: idle)
  EXPECT_EQ(keptQuads,
            (std::vector<int>{0, -1, -1, -1, 0, -1, -1, 0, -1, -1, 0, -1, 0, 1, 1, 1, -1}));
}

}  // namespace
