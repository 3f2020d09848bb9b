// The frame's fit in a window: its size follows the window's pixels up to the cap, keeps its
// shape, and a press at a point of the picture lands on the same point of the frame at every
// window size and pixel ratio.

#include "platform/render/frame_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using platform::FrameFit;
using platform::Vector2;

constexpr int kShapeWidth = 540, kShapeHeight = 960;
constexpr int kMaxWidth = 1080, kMaxHeight = 1920;

struct WindowCase {
  const char* name;
  int windowWidth, windowHeight;  // in the window's units
  int outputWidth, outputHeight;  // its pixels
  int shownX, shownY, shownWidth, shownHeight;
  int frameWidth, frameHeight;
};

const WindowCase kWindows[] = {
    {"default window", 540, 960, 540, 960, 0, 0, 540, 960, 540, 960},
    {"larger window", 720, 1280, 720, 1280, 0, 0, 720, 1280, 720, 1280},
    {"the cap exactly", 1080, 1920, 1080, 1920, 0, 0, 1080, 1920, 1080, 1920},
    {"wide desktop: bars left and right", 1600, 900, 1600, 900, 547, 0, 506, 900, 506, 900},
    {"browser test page: bars above and below", 400, 780, 400, 780, 0, 34, 400, 711, 400, 711},
    {"phone at pixel ratio 2", 360, 640, 720, 1280, 0, 0, 720, 1280, 720, 1280},
    {"phone at pixel ratio 3, past the cap", 390, 844, 1170, 2532, 0, 226, 1170, 2080, 1080, 1920},
    {"huge landscape window, past the cap", 3000, 2000, 3000, 2000, 937, 0, 1125, 2000, 1080, 1920},
    {"odd size at ratio 1.5", 541, 961, 811, 1441, 0, 0, 811, 1441, 811, 1441},
    {"tiny window", 10, 10, 10, 10, 2, 0, 6, 10, 6, 10},
};

// Points of the picture as shares of the frame from its top left: the middle, and buttons
// near the corners (coins, settings, the next-level button).
const Vector2 kPressPoints[] = {{0.5f, 0.5f}, {0.08f, 0.04f}, {0.92f, 0.04f}, {0.5f, 0.93f}};

FrameFit FitOf(const WindowCase& c) {
  return FrameFit::Of(kShapeWidth, kShapeHeight, c.windowWidth, c.windowHeight, c.outputWidth,
                      c.outputHeight, kMaxWidth, kMaxHeight);
}

TEST(FrameFitTest, TheFrameFollowsTheWindowsPixelsKeepsItsShapeAndStopsAtTheCap) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    const FrameFit fit = FitOf(c);
    EXPECT_EQ(fit.shownX, c.shownX);
    EXPECT_EQ(fit.shownY, c.shownY);
    EXPECT_EQ(fit.shownWidth, c.shownWidth);
    EXPECT_EQ(fit.shownHeight, c.shownHeight);
    EXPECT_EQ(fit.frameWidth, c.frameWidth);
    EXPECT_EQ(fit.frameHeight, c.frameHeight);
    // Centred: the bars on either side differ by a pixel at most.
    EXPECT_LE(std::abs(fit.outputWidth - fit.shownX - fit.shownWidth - fit.shownX), 1);
    EXPECT_LE(std::abs(fit.outputHeight - fit.shownY - fit.shownHeight - fit.shownY), 1);
    // The shape is kept to within a pixel's rounding.
    EXPECT_NEAR(fit.frameWidth, fit.frameHeight * kShapeWidth / double(kShapeHeight), 1.0);
  }
}

TEST(FrameFitTest, APressAtAPointOfThePictureLandsOnThatPointOfTheFrame) {
  for (const WindowCase& c : kWindows) {
    const FrameFit fit = FitOf(c);
    // One window unit in frame pixels: what a whole-unit mouse position can be off by.
    const float unit = std::max(1.0f, float(c.outputWidth) / float(c.windowWidth) *
                                          float(fit.frameWidth) / float(fit.shownWidth));
    for (const Vector2& share : kPressPoints) {
      SCOPED_TRACE(std::string(c.name) + " at (" + std::to_string(share.x) + ", " +
                   std::to_string(share.y) + ")");
      // Where the point is on the screen, in the window's pixels and in its units.
      const float outX = float(fit.shownX) + share.x * float(fit.shownWidth);
      const float outY = float(fit.shownY) + share.y * float(fit.shownHeight);
      const float windowX = outX * float(c.windowWidth) / float(c.outputWidth);
      const float windowY = outY * float(c.windowHeight) / float(c.outputHeight);
      // The frame's pixel there, y up.
      const Vector2 expected{share.x * float(fit.frameWidth),
                             (1.0f - share.y) * float(fit.frameHeight)};

      const Vector2 touch =
          fit.FramePointOfShare(outX / float(c.outputWidth), outY / float(c.outputHeight));
      EXPECT_NEAR(touch.x, expected.x, 1.01f);
      EXPECT_NEAR(touch.y, expected.y, 1.01f);

      const Vector2 mouse = fit.FramePointOfWindow(std::floor(windowX), std::floor(windowY));
      EXPECT_NEAR(mouse.x, expected.x, unit + 0.01f);
      EXPECT_NEAR(mouse.y, expected.y, unit + 0.01f);
    }
  }
}

TEST(FrameFitTest, TheBarsMapOutsideTheFrame) {
  // A press on a bar must not reach a button at the frame's edge.
  const FrameFit wide = FrameFit::Of(540, 960, 1600, 900, 1600, 900, kMaxWidth, kMaxHeight);
  EXPECT_LT(wide.FramePointOfWindow(100, 450).x, 0.0f);
  EXPECT_GT(wide.FramePointOfWindow(1500, 450).x, float(wide.frameWidth));
  const FrameFit tall = FrameFit::Of(540, 960, 400, 780, 400, 780, kMaxWidth, kMaxHeight);
  EXPECT_GT(tall.FramePointOfShare(0.5f, 0.01f).y, float(tall.frameHeight));
  EXPECT_LT(tall.FramePointOfShare(0.5f, 0.99f).y, 0.0f);
}

}  // namespace
