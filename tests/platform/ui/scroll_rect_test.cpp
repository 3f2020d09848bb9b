/*
 * Drives a vertical ScrollRect with scripted pointer and wheel input and reads the result as the
 * content's anchored y. Each press, move and release steps a frame of the test world, so a drag is
 * seen by the view as a run of frames. The fixed geometry makes offsets predictable: 0 shows the
 * top of the content and 800 its bottom. The last two tests use the same content to check the
 * layout groups that size it and place its children.
 */
#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "platform/ui/layout.h"
#include "platform/ui/rect_mask.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

// A 200 × 200 view at (100, 100) with a 200 × 1000 content hanging from its top.
class ScrollRectTest : public rubout_test::UiTest {
 protected:
  // The content's anchors span the view's top edge, so a width delta of 0 means the view's full
  // 200, while the height delta is the whole height. With the pivot on the top edge too, a
  // positive y lifts the content and uncovers later parts, up to 1000 - 200 = 800.
  ScrollRectTest() {
    view = ImageBox("View", 100, 100, 200, 200).GetRectTransform();
    view->gameObject().AddComponent<RectMask2D>();
    content = &CreateUiObject(world.engine, "Content", view);
    content->AnchorMin({0, 1});
    content->AnchorMax({1, 1});
    content->Pivot({0.5f, 1});
    content->SizeDelta({0, 1000});
    content->AnchoredPosition({0, 0});
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
  }
  float ContentY() const { return content->AnchoredPosition().y; }
  // Leaves the pointer down so that a test can check the offset while the drag is still held; the
  // caller has to call Release. Five steps over 160 units move 32 a frame.
  void Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i)
      MoveTo(from + (to - from) * (float(i) / steps));
  }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionMapsToContentOffsetBothWays) {
  struct Case {
    float normalised, contentY;
  };
  // The offset is (1 - normalised) * 800, so 0.25 gives 600.
  const Case cases[] = {{1, 0}, {0, 800}, {0.5f, 400}, {0.25f, 600}};
  for (const Case& c : cases) {
    scroll->VerticalNormalizedPosition(c.normalised);
    EXPECT_NEAR(ContentY(), c.contentY, 1e-3f) << c.normalised;
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalised, 1e-5f);
  }
  // Moved directly, not through the scroll view: the position is worked out from the content, 1 -
  // 200 / 800.
  content->AnchoredPosition({0, 200});
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-5f);
  // Content no taller than the view: 0 while its bottom is inside the view, 1 once its
  // bottom is pushed below the view's.
  content->SizeDelta({0, 150});
  // The bottom is now at y = 300 - 150 = 150, above the view's bottom at 100; the -60 below takes
  // it to 90.
  content->AnchoredPosition({0, 0});
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0);
  content->AnchoredPosition({0, -60});
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEnds) {
  scroll->movementType = MovementType::Clamped;
  // Without inertia a release adds no glide, so the next drag starts from a known offset.
  scroll->inertia = false;
  Drag({200, 200}, {200, 100}, 5);  // dragging down at the top would show empty space
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  Release();
  Drag({200, 120}, {200, 280}, 5);  // up by 160
  EXPECT_NEAR(ContentY(), 160, 1e-3f);
  Release();
  // From the bottom end, another 160 up would reach 960 if it were not clamped.
  scroll->VerticalNormalizedPosition(0);
  Drag({200, 120}, {200, 280}, 5);
  EXPECT_NEAR(ContentY(), 800, 1e-3f);
  Release();
}

TEST_F(ScrollRectTest, ADragPastTheEndStretchesAndSpringsBack) {
  scroll->inertia = false;
  Drag({200, 250}, {200, 110}, 5);  // pull the content down by 140 at the top
  const float stretched = ContentY();
  EXPECT_LT(stretched, -10);
  EXPECT_GT(stretched, -140);  // rubber-banded: less than the pointer moved
  EXPECT_GT(scroll->VerticalNormalizedPosition(), 1);
  Release();
  // The spring needs frames to run after the release, so the end position is read only after 60 of
  // them.
  world.Step(60);
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaKeepsGlidingAfterAFlickThenStops) {
  // 60 units a frame, so the content is still moving when the pointer lifts.
  Drag({200, 110}, {200, 290}, 3);
  Release();
  const float released = ContentY();
  world.Step(10);
  const float later = ContentY();
  EXPECT_GT(later, released + 1);
  world.Step(600);
  EXPECT_NEAR(scroll->Velocity().y, 0, 1e-6f);
  EXPECT_LE(ContentY(), 800 + 0.5f);
}

