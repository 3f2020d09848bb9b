// The frame's fit in a window: it takes the window's shape (no bars at any shape), its size
// follows the window's pixels up to the cap on their number, the safe area's insets arrive in
// frame pixels, and a press at a point of the window lands on the same point of the frame at
// every window size, shape and pixel ratio.

#include "platform/render/frame_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using platform::FrameFit;
using platform::ScreenInsets;
using platform::Vector2;

constexpr int kMaxWidth = 1080, kMaxHeight = 1920;

struct WindowCase {
  const char* name;
  int windowWidth, windowHeight;  // in the window's units
  int outputWidth, outputHeight;  // its pixels
  int frameWidth, frameHeight;
};

const WindowCase kWindows[] = {
    {"default window, 9:16", 540, 960, 540, 960, 540, 960},
    {"the cap exactly", 1080, 1920, 1080, 1920, 1080, 1920},
    {"wide desktop, landscape", 1600, 900, 1600, 900, 1600, 900},
    {"browser test page", 400, 780, 400, 780, 400, 780},
    {"phone at pixel ratio 2", 360, 640, 720, 1280, 720, 1280},
    {"9:19.5 phone at pixel ratio 3, past the cap", 390, 844, 1170, 2532, 979, 2118},
    {"3:4 tablet at pixel ratio 2, past the cap", 768, 1024, 1536, 2048, 1247, 1663},
    {"huge landscape window, past the cap", 3000, 2000, 3000, 2000, 1764, 1176},
    {"odd size at ratio 1.5", 541, 961, 811, 1441, 811, 1441},
    {"tiny window", 10, 10, 10, 10, 10, 10},
};

// Points of the window as shares from its top left: the middle, and buttons near the corners
// (coins, settings, the next-level button).
const Vector2 kPressPoints[] = {{0.5f, 0.5f}, {0.08f, 0.04f}, {0.92f, 0.04f}, {0.5f, 0.93f}};

FrameFit FitOf(const WindowCase& c, ScreenInsets insets = {}) {
  return FrameFit::Of(c.windowWidth, c.windowHeight, c.outputWidth, c.outputHeight, kMaxWidth,
                      kMaxHeight, insets);
}

TEST(FrameFitTest, TheFrameFillsTheWindowInItsShapeUpToTheCapsNumberOfPixels) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.name);
    const FrameFit fit = FitOf(c);
    // No bars: the frame is shown over every pixel of the window.
    EXPECT_EQ(fit.shownX, 0);
    EXPECT_EQ(fit.shownY, 0);
    EXPECT_EQ(fit.shownWidth, c.outputWidth);
    EXPECT_EQ(fit.shownHeight, c.outputHeight);
    EXPECT_EQ(fit.frameWidth, c.frameWidth);
    EXPECT_EQ(fit.frameHeight, c.frameHeight);
    EXPECT_LE(double(fit.frameWidth) * fit.frameHeight, double(kMaxWidth) * kMaxHeight * 1.002);
    // The window's shape is kept to within a pixel's rounding.
    EXPECT_NEAR(fit.frameWidth, fit.frameHeight * c.outputWidth / double(c.outputHeight), 1.0);
  }
}

TEST(FrameFitTest, APressAtAPointOfTheWindowLandsOnThatPointOfTheFrame) {
  for (const WindowCase& c : kWindows) {
    const FrameFit fit = FitOf(c);
    // One window unit in frame pixels: what a whole-unit mouse position can be off by.
    const float unit = std::max(1.0f, float(c.outputWidth) / float(c.windowWidth) *
                                          float(fit.frameWidth) / float(fit.shownWidth));
    for (const Vector2& share : kPressPoints) {
      SCOPED_TRACE(std::string(c.name) + " at (" + std::to_string(share.x) + ", " +
                   std::to_string(share.y) + ")");
      const float windowX = share.x * float(c.windowWidth);
      const float windowY = share.y * float(c.windowHeight);
      // The frame's pixel there, y up.
      const Vector2 expected{share.x * float(fit.frameWidth),
                             (1.0f - share.y) * float(fit.frameHeight)};

      const Vector2 touch = fit.FramePointOfShare(share.x, share.y);
      EXPECT_NEAR(touch.x, expected.x, 1.01f);
      EXPECT_NEAR(touch.y, expected.y, 1.01f);

      const Vector2 mouse = fit.FramePointOfWindow(std::floor(windowX), std::floor(windowY));
      EXPECT_NEAR(mouse.x, expected.x, unit + 0.01f);
      EXPECT_NEAR(mouse.y, expected.y, unit + 0.01f);
    }
  }
}

TEST(FrameFitTest, TheSafeAreasInsetsArriveInFramePixels) {
  // A notched phone's page: 47 CSS pixels at the top, 34 at the bottom, at ratio 3, past the
  // cap (so frame pixels are fewer than the window's).
  const WindowCase phone{"phone", 390, 844, 1170, 2532, 979, 2118};
  const FrameFit fit = FitOf(phone, {0, 0, 47, 34});
  const float perUnit = 979.0f / 390.0f;
  EXPECT_NEAR(fit.safeInsets.top, 47 * perUnit, 0.5f);
  EXPECT_NEAR(fit.safeInsets.bottom, 34 * perUnit, 0.5f);
  EXPECT_EQ(fit.safeInsets.left, 0.0f);
  // Landscape: the notch is at a side. A negative inset (a page's odd value) counts as none.
  const WindowCase turned{"turned", 844, 390, 2532, 1170, 2118, 979};
  const FrameFit side = FitOf(turned, {47, 47, -5, 21});
  EXPECT_NEAR(side.safeInsets.left, 47 * perUnit, 0.5f);
  EXPECT_NEAR(side.safeInsets.right, 47 * perUnit, 0.5f);
  EXPECT_EQ(side.safeInsets.top, 0.0f);
  EXPECT_NEAR(side.safeInsets.bottom, 21 * perUnit, 0.5f);
  // A window that changes only its insets is a different fit, so the shell passes them on.
  EXPECT_FALSE(FitOf(phone) == fit);
}

}  // namespace
