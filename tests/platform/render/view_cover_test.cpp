// A backdrop that covers the camera's view whatever the screen's shape: scaled evenly from the
// sprite's own size, centred on the camera, so no pixel shows the clear colour.
#include "platform/render/view_cover.h"

#include <gtest/gtest.h>

#include "render_test_support.h"

namespace {

using platform::ViewCover;

TEST(ViewCoverTest, TheScaleIsTheLargerOfTheTwoRatios) {
  struct Case {
    platform::Vector2 sprite, view;
    float scale;
  } cases[] = {
      {{10.8f, 19.2f}, {10.8f, 19.2f}, 1.0f},      // the reference's shape: its own size
      {{10.8f, 19.2f}, {10.8f, 23.4f}, 1.21875f},  // a taller phone
      {{10.8f, 19.2f}, {34.13f, 19.2f}, 3.1605f},  // landscape
      {{0, 19.2f}, {10, 10}, 1.0f},                // no picture: left alone
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ViewCover::CoverScale(c.sprite, c.view), c.scale, 1e-3f)
        << c.view.x << " x " << c.view.y;
}

TEST(ViewCoverTest, TheSpriteCoversEveryPixelOfAWideAndATallScreen) {
  for (const auto& [width, height] : {std::pair{80, 40}, std::pair{30, 70}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    rubout_test::RenderWorld r;
    r.world.engine.ScreenData().width = width;
    r.world.engine.ScreenData().height = height;
    r.camera->transform().Position({0.7f, -0.3f, -10});
    r.camera->keepWidth = 4;
    // A one-unit square away from the camera, far smaller than the view.
    platform::SpriteRenderer* sky = r.AddSprite("Sky", rubout_test::kBlue, {3, 2, 0});
    sky->gameObject().AddComponent<ViewCover>();
    r.world.Step();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(r.Pixel(x, y), rubout_test::kBlue) << "pixel " << x << ", " << y;
    // Centred on the camera, its z kept.
    EXPECT_NEAR(sky->transform().Position().x, 0.7f, 1e-5f);
    EXPECT_NEAR(sky->transform().Position().y, -0.3f, 1e-5f);
  }
}

}  // namespace
