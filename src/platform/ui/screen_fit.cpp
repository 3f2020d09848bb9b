/*
 * Sizes and places rectangles against their parent: a column cut from the screen's safe area, and
 * a box of fixed shape that fits or covers the parent. Each Apply works out a box measured from
 * the parent's lower-left corner and hands it to PlaceCentred, which overwrites anchors, pivot,
 * size and position. UpdateAll runs them from the outermost object inwards, since an Apply reads
 * the parent's size as it is at that moment.
 */
#include "platform/ui/screen_fit.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/type_cast.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

// Centred in the parent, at a size: the anchors meet at the centre, so the size is the rectangle's.
void PlaceCentred(RectTransform& rect, Vector2 parentSize, Rect box) {
  // The anchors span the whole parent, so SizeDelta has to be the difference in size: a box 300
  // wide in a parent 400 wide stores -100.
  rect.AnchorMin({0, 0});
  rect.AnchorMax({1, 1});
  rect.Pivot({0.5f, 0.5f});
  rect.SizeDelta({box.width - parentSize.x, box.height - parentSize.y});
  // With these anchors and this pivot the reference point is the parent's centre, so the position
  // is the distance between the two centres. A box from 0 to 300 in a parent 400 wide gets 150 -
  // 200 = -50.
  rect.AnchoredPosition({box.x + box.width * 0.5f - parentSize.x * 0.5f,
                         box.y + box.height * 0.5f - parentSize.y * 0.5f});
}

Vector2 ParentSize(const RectTransform& rect) {
  if (auto* parent = TypeCast<RectTransform>(rect.Parent())) return parent->GetRect().Size();
  return {};
}

}  // namespace

Rect SafeArea::ColumnIn(Vector2 parentSize, float screenWidth, float screenHeight,
                        Rect safe) const {
  // Screen pixels in the parent's units; the parent covers the screen.
  const float sx = screenWidth > 0 ? parentSize.x / screenWidth : 1.0f;
  // A screen size of 0 falls back to a scale of 1 to avoid dividing by zero.
  const float sy = screenHeight > 0 ? parentSize.y / screenHeight : 1.0f;
  Rect column{safe.x * sx, safe.y * sy, safe.width * sx, safe.height * sy};
  // Keeps the height and takes half the excess from each side. At 1600 by 900 with a limit of 0.75
  // the width becomes 675, and x moves by half of the 925 cut.
  if (maxAspect > 0 && column.width > column.height * maxAspect) {
    const float cut = column.width - column.height * maxAspect;
    column.x += cut * 0.5f;
    column.width -= cut;
  }
  // Keeps the width and trims top and bottom equally: 300 by 800 with a limit of 0.5 becomes 300
  // by 600, raised by 100.
  if (minAspect > 0 && column.width < column.height * minAspect) {
    const float cut = column.height - column.width / minAspect;
    column.y += cut * 0.5f;
    column.height -= cut;
  }
  return column;
}

void SafeArea::Apply() {
  auto* rect = TypeCast<RectTransform>(&transform());
  if (!rect) return;
  const Vector2 parent = ParentSize(*rect);
  const Rect column = ColumnIn(parent, static_cast<float>(Screen::Width()),
                               static_cast<float>(Screen::Height()), Screen::SafeArea());
  PlaceCentred(*rect, parent, column);
}

void SafeArea::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("minAspect", minAspect);
  v.Field("maxAspect", maxAspect);
}

Vector2 AspectRatioFitter::SizeFor(Vector2 parentSize) const {
  // Also protects the divisions below, where the ratio and the parent's height are divisors.
  if (aspectMode == AspectMode::None || aspectRatio <= 0 || parentSize.y <= 0) return parentSize;
  const bool parentWider = parentSize.x / parentSize.y > aspectRatio;
  // Covering follows the parent's longer side against the shape, fitting the shorter one.
  const bool byWidth = (aspectMode == AspectMode::EnvelopeParent) == parentWider;
  // For a 400 by 300 parent and a ratio of 1, covering takes the width and gives 400 by 400;
  // fitting takes the height and gives 300 by 300.
  if (byWidth) return {parentSize.x, parentSize.x / aspectRatio};
  return {parentSize.y * aspectRatio, parentSize.y};
}

void AspectRatioFitter::Apply() {
  // Leaves the rectangle as it was laid out; going on would stretch it to the parent's size.
  if (aspectMode == AspectMode::None) return;
  auto* rect = TypeCast<RectTransform>(&transform());
  if (!rect) return;
  const Vector2 parent = ParentSize(*rect);
  const Vector2 size = SizeFor(parent);
  PlaceCentred(*rect, parent,
               {(parent.x - size.x) * 0.5f, (parent.y - size.y) * 0.5f, size.x, size.y});
}

void AspectRatioFitter::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("aspectMode", aspectMode);
  v.Field("aspectRatio", aspectRatio);
}

namespace ScreenFit {

void UpdateAll() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  // Outermost first: a column inside a column sees its parent already placed.
  std::vector<std::pair<int, Behaviour*>> fits;
  auto depthOf = [](const Behaviour& b) {
    int depth = 0;
    for (GameObject* p = b.gameObject().Parent(); p; p = p->Parent())
      ++depth;
    return depth;
  };
  // Safe areas are added before fitters and the sort is stable, so at equal depth they are applied
  // first. On an object with both, the fitter's placement stands unless its mode is None.
  for (SafeArea* s : engine->FindObjectsOfType<SafeArea>())
    if (s->IsActiveAndEnabled()) fits.emplace_back(depthOf(*s), s);
  for (AspectRatioFitter* f : engine->FindObjectsOfType<AspectRatioFitter>())
    if (f->IsActiveAndEnabled()) fits.emplace_back(depthOf(*f), f);
  if (fits.empty()) return;
  std::stable_sort(fits.begin(), fits.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, fit] : fits) {
    if (auto* s = dynamic_cast<SafeArea*>(fit))
      s->Apply();
    else if (auto* f = dynamic_cast<AspectRatioFitter*>(fit))
      f->Apply();
  }
}

}  // namespace ScreenFit

}  // namespace platform
