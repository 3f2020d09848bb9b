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

class CanvasScaler : public Behaviour {
 public:
  /// How the scale factor is chosen.
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// The screen size layouts are authored for.
  Vector2 referenceResolution{1080, 1920};
  /// 0 fits the width, 1 the height; between them a blend in log space.
  float matchWidthOrHeight = 0.5f;
  /// The factor of ConstantPixelSize.
  float scaleFactor = 1.0f;

  /// Pixels per canvas unit for a screen of this size.
  float ScaleFactorFor(float screenWidth, float screenHeight) const;

  void Visit(FieldVisitor& v) override;
};

}  // namespace platform
