// The autoplay bot's stroke planner on the level fixture: the strokes it reads from a level's
// data solve the level, and the eraser marker never comes near a part that must stay, even
// where that part covers an edge of a part to erase.
#include "autoplay.h"

#include <gtest/gtest.h>

#undef RUBOUT_TEST_DATA_DIR
#define RUBOUT_TEST_DATA_DIR RUBOUT_CONTENT_DIR "/../tests/level"
#include "level/level_fixture.h"
#include "platform/physics/collider2d.h"

namespace {
using level_test::LevelWorld;
using platform::Vector2;

// The marker's collider radius in the marker template the fixture uses.
constexpr float kMarkerRadius = 0.1f;

struct Layout {
  const char* name;
  Vector2 tree;  // where the part that must stay sits
};

void PrintTo(const Layout& layout, std::ostream* out) {
  *out << layout.name;
}

class AutoplayPlan : public ::testing::TestWithParam<Layout> {};

TEST_P(AutoplayPlan, StrokesSolveTheLevelAndKeepTheMarkerOffThePartThatMustStay) {
  LevelWorld fixture;
  SCR_Level* level = fixture.StartLevel();
  SCR_Normal* tree = fixture.Normal("Tree");
  ASSERT_NE(tree, nullptr);
  tree->transform().Position({GetParam().tree.x, GetParam().tree.y, 0});
  fixture.world.Step();
  auto* treeCollider = tree->gameObject().GetComponent<platform::Collider2D>();
  const platform::Camera* camera = platform::Camera::Main();
  ASSERT_TRUE(treeCollider && camera);

  int strokes = 0;
  for (auto [spacing, columns] : {std::pair{18.0f, false}, {18.0f, true}, {10.0f, false}}) {
    if (level->IsCompleteLevel()) break;
    for (const rubout::PartStroke& stroke : rubout::PlanStrokes(*level, spacing, columns)) {
      if (level->IsCompleteLevel()) break;
      ASSERT_GE(stroke.points.size(), 2u);
      for (Vector2 p : stroke.points) {
        const platform::Vector3 w = camera->ScreenToWorldPoint({p.x, p.y, 0});
        const Vector2 marker = Vector2{w.x, w.y} + SCR_Level::kDragOffset;
        for (Vector2 edge : {Vector2{0, 0}, Vector2{kMarkerRadius, 0}, Vector2{-kMarkerRadius, 0},
                             Vector2{0, kMarkerRadius}, Vector2{0, -kMarkerRadius}})
          ASSERT_FALSE(treeCollider->OverlapPoint(marker + edge))
              << "the marker would touch the tree at finger " << p.x << ", " << p.y;
      }
      ++strokes;
      fixture.world.input.PointerDown(stroke.points.front());
      fixture.world.Step();
      for (size_t i = 1; i < stroke.points.size(); ++i) {
        fixture.world.input.PointerMove(stroke.points[i]);
        fixture.world.Step();
      }
      fixture.world.input.PointerUp();
      fixture.world.Step();
      EXPECT_NE(level->currentLevelState, LevelState::LEVEL_FAIL) << "stroke " << strokes;
    }
  }
  EXPECT_TRUE(level->IsCompleteLevel()) << "after " << strokes << " strokes";
  EXPECT_EQ(level->amoutMask, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AutoplayPlan,
    ::testing::Values(Layout{"TreeApart", LevelWorld::kTree},
                      // The tree's top edge runs across the bottom of the cloud.
                      Layout{"TreeOverTheCloudsEdge", {-3, 1.2f}},
                      // The tree's side runs down the rug's left edge.
                      Layout{"TreeBesideTheRug", {1.2f, 3}}),
    [](const ::testing::TestParamInfo<Layout>& info) { return info.param.name; });

}  // namespace
