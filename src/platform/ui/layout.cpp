/*
 * Measures the children of list and grid groups and writes positions and sizes into their
 * rectangles. UpdateAll gathers the enabled groups, sorts them by depth, and for each one first
 * lets an enabled ContentSizeFitter resize the group from PreferredSize, then calls Arrange. The
 * fitting has to come first because Arrange may read the group's own width, for stretched children
 * or for the column count. Child lists, sizes and columns are worked out afresh on each call, so
 * no cached state can go stale between passes.
 */
#include "platform/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"

namespace platform {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  for (GameObject* child : gameObject().Children())
    if (child->IsAlive() && child->ActiveInHierarchy())
      if (auto* r = dynamic_cast<RectTransform*>(&child->transform())) out.push_back(r);
  return out;
}

void LayoutGroup::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("padding", padding);
}

namespace {
// Puts a child's upper-left corner at (x, -y) from the parent's upper-left corner.
void Place(RectTransform& child, float x, float y, float w, float h) {
  // Both anchors meet in one corner, so the parent's size adds nothing and SizeDelta is the
  // child's full size.
  child.AnchorMin({0, 1});
  child.AnchorMax({0, 1});
  child.SizeDelta({w, h});
  Vector2 pivot = child.Pivot();
  // The position is that of the pivot, with y pointing up. A 100 by 40 child with a centred pivot,
  // placed at x 10 and y 20, gets (60, -40).
  child.AnchoredPosition({x + pivot.x * w, -(y + (1 - pivot.y) * h)});
}
}  // namespace

Vector2 VerticalLayoutGroup::PreferredSize() const {
  float width = 0, height = 0;
  auto children = LaidOutChildren();
  for (RectTransform* c : children) {
    Vector2 s = c->Size();
    width = std::max(width, s.x);
    height += s.y;
  }
  // Three children have two gaps. The check for an empty list is needed because size() is unsigned
  // and subtracting 1 from 0 would wrap to a huge count.
  if (!children.empty()) height += spacing * static_cast<float>(children.size() - 1);
  return {padding.left + padding.right + width, padding.top + padding.bottom + height};
}

void VerticalLayoutGroup::Arrange() {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (!rect) return;
  const float available = rect->Size().x - padding.left - padding.right;
  float y = padding.top;
  for (RectTransform* c : LaidOutChildren()) {
    Vector2 s = c->Size();
    float w = childControlWidth ? available : s.x;
    Place(*c, padding.left, y, w, s.y);
    y += s.y + spacing;
  }
}

void VerticalLayoutGroup::Visit(FieldVisitor& v) {
  LayoutGroup::Visit(v);
  v.Field("spacing", spacing);
  v.Field("childControlWidth", childControlWidth);
}

int GridLayoutGroup::Columns() const {
  if (constraintCount > 0) return constraintCount;
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  // The result is at least 1 on each path, which PreferredSize and Arrange rely on because they
  // divide by it.
  if (!rect || cellSize.x + spacing.x <= 0) return 1;
  const float available = rect->Size().x - padding.left - padding.right;
  // One gap is added to the width since the last column needs none after it. With 320 available,
  // cells of 100 and gaps of 10, 330 / 110 gives 3 columns, where 320 / 110 would give 2.
  int n = static_cast<int>(std::floor((available + spacing.x) / (cellSize.x + spacing.x)));
  return std::max(1, n);
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(LaidOutChildren().size());
  const int cols = Columns();
  const int usedCols = std::min(n, cols);
  // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows. No children give 0 rows, for which
  // span returns 0 instead of a negative gap.
  const int rows = (n + cols - 1) / cols;
  auto span = [](int count, float cell, float gap) {
    return count > 0 ? count * cell + (count - 1) * gap : 0.0f;
  };
  return {padding.left + padding.right + span(usedCols, cellSize.x, spacing.x),
          padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange() {
  const int cols = Columns();
  int i = 0;
  for (RectTransform* c : LaidOutChildren()) {
    // Counting from 0, child 7 in 3 columns lands in row 2, column 1.
    const int row = i / cols, col = i % cols;
    Place(*c, padding.left + col * (cellSize.x + spacing.x),
          padding.top + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    ++i;
  }
}

void GridLayoutGroup::Visit(FieldVisitor& v) {
  LayoutGroup::Visit(v);
  v.Field("cellSize", cellSize);
  v.Field("spacing", spacing);
  v.Field("constraintCount", constraintCount);
}

void ContentSizeFitter::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("horizontalFit", horizontalFit);
  v.Field("verticalFit", verticalFit);
}

namespace Layout {

void UpdateAll() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  std::vector<std::pair<int, LayoutGroup*>> groups;
  for (LayoutGroup* g : engine->FindObjectsOfType<LayoutGroup>()) {
    if (!g->IsActiveAndEnabled()) continue;
    int depth = 0;
    for (GameObject* p = g->gameObject().Parent(); p; p = p->Parent())
      ++depth;
    groups.emplace_back(depth, g);
  }
  // Innermost first, so a group sees its children's fitted sizes.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [depth, group] : groups) {
    auto* rect = dynamic_cast<RectTransform*>(&group->transform());
    if (!rect) continue;
    if (auto* fitter = group->GetComponent<ContentSizeFitter>();
        fitter && fitter->IsActiveAndEnabled()) {
      // Measured once before either axis changes, so a grid's width and height are based on the
      // same column count.
      Vector2 preferred = group->PreferredSize();
      if (fitter->horizontalFit == FitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(0, preferred.x);
      if (fitter->verticalFit == FitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(1, preferred.y);
    }
    group->Arrange();
  }
}

}  // namespace Layout

}  // namespace platform