TEST_F(ScrollRectTest, ADragThatStartsOnAButtonScrollsInsteadOfPressing) {
  // Once anchored to the content's top-left corner, the entry covers y from 200 to 300 on screen,
  // under the drag's starting point.
  Image& entry = ImageBox("Entry", 0, -100, 200, 100, content);
  entry.GetRectTransform()->AnchorMin({0, 1});
  entry.GetRectTransform()->AnchorMax({0, 1});
  auto* button = entry.gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  scroll->inertia = false;
  Drag({200, 250}, {200, 290}, 4);
  Release();
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(ContentY(), 40, 1e-3f);
  // Scrolled up by 40, the entry covers 240 to 340, so the same point still hits it; this shows
  // the button does click without a drag.
  Tap({200, 250});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, TheWheelScrollsTheHoveredView) {
  world.input.MouseMove({200, 200});
  world.input.Scroll({0, -2});  // wheel down: later entries come up
  world.Step();
  EXPECT_NEAR(ContentY(), 2 * scroll->scrollSensitivity, 1e-3f);
  // Outside the view, which starts at (100, 100), so the same wheel turn must change nothing.
  world.input.MouseMove({10, 10});
  world.input.Scroll({0, -2});
  world.Step();
  EXPECT_NEAR(ContentY(), 2 * scroll->scrollSensitivity, 1e-3f);
}

TEST_F(ScrollRectTest, AVerticalListSizesTheContentAndStacksEntries) {
  auto* list = content->gameObject().AddComponent<VerticalLayoutGroup>();
  list->spacing = 10;
  list->padding = {5, 5, 20, 30};
  content->gameObject().AddComponent<ContentSizeFitter>();
  std::vector<RectTransform*> entries;
  entries.reserve(5);
  for (int i = 0; i < 5; ++i)
    entries.push_back(&Box("E" + std::to_string(i), 0, 0, 50, 100, content));
  entries[2]->gameObject().SetActive(false);  // hidden entries take no room
  world.Step();
  EXPECT_NEAR(content->Size().y, 20 + 4 * 100 + 3 * 10 + 30, 1e-3f);
  for (int i : {0, 1, 3, 4}) {
    // Entries after the hidden one move up a slot: entry 3 takes slot 2, with its top at 300 - 20
    // - 220 = 60.
    int slot = i < 2 ? i : i - 1;
    auto c = entries[i]->GetWorldCorners();
    // View top is at y = 300; entries start below the top padding.
    EXPECT_NEAR(c[1].y, 300 - 20 - slot * 110, 1e-3f) << i;
    EXPECT_NEAR(c[1].x, 105, 1e-3f) << i;
    EXPECT_NEAR(entries[i]->Size().x, 190, 1e-3f) << i;
  }
}

TEST_F(ScrollRectTest, AGridFillsRowsFromTheTopLeft) {
  content->SizeDelta({130, 0});  // 330 wide: three 100-wide cells with 10 between them
  content->AnchorMin({0, 1});
  content->AnchorMax({0, 1});
  content->Pivot({0, 1});
  auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  // With both anchors on one point the delta is the whole size, so the width is set again; 130
  // would hold only one column.
  content->SizeDelta({330, 0});
  content->gameObject().AddComponent<ContentSizeFitter>();
  std::vector<RectTransform*> cells;
  cells.reserve(7);
  for (int i = 0; i < 7; ++i)
    cells.push_back(&Box("C" + std::to_string(i), 0, 0, 10, 10, content));
  world.Step();
  EXPECT_EQ(grid->Columns(), 3);
  // Seven cells in three columns need three rows, the last holding one cell.
  EXPECT_NEAR(content->Size().y, 3 * 50 + 2 * 5, 1e-3f);
  auto c4 = cells[4]->GetWorldCorners();  // row 1, column 1
  EXPECT_NEAR(c4[1].x, 100 + 110, 1e-3f);
  EXPECT_NEAR(c4[1].y, 300 - 55, 1e-3f);
  EXPECT_NEAR(cells[6]->Size().x, 100, 1e-3f);
}

}  // namespace
