// Images that keep their corners at any size (sliced) and controls that swap pictures by state.

#include <gtest/gtest.h>

#include "platform/engine/scene_data.h"
#include "platform/gpu/graphics.h"
#include "platform/gpu/render_target.h"
#include "platform/ui/canvas_renderer.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

// A 12 × 12 picture at the reference (12 × density texels): a 4-pixel red frame round a blue
// middle, one green pixel in the lower-left corner so a flipped or shifted piece shows.
std::shared_ptr<Sprite> FramedPicture(int density = 1) {
  const int side = 12 * density;
  auto t = std::make_shared<Texture>(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int rx = x / density, ry = y / density;
      const bool frame = rx < 4 || ry < 4 || rx >= 8 || ry >= 8;
      const bool corner = rx == 0 && ry == 0;
      t->SetPixel32(x, y,
                    corner  ? Color32{0, 255, 0, 255}
                    : frame ? Color32{255, 0, 0, 255}
                            : Color32{0, 0, 255, 255});
    }
  t->Filter(FilterMode::Point);
  t->Density(static_cast<float>(density));
  return Sprite::Create(t);
}

class ImageLook : public rubout_test::UiTest {
 protected:
  ImageLook() : UiTest(rubout_test::UiOptions(64, 64)) {}
  RenderTarget& Frame() {
    world.Step();
    target = std::make_unique<RenderTarget>(64, 64);
    Graphics::ClearRenderTarget(*target, Color::Black());
    FrameContext frame{*target, 64, 64, nullptr, &world.engine};
    renderer->DrawFrame(frame);
    return *target;
  }
  std::unique_ptr<RenderTarget> target;
};

}  // namespace

TEST_F(ImageLook, SlicedImagesKeepTheirBordersAtAnySizeAndDensity) {
  // The borders are reference pixels: a picture rendered at twice the density draws the same.
  struct Case {
    const char* what;
    float w, h;
    int borderPixels;  // how wide the red frame comes out
    int density;
  } cases[] = {
      {"wider and taller than the picture", 48, 30, 4, 1},
      {"the picture's own size", 12, 12, 4, 1},
      {"lower than two borders: shrunk evenly", 40, 6, 3, 1},
      {"wider and taller, twice as dense", 48, 30, 4, 2},
      {"its own size, twice as dense", 12, 12, 4, 2},
      {"lower than two borders, twice as dense", 40, 6, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image& image = ImageBox("Sliced", 8, 8, c.w, c.h);
    image.SetSprite(FramedPicture(c.density));
    image.imageType = ImageType::Sliced;
    image.border = {4, 4, 4, 4};
    RenderTarget& out = Frame();
    const int right = 8 + static_cast<int>(c.w) - 1, top = 8 + static_cast<int>(c.h) - 1;
    EXPECT_EQ(out.GetPixel32(8, 8), (Color32{0, 255, 0, 255}));  // the corner texel, in place
    for (int i = 1; i < c.borderPixels; ++i) {
      EXPECT_EQ(out.GetPixel32(8 + i, 8 + c.h / 2), (Color32{255, 0, 0, 255})) << "left " << i;
      EXPECT_EQ(out.GetPixel32(right - i, 8 + c.h / 2), (Color32{255, 0, 0, 255})) << i;
      EXPECT_EQ(out.GetPixel32(8 + c.w / 2, top - i), (Color32{255, 0, 0, 255})) << "top " << i;
    }
    if (c.h > 8) {
      EXPECT_EQ(out.GetPixel32(8 + c.borderPixels, 8 + c.h / 2), (Color32{0, 0, 255, 255}));
      EXPECT_EQ(out.GetPixel32(right - c.borderPixels, 8 + c.h / 2), (Color32{0, 0, 255, 255}));
    }
    EXPECT_EQ(out.GetPixel32(right + 1, top + 1), (Color32{0, 0, 0, 255}));  // nothing outside
    world.engine.Destroy(&image.gameObject());
  }
}

TEST_F(ImageLook, BordersThatMeetStretchTheLineBetweenThem) {
  // Top and bottom borders cover the whole picture (like the kit's buttons): a taller
  // rectangle stretches the line where they meet instead of leaving a hole.
  Image& image = ImageBox("Tall", 8, 8, 40, 40);
  image.SetSprite(FramedPicture());
  image.imageType = ImageType::Sliced;
  image.border = {4, 6, 4, 6};
  RenderTarget& out = Frame();
  for (int y = 8 + 6; y < 8 + 40 - 6; y += 4) {
    EXPECT_EQ(out.GetPixel32(9, y), (Color32{255, 0, 0, 255})) << "left edge at " << y;
    EXPECT_NE(out.GetPixel32(28, y), (Color32{0, 0, 0, 255})) << "middle at " << y;
  }
}

TEST_F(ImageLook, SpriteSwapShowsEachStatesPictureUntinted) {
  auto picture = [](Color32 c) {
    auto t = std::make_shared<Texture>(4, 4);
    t->Fill(c);
    return Sprite::Create(t);
  };
  Image& image = ImageBox("Button", 16, 16, 32, 32);
  image.SetSprite(picture({255, 200, 0, 255}));
  auto* button = image.gameObject().AddComponent<Button>();
  button->transition = Transition::SpriteSwap;
  button->spriteState.pressedSprite = picture({200, 150, 0, 255});
  button->spriteState.disabledSprite = picture({185, 180, 198, 255});
  EXPECT_EQ(Frame().GetPixel32(32, 32), (Color32{255, 200, 0, 255}));
  world.input.PointerDown({32, 32});
  EXPECT_EQ(Frame().GetPixel32(32, 32), (Color32{200, 150, 0, 255}));
  world.input.PointerUp();
  // Released: selected, which has no picture of its own, so the normal one shows.
  EXPECT_EQ(Frame().GetPixel32(32, 32), (Color32{255, 200, 0, 255}));
  button->Interactable(false);
  EXPECT_EQ(Frame().GetPixel32(32, 32), (Color32{185, 180, 198, 255}));
  EXPECT_EQ(image.Tint(), Color::White());
}

TEST_F(ImageLook, SliceAndSwapFieldsComeFromData) {
  std::string error;
  auto tmpl = LoadTemplateJson(world.engine.Assets(), R"({"objects": [{"name": "B",
      "components": [{"type": "RectTransform"},
                     {"type": "Image", "imageType": 1, "border": [70, 92, 70, 66]},
                     {"type": "Button", "transition": 1}]}]})",
                               "button.json", error);
  ASSERT_TRUE(tmpl) << error;
  GameObject* b = world.engine.Instantiate(*tmpl->Roots().front());
  auto* image = b->GetComponent<Image>();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->imageType, ImageType::Sliced);
  EXPECT_EQ(image->border.y, 92);
  EXPECT_EQ(b->GetComponent<Button>()->transition, Transition::SpriteSwap);
}
