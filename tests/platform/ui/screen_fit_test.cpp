// Rectangles that follow the screen's shape: the safe area's portrait column, a picture kept in
// shape while it covers or fits its parent, and the canvas scaler's Expand and Shrink modes,
// on screens from 9:21 to landscape, with and without a notch.
#include "platform/ui/screen_fit.h"

#include <gtest/gtest.h>

#include "platform/engine/input.h"
#include "platform/ui/canvas_scaler.h"
#include "ui_fixture.h"

namespace {

using platform::AspectMode;
using platform::AspectRatioFitter;
using platform::CanvasScaler;
using platform::Rect;
using platform::SafeArea;
using platform::ScreenMatchMode;
using platform::Vector2;

void ExpectRect(const Rect& got, const Rect& want, float tolerance = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.width, want.width, tolerance);
  EXPECT_NEAR(got.height, want.height, tolerance);
}

TEST(SafeAreaTest, TheColumnIsTheSafeAreaNarrowedToPortrait) {
  struct Case {
    const char* name;
    Vector2 parent;       // canvas units
    float width, height;  // screen pixels
    Rect safe;            // pixels, y up
    Rect column;          // canvas units from the parent's lower left
  };
  const Case cases[] = {
      {"9:16, whole", {1080, 1920}, 540, 960, {0, 0, 540, 960}, {0, 0, 1080, 1920}},
      {"9:19.5, whole", {1080, 2340}, 540, 1170, {0, 0, 540, 1170}, {0, 0, 1080, 2340}},
      {"3:4 is the widest column", {1440, 1920}, 540, 720, {0, 0, 540, 720}, {0, 0, 1440, 1920}},
      {"1:1 gives up width, centred",
       {1920, 1920},
       960,
       960,
       {0, 0, 960, 960},
       {240, 0, 1440, 1920}},
      {"landscape", {3413.33f, 1920}, 960, 540, {0, 0, 960, 540}, {986.67f, 0, 1440, 1920}},
      {"narrower than 9:21 gives up height, centred",
       {1080, 3240},
       360,
       1080,
       {0, 0, 360, 1080},
       {0, 360, 1080, 2520}},
      // A notch at the top and the home indicator at the bottom, 2 canvas units a pixel.
      {"9:19.5 with insets", {1080, 2340}, 540, 1170, {0, 20, 540, 1100}, {0, 40, 1080, 2200}},
      // Turned: the notch at the left; the column is centred in what is left.
      {"landscape with a side notch",
       {3413.33f, 1920},
       960,
       540,
       {50, 10, 910, 530},
       {1088.89f, 35.56f, 1413.33f, 1884.44f}},
  };
  SafeArea area;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRect(area.ColumnIn(c.parent, c.width, c.height, c.safe), c.column, 0.05f);
  }
  // No limits: the whole safe area.
  area.minAspect = 0;
  area.maxAspect = 0;
  ExpectRect(area.ColumnIn({3413.33f, 1920}, 960, 540, {0, 0, 960, 540}), {0, 0, 3413.33f, 1920},
             0.05f);
}

TEST(AspectRatioFitterTest, ThePictureKeepsItsShapeWhileItCoversOrFits) {
  struct Case {
    AspectMode mode;
    Vector2 parent, size;
  };
  const Case cases[] = {
      {AspectMode::EnvelopeParent, {1080, 1920}, {1080, 1920}},
      {AspectMode::EnvelopeParent, {1080, 2340}, {1316.25f, 2340}},
      {AspectMode::EnvelopeParent, {3413.33f, 1920}, {3413.33f, 6068.15f}},
      {AspectMode::FitInParent, {1080, 2340}, {1080, 1920}},
      {AspectMode::FitInParent, {3413.33f, 1920}, {1080, 1920}},
      {AspectMode::None, {500, 400}, {500, 400}},
  };
  AspectRatioFitter fitter;
  fitter.aspectRatio = 1080.0f / 1920.0f;
  for (const Case& c : cases) {
    fitter.aspectMode = c.mode;
    const Vector2 size = fitter.SizeFor(c.parent);
    EXPECT_NEAR(size.x, c.size.x, 0.05f) << static_cast<int>(c.mode) << " " << c.parent.x;
    EXPECT_NEAR(size.y, c.size.y, 0.05f) << static_cast<int>(c.mode) << " " << c.parent.x;
  }
}

