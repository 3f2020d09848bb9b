// The game screen and the menu on screens of every shape the game supports (9:16, 9:19.5, 9:21
// and 3:4 portrait, and a landscape window): no bars, backdrops reaching every edge, the bars
// anchored to the safe area's edges, the board centred at its size, and a press at a window
// point reaching what is drawn there, through the window's fit into the frame and then the
// camera or the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "floor/game_services.h"
#include "game_setup.h"
#include "platform/app/app.h"
#include "platform/engine/camera.h"
#include "platform/engine/log.h"
#include "platform/render/frame_fit.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/test_services.h"
#include "wheel/spinner_wheel.h"

namespace {

using platform::Rect;
using platform::Vector2;
using platform::Vector3;

struct Shape {
  const char* name;
  int width, height;
};

const Shape kShapes[] = {
    {"9:16", 540, 960}, {"9:19.5", 540, 1170},        {"9:21", 540, 1260},
    {"3:4", 540, 720},  {"landscape 16:9", 960, 540},
};

// Only a store: the shapes are what is looked at.
class ShapedScreen : public rubout_test::TestServices {
 public:
  ShapedScreen(const Shape& shape, const std::string& scene)
      : TestServices(rubout_test::ServiceFakes::StoreOnly()), app(Options(shape)) {
    rubout::InstallGame(app);
    std::string error;
    EXPECT_TRUE(app.GetEngine().LoadSceneNow(scene, &error)) << error;
    Step(3);
  }
  static platform::AppOptions Options(const Shape& shape) {
    platform::AppOptions options;
    options.headless = true;
    options.contentDir = RUBOUT_CONTENT_DIR;
    options.width = shape.width;
    options.height = shape.height;
    return options;
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i)
      app.GetEngine().Step(1.0f / 60.0f);
  }
  platform::Engine& Engine() { return app.GetEngine(); }
  float Width() { return static_cast<float>(app.GetEngine().ScreenData().width); }
  float Height() { return static_cast<float>(app.GetEngine().ScreenData().height); }
  /// Screen pixels per reference unit: the reference (1080 × 1920) fits whole.
  float Scale() { return std::min(Width() / 1080.0f, Height() / 1920.0f); }
  /// The safe column's left edge in reference units from the screen's left (it is at most 3:4).
  float ColumnLeft() {
    return std::max(0.0f, (Width() / Scale() - Height() / Scale() * 0.75f) / 2.0f);
  }

  /// An interface object's rectangle in screen pixels, y up.
  Rect ScreenRect(const std::string& name) {
    platform::GameObject* object = Engine().Find(name);
    EXPECT_NE(object, nullptr) << name;
    auto* rect = object ? dynamic_cast<platform::RectTransform*>(&object->transform()) : nullptr;
    if (!rect) return {};
    const auto corners = rect->GetWorldCorners();
    return Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
  }

  /// The name of the topmost interface object with a press handler at a screen point.
  std::string PressedAt(Vector2 point) {
    auto* events = platform::EventSystem::Current();
    if (!events) return "no event system";
    for (const platform::RaycastResult& hit : events->RaycastAll(point))
      if (platform::GameObject* o = hit.gameObject.Get()) return o->Name();
    return "";
  }

  platform::ScopedLogCapture log;
  platform::App app;
};

/// A window of the screen's shape at pixel ratio 2, as the window shell fits it: the frame is
/// the screen's size.
platform::FrameFit WindowOf(ShapedScreen& s) {
  const int w = static_cast<int>(s.Width()), h = static_cast<int>(s.Height());
  return platform::FrameFit::Of(w / 2, h / 2, w, h, 4096, 4096);
}

/// A frame point (pixels, y up) as the whole window unit a mouse would report there.
Vector2 WindowUnitOver(const platform::FrameFit& fit, Vector2 framePoint) {
  const float x = framePoint.x * float(fit.windowWidth) / float(fit.frameWidth);
  const float y =
      (float(fit.frameHeight) - framePoint.y) * float(fit.windowHeight) / float(fit.frameHeight);
  return {std::floor(x), std::floor(y)};
}

