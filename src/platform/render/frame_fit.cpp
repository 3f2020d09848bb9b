#include "platform/render/frame_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
int AtLeastOne(int v) {
  return std::max(1, v);
}
int RoundedAtLeastOne(double v) {
  return std::max(1, static_cast<int>(std::lround(v)));
}
}  // namespace

FrameFit FrameFit::Of(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                      int maxWidth, int maxHeight, ScreenInsets windowInsets) {
  FrameFit fit;
  fit.windowWidth = AtLeastOne(windowWidth);
  fit.windowHeight = AtLeastOne(windowHeight);
  fit.outputWidth = AtLeastOne(outputWidth);
  fit.outputHeight = AtLeastOne(outputHeight);
  // The frame fills the window: the layouts follow its shape, so nothing is left for bars.
  fit.shownWidth = fit.outputWidth;
  fit.shownHeight = fit.outputHeight;
  // Drawn at the window's pixels unless there are more of them than the cap allows; then at
  // the cap's number of pixels, in the window's shape.
  const double pixels = double(fit.shownWidth) * fit.shownHeight;
  const double cap = double(AtLeastOne(maxWidth)) * AtLeastOne(maxHeight);
  const double capScale = pixels > cap ? std::sqrt(cap / pixels) : 1.0;
  fit.frameWidth = capScale < 1.0 ? RoundedAtLeastOne(fit.shownWidth * capScale) : fit.shownWidth;
  fit.frameHeight =
      capScale < 1.0 ? RoundedAtLeastOne(fit.shownHeight * capScale) : fit.shownHeight;
  // Window units -> window pixels -> frame pixels.
  const float toFrameX = static_cast<float>(fit.outputWidth) / static_cast<float>(fit.windowWidth) *
                         static_cast<float>(fit.frameWidth) / static_cast<float>(fit.shownWidth);
  const float toFrameY = static_cast<float>(fit.outputHeight) /
                         static_cast<float>(fit.windowHeight) *
                         static_cast<float>(fit.frameHeight) / static_cast<float>(fit.shownHeight);
  auto inset = [](float v, float scale) { return std::max(0.0f, v) * scale; };
  fit.safeInsets = {inset(windowInsets.left, toFrameX), inset(windowInsets.right, toFrameX),
                    inset(windowInsets.top, toFrameY), inset(windowInsets.bottom, toFrameY)};
  return fit;
}

Vector2 FrameFit::FramePointOfWindow(float x, float y) const {
  // The window unit's centre in the window's pixels, then in frame pixels (whose centres sit
  // at .5), given as the pixel's corner like every other frame position.
  const float toOutputX = static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
  const float toOutputY = static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
  const float toFrameX = static_cast<float>(frameWidth) / static_cast<float>(shownWidth);
  const float toFrameY = static_cast<float>(frameHeight) / static_cast<float>(shownHeight);
  const float frameX = ((x + 0.5f) * toOutputX - static_cast<float>(shownX)) * toFrameX - 0.5f;
  const float frameDown = ((y + 0.5f) * toOutputY - static_cast<float>(shownY)) * toFrameY - 0.5f;
  return {frameX, static_cast<float>(frameHeight) - 1.0f - frameDown};
}

Vector2 FrameFit::FramePointOfShare(float x, float y) const {
  const float toFrameX = static_cast<float>(frameWidth) / static_cast<float>(shownWidth);
  const float toFrameY = static_cast<float>(frameHeight) / static_cast<float>(shownHeight);
  const float frameX =
      (x * static_cast<float>(outputWidth) - static_cast<float>(shownX)) * toFrameX;
  const float frameDown =
      (y * static_cast<float>(outputHeight) - static_cast<float>(shownY)) * toFrameY;
  return {frameX, static_cast<float>(frameHeight) - 1.0f - frameDown};
}

}  // namespace platform
