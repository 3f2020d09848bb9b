#pragma once
// Fits layouts authored for one screen size (portrait 1080 × 1920) to any window.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

/// How the scale factor is chosen.
enum class ScaleMode {
  ConstantPixelSize = 0,    ///< scaleFactor as given
  ScaleWithScreenSize = 1,  ///< the screen's size against referenceResolution
};

/// How ScaleWithScreenSize weighs the screen against the reference.
enum class ScreenMatchMode {
  MatchWidthOrHeight = 0,  ///< a blend of the two ratios (matchWidthOrHeight)
  Expand = 1,  ///< the smaller ratio: the reference fits whole, the canvas grows on one side
  Shrink = 2,  ///< the larger ratio: the canvas is the reference cut on one side
};

class CanvasScaler : public Behaviour {
 public:
  /// How the scale factor is chosen.
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// The screen size layouts are authored for.
  Vector2 referenceResolution{1080, 1920};
  /// How the two ratios (screen to reference, per axis) give the scale.
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// MatchWidthOrHeight: 0 fits the width, 1 the height; between them a blend in log space.
  float matchWidthOrHeight = 0.5f;
  /// The factor of ConstantPixelSize.
  float scaleFactor = 1.0f;

  /// Pixels per canvas unit for a screen of this size.
  float ScaleFactorFor(float screenWidth, float screenHeight) const;

  void Visit(FieldVisitor& v) override;
};

}  // namespace platform