Vector2 Centre(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(ScreenShape, TheGameScreensBarsHugTheEdgesAndTheBoardStaysCentred) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    ShapedScreen s(shape, "SCN_MainGame");
    const float scale = s.Scale();
    // The top bar's home button: 12 units below the top edge, 27 in from the column's left.
    const Rect home = s.ScreenRect("Button home");
    EXPECT_NEAR((s.Height() - home.YMax()) / scale, 12, 0.5f);
    EXPECT_NEAR(home.XMin() / scale, s.ColumnLeft() + 27, 0.5f);
    // The coins: 24 in from the column's right and the top.
    const Rect coins = s.ScreenRect("Coin Counter");
    EXPECT_NEAR((s.Height() - coins.YMax()) / scale, 24, 0.5f);
    EXPECT_NEAR((s.Width() - coins.XMax()) / scale, s.ColumnLeft() + 24, 0.5f);
    // The button bar: 162 units above the bottom edge.
    EXPECT_NEAR(s.ScreenRect("Button hint").YMin() / scale, 162, 0.5f);

    // The board, a world sprite, in the middle at its reference size (1000 units across).
    platform::Camera* camera = platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* board = s.Engine().Find("Board")->GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(board, nullptr);
    const platform::Bounds bounds = board->WorldBounds();
    const Vector3 low = camera->WorldToScreenPoint(bounds.Min());
    const Vector3 high = camera->WorldToScreenPoint(bounds.Max());
    EXPECT_NEAR((low.x + high.x) / 2, s.Width() / 2, 1.0f);
    EXPECT_NEAR((low.y + high.y) / 2, s.Height() / 2 - 20 * scale, 1.0f);
    EXPECT_NEAR((high.x - low.x) / scale, 1000, 2.0f);
    EXPECT_NEAR((high.y - low.y) / scale, 1160, 2.0f);
    // The question sits over the board, not up at the top bar.
    EXPECT_NEAR(s.ScreenRect("Question").YMin(), high.y + 10 * scale, 1.0f);

    // The sky covers the whole view: nothing of the camera's clear colour shows at the edges.
    auto* sky = s.Engine().Find("Background")->GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(sky, nullptr);
    const platform::Bounds skyBounds = sky->WorldBounds();
    const Vector3 skyLow = camera->WorldToScreenPoint(skyBounds.Min());
    const Vector3 skyHigh = camera->WorldToScreenPoint(skyBounds.Max());
    EXPECT_LE(skyLow.x, 0.5f);
    EXPECT_LE(skyLow.y, 0.5f);
    EXPECT_GE(skyHigh.x, s.Width() - 0.5f);
    EXPECT_GE(skyHigh.y, s.Height() - 0.5f);
  }
}

TEST(ScreenShape, AWindowPointReachesTheButtonOrTheWorldPointDrawnThere) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    ShapedScreen s(shape, "SCN_MainGame");
    const platform::FrameFit fit = WindowOf(s);
    ASSERT_EQ(fit.frameWidth, static_cast<int>(s.Width()));
    ASSERT_EQ(fit.frameHeight, static_cast<int>(s.Height()));
    for (const char* button : {"Button home", "Button settings", "Button hint", "Button eraser"}) {
      SCOPED_TRACE(button);
      const Vector2 window = WindowUnitOver(fit, Centre(s.ScreenRect(button)));
      EXPECT_EQ(s.PressedAt(fit.FramePointOfWindow(window.x, window.y)), button);
    }
    // Points of the board: through the camera to the world point drawn there.
    platform::Camera* camera = platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (const Vector2 world : {Vector2{0, -0.2f}, Vector2{-4, 4}, Vector2{3.5f, -5}}) {
      const Vector3 drawn = camera->WorldToScreenPoint({world.x, world.y, 0});
      const Vector2 window = WindowUnitOver(fit, {drawn.x, drawn.y});
      const Vector2 frame = fit.FramePointOfWindow(window.x, window.y);
      const Vector3 reached = camera->ScreenToWorldPoint({frame.x, frame.y, 10});
      // Within a window unit (two frame pixels) of the point.
      const float unitInWorld = 2.0f / (100.0f * s.Scale());
      EXPECT_NEAR(reached.x, world.x, unitInWorld) << world.x << ", " << world.y;
      EXPECT_NEAR(reached.y, world.y, unitInWorld) << world.x << ", " << world.y;
      EXPECT_EQ(s.PressedAt(frame), "") << "an interface element covers the board";
    }
  }
}

