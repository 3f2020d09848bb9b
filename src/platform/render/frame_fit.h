#pragma once
// Where the frame sits in a window and at what size it is drawn: the frame keeps its shape,
// fills the window's pixels on one side (bars on the other) and is drawn at those pixels, up to
// a cap, so a large or dense screen gets a sharp picture instead of a stretched one.

#include "platform/engine/math.h"

namespace platform {

struct FrameFit {
  int windowWidth = 1, windowHeight = 1;  // the window in its own units, which events use
  int outputWidth = 1, outputHeight = 1;  // the window's pixels (drawable, canvas backing store)
  // The frame's place in the window's pixels, y down.
  int shownX = 0, shownY = 0, shownWidth = 1, shownHeight = 1;
  int frameWidth = 1, frameHeight = 1;  // the frame drawn; scaled to the shown box when it differs

  /// The fit of a frame shaped `shapeWidth` × `shapeHeight` in a window of that size (its
  /// units) and pixels, drawn at most `maxWidth` × `maxHeight`. Sizes below 1 count as 1.
  static FrameFit Of(int shapeWidth, int shapeHeight, int windowWidth, int windowHeight,
                     int outputWidth, int outputHeight, int maxWidth, int maxHeight);

  /// A mouse position (whole window units, y down) as a frame pixel, y up: the centre of the
  /// window unit, mapped into the frame.
  Vector2 FramePointOfWindow(float x, float y) const;
  /// A touch position (shares of the window, y down) as a frame position, y up.
  Vector2 FramePointOfShare(float x, float y) const;

  bool operator==(const FrameFit&) const = default;
};

}  // namespace platform