TEST(CanvasScalerTest, ExpandFitsTheReferenceWholeAndShrinkFillsTheScreenWithIt) {
  struct Case {
    float width, height, expand, shrink;
  };
  const Case cases[] = {
      {540, 960, 0.5f, 0.5f},        // the reference's shape: every mode agrees
      {540, 1170, 0.5f, 0.609375f},  // taller: Expand follows the width
      {540, 720, 0.375f, 0.5f},      // wider: Expand follows the height
      {960, 540, 0.28125f, 0.8889f},
  };
  CanvasScaler scaler;
  for (const Case& c : cases) {
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.width, c.height), c.expand, 1e-4f)
        << c.width << "x" << c.height;
    scaler.screenMatchMode = ScreenMatchMode::Shrink;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.width, c.height), c.shrink, 1e-4f)
        << c.width << "x" << c.height;
  }
}

class ScreenFitTest : public rubout_test::UiTest {
 protected:
  ScreenFitTest() : UiTest(rubout_test::UiOptions(540, 1170)) {
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->screenMatchMode = ScreenMatchMode::Expand;
  }
  platform::RectTransform& Stretched(const std::string& name, platform::RectTransform* parent) {
    platform::RectTransform& r = platform::CreateUiObject(world.engine, name, parent);
    platform::Stretch(r);
    return r;
  }
  static Rect OnScreen(const platform::RectTransform& r) {
    const auto c = r.GetWorldCorners();
    return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
  }
};

TEST_F(ScreenFitTest, ChildrenAnchoredToTheColumnFollowTheSafeAreaAsItChanges) {
  platform::RectTransform& column = Stretched("Column", canvas);
  column.gameObject().AddComponent<SafeArea>();
  // A top bar button hanging 12 units under the column's top edge.
  platform::RectTransform& top = Box("Top", 0, 0, 100, 100, &column);
  top.AnchorMin({0, 1});
  top.AnchorMax({0, 1});
  top.Pivot({0, 1});
  top.AnchoredPosition({20, -12});
  // A backdrop covering the screen, kept in shape.
  platform::RectTransform& backdrop = Stretched("Backdrop", canvas);
  auto* fitter = backdrop.gameObject().AddComponent<AspectRatioFitter>();
  fitter->aspectRatio = 1080.0f / 1920.0f;
  world.Step();
  ExpectRect(OnScreen(column), {0, 0, 540, 1170}, 0.05f);
  ExpectRect(OnScreen(top), {10, 1170 - 6 - 50, 50, 50}, 0.05f);
  const Rect cover = OnScreen(backdrop);
  EXPECT_LE(cover.XMin(), 0.0f);
  EXPECT_GE(cover.YMax(), 1170.0f);
  EXPECT_NEAR(cover.width / cover.height, 1080.0f / 1920.0f, 1e-3f);

  // The page reports a notch: the column and what hangs from it move, the backdrop does not.
  world.engine.ScreenData().safeInsets = {8, 0, 70, 30};
  world.Step();
  ExpectRect(OnScreen(column), {8, 30, 532, 1070}, 0.05f);
  ExpectRect(OnScreen(top), {18, 1170 - 70 - 6 - 50, 50, 50}, 0.05f);
  ExpectRect(OnScreen(backdrop), cover, 0.05f);

  // Turned on its side: a 3:4 column in the middle of a landscape screen.
  world.engine.ScreenData().width = 1170;
  world.engine.ScreenData().height = 540;
  world.engine.ScreenData().safeInsets = {};
  world.Step();
  ExpectRect(OnScreen(column), {585 - 202.5f, 0, 405, 540}, 0.05f);
}

TEST(ScreenSafeAreaTest, InsetsLargerThanTheScreenLeaveAPixel) {
  rubout_test::TestWorld world(rubout_test::UiOptions(100, 200));
  world.engine.ScreenData().safeInsets = {10, 5, 20, 30};
  ExpectRect(platform::Screen::SafeArea(), {10, 30, 85, 150});
  world.engine.ScreenData().safeInsets = {150, 150, 500, 500};
  const Rect area = platform::Screen::SafeArea();
  EXPECT_GE(area.width, 1.0f);
  EXPECT_GE(area.height, 1.0f);
  EXPECT_GE(area.x, 0.0f);
  EXPECT_LE(area.XMax(), 100.0f);
  EXPECT_LE(area.YMax(), 200.0f);
}

}  // namespace