TEST(ScreenShape, TheMenusBackdropCoversTheScreenAndItsButtonsAreWhereTheyAreDrawn) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    ShapedScreen s(shape, "SCN_MainMenu");
    const Rect backdrop = s.ScreenRect("Background");
    EXPECT_LE(backdrop.XMin(), 0.5f);
    EXPECT_LE(backdrop.YMin(), 0.5f);
    EXPECT_GE(backdrop.XMax(), s.Width() - 0.5f);
    EXPECT_GE(backdrop.YMax(), s.Height() - 0.5f);
    // The picture keeps its shape while it covers.
    EXPECT_NEAR(backdrop.width / backdrop.height, 1080.0f / 1920.0f, 0.01f);
    const float scale = s.Scale();
    // The bottom bar keeps above the banner's band (tests/app/banner_clear_test.cpp).
    EXPECT_NEAR(s.ScreenRect("Button play").YMin() / scale, 177, 0.5f);
    EXPECT_NEAR((s.Height() - s.ScreenRect("Button settings").YMax()) / scale, 12, 0.5f);

    // The wheel opens by itself on a fresh profile; its buttons come after its entrance, over
    // everything else.
    s.Step(90);
    const platform::FrameFit fit = WindowOf(s);
    auto pressesItself = [&](const char* button) {
      SCOPED_TRACE(button);
      const Vector2 window = WindowUnitOver(fit, Centre(s.ScreenRect(button)));
      EXPECT_EQ(s.PressedAt(fit.FramePointOfWindow(window.x, window.y)), button);
    };
    pressesItself("Spin");
    auto* wheel = s.Engine().FindObjectOfType<SCR_SpinnerWheel>();
    ASSERT_NE(wheel, nullptr);
    wheel->HideSpinner();
    s.Step(30);
    for (const char* button : {"Button play", "Button settings", "Button extra spin"})
      pressesItself(button);
  }
}

TEST(ScreenShape, TheBarsStayInsideTheSafeAreaAndTheBoardDoesNotMove) {
  const Shape phone{"9:19.5 with a notch", 540, 1170};
  ShapedScreen s(phone, "SCN_MainGame");
  const Rect homeBefore = s.ScreenRect("Button home");
  const Rect hintBefore = s.ScreenRect("Button hint");
  const Rect questionBefore = s.ScreenRect("Question");
  s.Engine().ScreenData().safeInsets = {10, 6, 60, 40};
  s.Step(1);
  const Rect home = s.ScreenRect("Button home");
  EXPECT_NEAR(home.YMax(), homeBefore.YMax() - 60, 0.5f);
  EXPECT_NEAR(home.XMin(), homeBefore.XMin() + 10, 0.5f);
  EXPECT_NEAR(s.ScreenRect("Coin Counter").XMax(), s.Width() - 6 - 24 * s.Scale(), 0.5f);
  EXPECT_NEAR(s.ScreenRect("Button hint").YMin(), hintBefore.YMin() + 40, 0.5f);
  // What belongs to the board is placed from the screen's centre, as the board is.
  EXPECT_NEAR(s.ScreenRect("Question").YMin(), questionBefore.YMin(), 0.01f);
}

}  // namespace
