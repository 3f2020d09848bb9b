#pragma once
// Layout of children: a vertical list or a grid, with padding and spacing, and content
// sized to fit. Layout runs for every canvas before the behaviours' Update (in the event
// system's BeforeFrame) and again after LateUpdate, so objects created in a frame are in
// place by the end of it. Laid-out children are anchored to the group's upper-left corner.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

class RectTransform;

/// Space kept free inside a group's rectangle.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;

  void Visit(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
  }
};

/// Places the active children of its object.
class LayoutGroup : public Behaviour {
 public:
  /// Space kept free inside the rectangle.
  Padding padding;

  /// The size the children need, padding included.
  virtual Vector2 PreferredSize() const = 0;
  /// Places the children inside the rectangle.
  virtual void Arrange() = 0;
  void Visit(FieldVisitor& v) override;

 protected:
  /// The active children that have interface rectangles, in sibling order.
  std::vector<RectTransform*> LaidOutChildren() const;
};

/// Children top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  /// Space between two children.
  float spacing = 0;
  /// Whether children are stretched to the group's width (else they keep their width).
  bool childControlWidth = true;

  Vector2 PreferredSize() const override;
  void Arrange() override;
  void Visit(FieldVisitor& v) override;
};

/// Children in cells, row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
 public:
  /// The size of every cell.
  Vector2 cellSize{100, 100};
  /// Space between cells (x between columns, y between rows).
  Vector2 spacing;
  /// Columns per row; 0 fits as many as the width allows.
  int constraintCount = 0;

  /// The number of columns used for the current width.
  int Columns() const;
  Vector2 PreferredSize() const override;
  void Arrange() override;
  void Visit(FieldVisitor& v) override;
};

/// How a fitter sizes one axis.
enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

/// Sizes its object to what the layout group on the same object needs.
class ContentSizeFitter : public Behaviour {
 public:
  /// The width's mode.
  FitMode horizontalFit = FitMode::Unconstrained;
  /// The height's mode.
  FitMode verticalFit = FitMode::PreferredSize;

  void Visit(FieldVisitor& v) override;
};

namespace Layout {
/// Lays out every active group of the current engine, innermost first.
void UpdateAll();
}  // namespace Layout

}  // namespace platform
