#pragma once
// Where the frame sits in a window and at what size it is drawn: the frame takes the window's
// shape, whatever it is (the game's layouts adapt to it), fills the window's pixels and is drawn
// at those pixels up to a cap on their number, so a large or dense screen gets a sharp picture
// instead of a stretched one, and no screen shows bars.

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace platform {

struct FrameFit {
  int windowWidth = 1, windowHeight = 1;  // the window in its own units, which events use
  int outputWidth = 1, outputHeight = 1;  // the window's pixels (drawable, canvas backing store)
  // The frame's place in the window's pixels, y down: the whole window.
  int shownX = 0, shownY = 0, shownWidth = 1, shownHeight = 1;
  int frameWidth = 1, frameHeight = 1;  // the frame drawn; scaled to the shown box when it differs
  ScreenInsets safeInsets;              // the safe area's insets, in frame pixels

  /// The fit for a window of that size (its units) and pixels, drawn at most `maxWidth` ×
  /// `maxHeight` pixels in all (the window's shape kept), with the safe area's insets given in
  /// window units. Sizes below 1 count as 1.
  static FrameFit Of(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                     int maxWidth, int maxHeight, ScreenInsets windowInsets = {});

  /// A mouse position (whole window units, y down) as a frame pixel, y up: the centre of the
  /// window unit, mapped into the frame.
  Vector2 FramePointOfWindow(float x, float y) const;
  /// A touch position (shares of the window, y down) as a frame position, y up.
  Vector2 FramePointOfShare(float x, float y) const;

  bool operator==(const FrameFit&) const = default;
};

}  // namespace platform
