#pragma once
// Rectangles that follow the screen's shape. Layouts are drawn for one portrait screen; a real
// one is taller, wider, notched or turned on its side. `SafeArea` gives the controls a portrait
// column inside the safe area (children anchored to its edges follow the screen's edges), and
// `AspectRatioFitter` keeps a picture's shape while it covers or fits its parent (a backdrop
// that reaches every edge). Both are applied for every canvas before its layouts, in the event
// system's BeforeFrame and before drawing (`Canvas::ForceUpdateCanvases`).

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

/// Stretches its rectangle over the screen's safe area (`Screen::SafeArea`), then narrows it to
/// a portrait column: wider than `maxAspect` (width / height) it gives up width, narrower than
/// `minAspect` it gives up height, centred either way. Its parent must cover the screen (a root
/// screen canvas's rectangle).
class SafeArea : public Behaviour {
 public:
  /// The narrowest column (width / height); 0 lets it be as narrow as the screen.
  float minAspect = 9.0f / 21.0f;
  /// The widest column; 0 lets it be as wide as the screen.
  float maxAspect = 3.0f / 4.0f;

  /// The column in its parent's units for a parent of `parentSize` on a screen of
  /// `screenWidth` × `screenHeight` pixels whose safe area is `safe` (pixels, y up): x and y
  /// are from the parent's lower-left corner.
  Rect ColumnIn(Vector2 parentSize, float screenWidth, float screenHeight, Rect safe) const;
  /// Places the rectangle for the screen as it is now.
  void Apply();
  void Visit(FieldVisitor& v) override;
};

/// How an AspectRatioFitter sizes its rectangle.
enum class AspectMode {
  None = 0,
  FitInParent = 1,     ///< the largest box of the shape inside the parent
  EnvelopeParent = 2,  ///< the smallest box of the shape that covers the parent
};

/// Keeps its rectangle at `aspectRatio` (width / height), centred on its parent, fitted inside
/// it or covering it.
class AspectRatioFitter : public Behaviour {
 public:
  AspectMode aspectMode = AspectMode::EnvelopeParent;
  float aspectRatio = 9.0f / 16.0f;

  /// The size for a parent of `parentSize`.
  Vector2 SizeFor(Vector2 parentSize) const;
  /// Places the rectangle for its parent as it is now.
  void Apply();
  void Visit(FieldVisitor& v) override;
};

namespace ScreenFit {
/// Applies every active SafeArea and AspectRatioFitter, outermost first.
void UpdateAll();
}  // namespace ScreenFit

}  // namespace platform
