// Eraser brushes: the marker each level is given, brushes by catalogue id and the TEST
// switch, and the in-game picker's change.
#include <gtest/gtest.h>

#include "level_fixture.h"

using namespace platform;
using level_test::LevelWorld;

namespace {

// The id is read as a number and used as an index into the brushes: "0003" picks brush 3 of four,
// but with three brushes none has that index and the current one stays, without a warning. Text
// that is no plain number, such as "abc" or "-1", brings a warning. A run of digits too large for
// an integer counts as an index that does not exist, so it changes nothing and is not warned
// about.
TEST(EraserBrushes, ChangeEraserByIdSelectsTheBrushWithThatIndexWhenThereIsOne) {
  struct Case {
    int brushes;
    const char* id;
    int expectedBrush;  // -1: unchanged
    int warnings;
  } cases[] = {
      {4, "0003", 3, 0},
      {3, "0003", -1, 0},
      {3, "0000", 0, 0},
      {3, "abc", -1, 1},
      {3, "-1", -1, 1},
      {3, "", -1, 1},
      {3, "99999999999999999999999", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.brushes) + " brushes");
    LevelWorld w(c.brushes);
    w.StartLevel();
    std::shared_ptr<Texture> before = w.controller->brushEraser;
    GameObject* marker = w.controller->eraserMarker.Get();
    // Emptied after the level has started, so that the count below holds just the warnings of the
    // change itself.
    w.world.log->Clear();
    w.modifier->ChangeEraser(std::string(c.id), *w.controller);
    EXPECT_EQ(w.controller->brushEraser, c.expectedBrush < 0 ? before : w.brushes[c.expectedBrush]);
    EXPECT_EQ(w.controller->eraserMarker.Get(), marker);
    EXPECT_FALSE(w.controller->changeMaterialEraser) << "an id never raises the flag";
    EXPECT_EQ(w.modifier->GetCurrentEraser().typeEraser, TypeEraser::DEFAULT);
    int warnings = 0;
    for (const auto& e : w.world.log->Entries())
      warnings += e.level == LogLevel::Warning;
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST(EraserBrushes, AFreshLevelHasOneMarkerParkedOutOfViewAndKeepsIt) {
  LevelWorld w;
  w.StartLevel();
  GameObject* marker = w.controller->eraserMarker.Get();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform().Position(), SCR_Level::kMarkerParking);
  EXPECT_TRUE(marker->CompareTag("mask"));
  EXPECT_EQ(w.controller->brushEraser, w.brushes[0]);
  w.controller->SetupMaterialEraser();
  EXPECT_EQ(w.controller->eraserMarker.Get(), marker) << "a second set-up keeps the marker";

  // The first touch brings it under the finger, shifted up and to the left.
  w.world.input.PointerDown(LevelWorld::Screen({1, 1}));
  w.world.Step();
  // The press at (1, 1) puts the marker at (0.85, 1.25), an offset of (-0.15, 0.25). The drag to
  // (2, 1) further down ends at (1.9, 1.2), a smaller offset of (-0.1, 0.2).
  Vector3 p = marker->transform().Position();
  EXPECT_NEAR(p.x, 0.85f, 1e-4f);
  EXPECT_NEAR(p.y, 1.25f, 1e-4f);
  // Dragging moves it by physics, with the drag's own offsets.
  w.world.input.PointerMove(LevelWorld::Screen({2, 1}));
  w.world.Step(3);
  p = marker->transform().Position();
  EXPECT_NEAR(p.x, 1.9f, 1e-4f);
  EXPECT_NEAR(p.y, 1.2f, 1e-4f);

  // It goes with its level.
  Ref<SCR_Level> level = w.controller;
  // The Ref taken above reads as false once its level is destroyed, and the search for a marker
  // component must then come back empty.
  Destroy(&w.controller->gameObject());
  w.world.Step();
  EXPECT_FALSE(level);
  EXPECT_EQ(w.world.engine.FindObjectOfType<SCR_EraserMarker>(true), nullptr);
}

TEST(EraserBrushes, TheTestEraserRaisesTheFlagAndReachesTheFirstSurface) {
  LevelWorld w;
  w.StartLevel();
  w.modifier->ChangeEraser(TypeEraser::TEST, *w.controller);
  EXPECT_EQ(w.modifier->GetCurrentEraser().typeEraser, TypeEraser::TEST);
  EXPECT_EQ(w.controller->brushEraser, w.brushes[1]);
  EXPECT_TRUE(w.controller->changeMaterialEraser);
  // The flag is a request that waits for the next frame: this step hands the new brush to the
  // Cloud's eraser material and lowers the flag.
  w.world.Step();
  EXPECT_EQ(w.Erase("Cloud")->CardManager->EraserMaterial()->MainTexture(), w.brushes[1]);
  EXPECT_FALSE(w.controller->changeMaterialEraser);
}

TEST(EraserBrushes, APickInTheInGamePickerShowsItsPictureOnTheMarker) {
  LevelWorld w;
  w.StartLevel();
  auto* sprite = w.controller->eraserMarker->GetComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->GetSprite(), w.catalogue->erasers[0].image) << "the profile's eraser";
  w.picker->picked = w.catalogue->erasers[1];
  // This flag too is answered on the next frame: the step puts the picked eraser's picture on the
  // marker and clears the flag.
  w.picker->isChangeEraser = true;
  w.world.Step();
  EXPECT_EQ(sprite->GetSprite(), w.catalogue->erasers[1].image);
  EXPECT_FALSE(w.picker->isChangeEraser);
}

}  // namespace
