/*
 * Checks that ScreenBoxOf finds an interface object by name or path and gives its box with y
 * counted down from the top of the screen, whereas pointer positions count y up from the bottom.
 */
#include "platform/ui/ui_probe.h"

#include "ui_fixture.h"

namespace {

using platform::Rect;
using platform::ScreenBoxOf;
using platform::Vector2;

class UiProbeTest : public rubout_test::UiTest {};

TEST_F(UiProbeTest, GivesTheBoxFromTheTopLeftWhereAPressLands) {
  platform::RectTransform& parent = Box("Panel", 100, 50, 200, 300);
  Box("Button play", 20, 30, 80, 40, &parent);
  // No frame is stepped in this test, so the canvases are updated by hand before the box is read.
  platform::Canvas::ForceUpdateCanvases();
  const std::optional<Rect> box = ScreenBoxOf("Button play");
  ASSERT_TRUE(box);
  // y up from the bottom of the 400-pixel screen: 50 + 30 .. 120; from the top: 280 .. 320.
  EXPECT_FLOAT_EQ(box->x, 120);
  EXPECT_FLOAT_EQ(box->y, 280);
  EXPECT_FLOAT_EQ(box->width, 80);
  EXPECT_FLOAT_EQ(box->height, 40);
  // The box's centre, turned back to the screen's y up, is inside the button.
  const Vector2 centre{box->x + box->width / 2, 400 - (box->y + box->height / 2)};
  // The centre comes out at (160, 400 - 300 = 100), within the button's 80 to 120.
  auto* rect =
      dynamic_cast<platform::RectTransform*>(&world.engine.Find("Button play")->transform());
  EXPECT_TRUE(platform::RectTransformUtility::RectangleContainsScreenPoint(*rect, centre, nullptr));
}

TEST_F(UiProbeTest, KnowsNothingOfMissingInactiveOrUnplacedObjects) {
  Box("Hidden", 0, 0, 10, 10).gameObject().SetActive(false);
  Box("Shown", 0, 0, 10, 10);
  EXPECT_FALSE(ScreenBoxOf("Missing"));
  EXPECT_FALSE(ScreenBoxOf("Hidden"));
  EXPECT_FALSE(ScreenBoxOf("Canvas/Hidden"));
  EXPECT_TRUE(ScreenBoxOf("Canvas/Shown"));
  // Exists under that name but was not made as an interface object, so it has no box.
  world.engine.CreateObject("World object");
  EXPECT_FALSE(ScreenBoxOf("World object"));
}

}  // namespace
