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

FrameFit FrameFit::Of(int shapeWidth, int shapeHeight, int windowWidth, int windowHeight,
                      int outputWidth, int outputHeight, int maxWidth, int maxHeight) {
  FrameFit fit;
  fit.windowWidth = AtLeastOne(windowWidth);
  fit.windowHeight = AtLeastOne(windowHeight);
  fit.outputWidth = AtLeastOne(outputWidth);
  fit.outputHeight = AtLeastOne(outputHeight);
  const double shapeW = AtLeastOne(shapeWidth), shapeH = AtLeastOne(shapeHeight);
  // The largest box of the frame's shape that the window's pixels hold, centred.
  const double scale = std::min(fit.outputWidth / shapeW, fit.outputHeight / shapeH);
  fit.shownWidth = std::min(fit.outputWidth, RoundedAtLeastOne(shapeW * scale));
  fit.shownHeight = std::min(fit.outputHeight, RoundedAtLeastOne(shapeH * scale));
  fit.shownX = (fit.outputWidth - fit.shownWidth) / 2;
  fit.shownY = (fit.outputHeight - fit.shownHeight) / 2;
  // Drawn at the shown pixels unless that passes the cap; then at the cap, in the same shape.
  const double capScale = std::min({1.0, AtLeastOne(maxWidth) / double(fit.shownWidth),
                                    AtLeastOne(maxHeight) / double(fit.shownHeight)});
  fit.frameWidth = capScale < 1.0 ? RoundedAtLeastOne(fit.shownWidth * capScale) : fit.shownWidth;
  fit.frameHeight =
      capScale < 1.0 ? RoundedAtLeastOne(fit.shownHeight * capScale) : fit.shownHeight;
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
