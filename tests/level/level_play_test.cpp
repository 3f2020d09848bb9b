// Level play on the test level, driven by scripted touches through the real physics and
// scratch surfaces: the parts' own verdicts, the controller's verdict at the lift, the
// progress chain, the try counter, the tutorial and completion.
#include <gtest/gtest.h>

#include "level_fixture.h"

using namespace platform;
using level_test::LevelWorld;

namespace {

// Plays a small level from the outside: tests queue pointer events, step frames so that physics,
// rubbing and the controller react, then read back the parts, the controller, the profile, the log
// and the screen's counters. A level has to be started before its parts can be looked up by name.
// Tests that need a whole stroke call Stroke, while those that care what happens between contact,
// rubbing and lift send the events one by one. The controller gives its verdict at the lift, so
// checks made before it see the parts' own state and checks after it see the counted result.
bool ActiveObject(LevelWorld& w, const std::string& name) {
  // Passing true includes inactive objects, so a hidden object is found and answered with false.
  // The first object with the name decides, and one under a hidden parent counts as hidden too.
  for (Transform* t : w.world.engine.FindObjectsOfType<Transform>(true))
    if (t->gameObject().Name() == name) return t->gameObject().ActiveInHierarchy();
  // Without this failure a misspelt name would satisfy every check that expects an object to be
  // hidden.
  ADD_FAILURE() << "no object " << name;
  return false;
}

/// The first mask texel's red value of a part's surface: 0 covered, 255 rubbed away.
int MaskCentre(SCR_Base* part) {
  // Reads the texel at half the width and half the height, so the middle of the surface speaks for
  // the whole part.
  const auto& mask = part->ScratchCard->MaskTarget;
  return mask->GetPixel32(mask->Width() / 2, mask->Height() / 2).r;
}

// Holds the finger down on a part and reports one progress value through its meter.
struct ProgressCase {
  const char* levelName;
  // A share from 0 to 1, as the meter reports it, not a percentage.
  float progress;
  bool done;
};

// Each case gets a fresh world. The share becomes a rounded percentage that must be strictly
// greater than the limit: 0.715 gives 71.5, then 72, which passes 70, while 0.705 gives 70.5, then
// the even 70, which does not.
TEST(LevelObjects, ThresholdUsesSinglePrecisionPercentRoundedHalfToEven) {
  const ProgressCase cases[] = {
      {"Level 1", 0.705f, false},                               // 70.5 rounds to 70: not past 70
      {"Level 1", 0.715f, true},                                // 71.5 rounds to 72
      {"Level 1", 0.70f, false},                                // exactly the threshold
      {"Level 12", 0.51f, true},                                // the half-threshold level
      {"Level 12", 0.50f, false}, {"Level 12 ", 0.51f, false},  // names compare exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.levelName) + " at " + std::to_string(c.progress));
    LevelWorld w;
    w.StartLevel(c.levelName);
    // The finger rests on the part for a frame first, so the reported value arrives during a live
    // stroke.
    w.world.input.PointerDown(LevelWorld::Screen(LevelWorld::kCloud));
    w.world.Step();
    SCR_Erase* cloud = w.Erase("Cloud");
    // Calling the meter's callback directly puts an exact float into the rounding, which real
    // rubbing could not hit reliably.
    cloud->EraseProgress->OnProgress(c.progress);
    EXPECT_EQ(cloud->GetResult(), c.done);
    // The limit is in percent. "Level 12 " with its trailing space gets the ordinary 70, so its 51
    // falls short where the same 51 passes in "Level 12".
    EXPECT_EQ(cloud->limitComplete, std::string(c.levelName) == "Level 12" ? 50 : 70);
  }
}

TEST(LevelObjects, RubbingPastTheThresholdMarksThePartDoneAndLogsTheShare) {
  LevelWorld w;
  w.StartLevel();
  SCR_Erase* cloud = w.Erase("Cloud");
  w.world.input.PointerDown(LevelWorld::Screen(LevelWorld::kCloud + Vector2{-0.9f, 0}));
  w.world.Step();
  w.world.input.PointerMove(LevelWorld::Screen(LevelWorld::kCloud + Vector2{0.9f, 0}));
  // The extra frames let the meter catch up, as it runs behind the pointer. Otherwise the false
  // result below could simply come from a stale share.
  w.world.Step(3);
  EXPECT_FALSE(cloud->GetResult()) << "one pass is about a third of the part";
  for (Vector2 p : LevelWorld::RubAll(LevelWorld::kCloud)) {
    w.world.input.PointerMove(LevelWorld::Screen(p));
    w.world.Step();
  }
  w.world.Step(2);
  EXPECT_TRUE(cloud->GetResult());
  EXPECT_GT(cloud->EraseProgress->GetProgress(), 0.7f);
  // The share that completed it is logged as a number alone.
  bool logged = false;
  // A share below 1 prints as a zero and a point, so a line such as 0.73 matches: '0' in front and
  // the first '.' at index 1.
  for (const auto& line : w.world.log->Lines())
    logged = logged || (!line.empty() && line.front() == '0' && line.find('.') == 1);
  EXPECT_TRUE(logged);
}

// The finger never lifts between the tree and the cloud, so all the rubbing belongs to the stroke
// that has already failed.
TEST(LevelObjects, APartRubbedWhileTheStrokeHasFailedStaysNotDone) {
  LevelWorld w;
  w.StartLevel();
  w.world.input.PointerDown(LevelWorld::Screen(LevelWorld::kTree));
  w.world.Step(2);
  EXPECT_EQ(w.controller->currentLevelState, LevelState::LEVEL_FAIL);
  for (Vector2 p : LevelWorld::RubAll(LevelWorld::kCloud)) {
    w.world.input.PointerMove(LevelWorld::Screen(p));
    w.world.Step();
  }
  w.world.Step(2);
  SCR_Erase* cloud = w.Erase("Cloud");
  // Shows that enough was rubbed, so the missing result below comes from the failed stroke and not
  // from a share under the limit.
  EXPECT_GT(cloud->EraseProgress->GetProgress(), 0.7f);
  EXPECT_FALSE(cloud->GetResult());
}

TEST(LevelObjects, APartOutsideALevelMakesNoLevelOfItsOwn) {
  LevelWorld w;
  auto level = w.Load<Template>("test_level.json");
  const GameObject* cloud = nullptr;
  for (const auto& go : level->Objects())
    if (go->Name() == "Cloud") cloud = go.get();
  ASSERT_NE(cloud, nullptr);
  // Copies the cloud alone out of the template, so the part has no level above it to report to.
  auto* part = w.world.engine.Instantiate(*cloud)->GetComponent<SCR_Erase>();
  w.world.Step();
  // 0.9 is far past the usual limit of 70 percent, so the share cannot be what keeps the result
  // false.
  part->EraseProgress->OnProgress(0.9f);
  w.world.input.PointerDown(LevelWorld::Screen(LevelWorld::kCloud));
  w.world.Step(3);
  EXPECT_FALSE(part->GetResult());
  // The search includes inactive objects, so a level that had been created but hidden would be
  // found as well.
  EXPECT_EQ(w.world.engine.FindObjectOfType<SCR_Level>(true), nullptr);
}

TEST(LevelObjects, ASecondContactAddsNothingToTheList) {
  LevelWorld w;
  w.StartLevel();
  w.world.input.PointerDown(LevelWorld::Screen(LevelWorld::kCloud));
  w.world.Step(2);
  // Leaves the cloud and comes back twice within one stroke. Two frames at each stop give every
  // contact time to register.
  for (Vector2 p :
       {LevelWorld::kNothing, LevelWorld::kCloud, LevelWorld::kNothing, LevelWorld::kCloud}) {
    w.world.input.PointerMove(LevelWorld::Screen(p));
    w.world.Step(2);
  }
  ASSERT_EQ(w.controller->listOb.size(), 1u);
  EXPECT_EQ(w.controller->listOb[0].Get(), w.Erase("Cloud"));
  EXPECT_TRUE(w.Erase("Cloud")->IsErasing());
}

TEST(LevelObjects, APartThatMustStayHidesItsObjectAtContactAndShowsItWhenRestored) {
  LevelWorld w;
  w.StartLevel();
  EXPECT_TRUE(ActiveObject(w, "Apple"));
  w.world.input.PointerDown(LevelWorld::Screen(LevelWorld::kTree));
  w.world.Step(3);
  EXPECT_FALSE(ActiveObject(w, "Apple"));
  // A value above zero here gives meaning to the later check for zero: the lift really resets
  // something.
  EXPECT_GT(w.Normal("Tree")->progressComplete, 0.0f);
  w.world.input.PointerUp();
  w.world.Step(2);
  EXPECT_TRUE(ActiveObject(w, "Apple"));
  EXPECT_EQ(w.Normal("Tree")->progressComplete, 0.0f);
  // Zero at the centre means the cover is back, so restoring the part repaints its surface as well
  // as showing its object.
  EXPECT_EQ(MaskCentre(w.Normal("Tree")), 0);
}

TEST(LevelObjects, HintPulseAppliesTheFallingStepInTheFrameOfThePeak) {
  LevelWorld w;
  w.StartLevel();
  SCR_Erase* cloud = w.Erase("Cloud");
  auto* hint = cloud->HintObject->GetComponent<SpriteRenderer>();
  // fadeSpeed 2 at 60 frames a second: 1/30 a frame.
  const float step = 2.0f / 60.0f;
  w.controller->ShowHint();
  EXPECT_TRUE(w.Erase("Rug")->showHint);
  w.world.Step();
  // It starts fading out from 0, without clamping, and turns round below 0.
  EXPECT_NEAR(hint->GetColor().a, -step, 1e-5f);
  EXPECT_TRUE(cloud->fadeIn);
  Color c = hint->GetColor();
  // From 1 - step/2, about 0.9833, the rise gives 1.0167, which passes 1 and turns the fade round.
  // The falling step then runs in the same frame and brings it back to 0.9833. If the fall waited
  // for the next frame, the check would read 1.0167.
  c.a = 1 - step / 2;  // one rising step from the peak
  hint->SetColor(c);
  w.world.Step();
  EXPECT_NEAR(hint->GetColor().a, 1 - step / 2, 1e-5f) << "risen past 1 and fallen in one frame";
  EXPECT_TRUE(cloud->fadeOut);
  EXPECT_FALSE(cloud->fadeIn);
}

// The flag is shared by all parts through the controller. The first part to see it takes the new
// brush and clears it, so parts updated later in the same frame keep their old one.
TEST(LevelObjects, TheBrushFlagIsTakenByTheFirstObjectOnly) {
  LevelWorld w;
  w.StartLevel();
  auto brush = level_test::Solid(8, 8);
  w.controller->brushEraser = brush;
  w.controller->changeMaterialEraser = true;
  w.world.Step();
  EXPECT_FALSE(w.controller->changeMaterialEraser);
  auto brushOf = [](SCR_Base* part) { return part->CardManager->EraserMaterial()->MainTexture(); };
  EXPECT_EQ(brushOf(w.Erase("Cloud")), brush);
  EXPECT_NE(brushOf(w.Erase("Rug")), brush);
  EXPECT_NE(brushOf(w.Normal("Tree")), brush);
}

// The count of parts left falls from 2 to 1 to 0, one per stroke. maskComplete is -1 until a lift
// has been judged, and from then on it holds the parts still to be found.
TEST(LevelController, ARevealCountsDownTheChainTwoOneNone) {
  LevelWorld w;
  w.StartLevel();
  EXPECT_FALSE(ActiveObject(w, "Chain0"));
  EXPECT_TRUE(ActiveObject(w, "Chain1"));
  EXPECT_EQ(w.controller->GetResultLevel().maskComplete(), -1);

  w.Stroke(LevelWorld::RubAll(LevelWorld::kCloud));
  EXPECT_EQ(w.controller->GetResultLevel().maskComplete(), 1);
  EXPECT_TRUE(ActiveObject(w, "Chain0")) << "index 2 - 2 shown by the first reveal";
  EXPECT_FALSE(ActiveObject(w, "Cloud")) << "the revealed part leaves the view";
  EXPECT_EQ(w.screen->wrongAnswers, 1) << "a lift that leaves parts is still a wrong answer";
  EXPECT_EQ(w.effects->completeAnim->CurrentStateName(), "complete");
  EXPECT_TRUE(w.effects->isCompletePart);

  w.Stroke(LevelWorld::RubAll(LevelWorld::kRug));
  EXPECT_EQ(w.controller->GetResultLevel().maskComplete(), 0);
  EXPECT_EQ(w.screen->completions, 1);
  EXPECT_TRUE(w.controller->IsCompleteLevel());
  EXPECT_FALSE(w.effects->isCompletePart) << "the last part asks for the lasting animation";
  EXPECT_EQ(SCR_PlayerProfile::TryNumber(), 0) << "reset by completion";
  // The first lift left a part and counted one try, and the completing stroke made it two. The
  // number is logged before the reset, so the log holds 2 while the profile already reads 0.
  EXPECT_TRUE(w.world.log->Contains("tryNumber === 2"));
  EXPECT_FALSE(ActiveObject(w, "ActiveScreen"));
  EXPECT_TRUE(ActiveObject(w, "CompleteScreen"));
}

TEST(LevelController, TwoPartsInOneStrokeAreBothCounted) {
  LevelWorld w;
  w.StartLevel();
  std::vector<Vector2> path = LevelWorld::RubAll(LevelWorld::kCloud);
  // Joining the two paths moves the finger from cloud to rug without a lift, so a single verdict
  // has to take the count from 2 straight to 0.
  for (Vector2 p : LevelWorld::RubAll(LevelWorld::kRug))
    path.push_back(p);
  w.Stroke(path);
  EXPECT_EQ(w.controller->amoutMask, 0);
  EXPECT_EQ(w.controller->GetResultLevel().maskComplete(), 0);
  EXPECT_EQ(w.screen->completions, 1);
  EXPECT_EQ(w.screen->wrongAnswers, 0);
  // No wrong lift came before, so the completing stroke is itself the first try.
  EXPECT_TRUE(w.world.log->Contains("tryNumber === 1"));
}

TEST(LevelController, RightPartThenAGrazeRestoresBothAndCountsNothing) {
  LevelWorld w;
  w.StartLevel();
  // Starting from 3 exposes both possible mistakes: a counted try would give 4 and a reset would
  // give 0.
  SCR_PlayerProfile::TryNumber(3);
  std::vector<Vector2> path = LevelWorld::RubAll(LevelWorld::kCloud);
  path.push_back(LevelWorld::kTree);
  w.world.input.PointerDown(LevelWorld::Screen(path.front()));
  w.world.Step();
  // The bound i + 1 < size leaves out the last point, the tree, so that the cloud's result can be
  // checked before the graze.
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    w.world.input.PointerMove(LevelWorld::Screen(path[i]));
    w.world.Step();
  }
  w.world.Step(2);
  ASSERT_TRUE(w.Erase("Cloud")->GetResult()) << "erased past its threshold before the graze";
  w.world.input.PointerMove(LevelWorld::Screen(LevelWorld::kTree));
  w.world.Step(2);
  w.world.input.PointerUp();
  w.world.Step(2);

  EXPECT_FALSE(w.Erase("Cloud")->GetResult());
  EXPECT_FALSE(w.Erase("Cloud")->IsErasing());
  EXPECT_EQ(MaskCentre(w.Erase("Cloud")), 0) << "its cover is back";
  EXPECT_EQ(MaskCentre(w.Normal("Tree")), 0);
  EXPECT_TRUE(w.controller->listOb.empty());
  EXPECT_EQ(w.controller->GetResultLevel().maskComplete(), -1);
  // Still 2, because a part finished during a failed stroke is not taken off the count.
  EXPECT_EQ(w.controller->amoutMask, 2);
  EXPECT_EQ(SCR_PlayerProfile::TryNumber(), 3);
  EXPECT_TRUE(ActiveObject(w, "Cloud"));
}

TEST(LevelController, ATapOnNothingCountsATry) {
  LevelWorld w;
  w.StartLevel();
  w.Stroke({LevelWorld::kNothing}, 0);
  // 2 and not -1: a tap that touches nothing is still judged, with both parts left, whereas a
  // failed stroke gives no count at all.
  EXPECT_EQ(w.controller->GetResultLevel().maskComplete(), 2);
  EXPECT_EQ(SCR_PlayerProfile::TryNumber(), 1);
  EXPECT_EQ(w.store->GetInt(SCR_PlayerProfile::TRY_NUMBER), 1) << "the counter is persisted";
  EXPECT_EQ(w.screen->wrongAnswers, 1);
}

// Contacts are found in physics steps. When the last move and the lift fall between two steps, the
// contact must still be known before the verdict, or the graze would go unnoticed and the cloud
// would be revealed.
TEST(LevelController, APartTouchedOnlyByTheLastMoveCountsWhenTheLiftHasNoPhysicsStep) {
  LevelWorld w;
  w.world.frameSeconds = 0.01f;  // a physics step every other frame
  w.StartLevel();
  std::vector<Vector2> path = LevelWorld::RubAll(LevelWorld::kCloud);
  w.world.input.PointerDown(LevelWorld::Screen(path.front()));
  w.world.Step();
  for (Vector2 p : path) {
    w.world.input.PointerMove(LevelWorld::Screen(p));
    w.world.Step();
  }
  // Hold still until the next frame will have a step, so the one after it has none.
  int before = w.steps->steps;
  w.world.Step();
  // Steps come every other frame. If the first frame had one, the counter differs and the loop
  // runs another; it ends after a frame without a step, so the next frame has one and the lift's
  // frame does not.
  while (w.steps->steps != before) {
    before = w.steps->steps;
    w.world.Step();
  }
  ASSERT_TRUE(w.Erase("Cloud")->GetResult());
  w.world.input.PointerMove(LevelWorld::Screen(LevelWorld::kTree));
  w.world.Step();  // has a step; the move into the tree is queued after it
  before = w.steps->steps;
  w.world.input.PointerUp();
  w.world.Step();
  // Guards the setup: with a step in this frame the contact would be found in the ordinary way and
  // the test would prove nothing.
  ASSERT_EQ(w.steps->steps, before) << "the lift came in a frame without a physics step";
  EXPECT_EQ(w.controller->GetResultLevel().maskComplete(), -1) << "the graze failed the stroke";
  EXPECT_FALSE(w.Erase("Cloud")->GetResult());
  EXPECT_EQ(w.controller->amoutMask, 2);
}

TEST(LevelController, TheLastDragFrameIsMeasuredBeforeTheVerdict) {
  LevelWorld w;
  w.StartLevel();
  const Vector2 c = LevelWorld::kCloud;
  // Two passes, then one move down the left edge that takes the share past 70 %, and the
  // lift in the very next frame.
  const std::vector<Vector2> path = {{c.x - 0.9f, c.y + 0.65f},
                                     {c.x + 0.9f, c.y + 0.65f},
                                     {c.x + 0.9f, c.y},
                                     {c.x - 0.9f, c.y},
                                     {c.x - 0.9f, c.y - 0.65f}};
  w.world.input.PointerDown(LevelWorld::Screen(path.front()));
  w.world.Step();
  for (size_t i = 1; i < path.size(); ++i) {
    w.world.input.PointerMove(LevelWorld::Screen(path[i]));
    w.world.Step();
  }
  SCR_Erase* cloud = w.Erase("Cloud");
  // The last move has been made but not yet measured. If the share were already past the limit,
  // the lift would not have to bring it up to date.
  ASSERT_LT(cloud->EraseProgress->GetProgress(), 0.7f) << "the meters are a frame behind";
  w.world.input.PointerUp();
  w.world.Step();
  // One of the two parts has been counted. A verdict taken from the old share would leave 2.
  EXPECT_EQ(w.controller->amoutMask, 1) << "revealed on what the finger rubbed";
}

TEST(LevelController, TheTutorialHidesAtTheFirstTouchAndStaysHiddenAfterwards) {
  LevelWorld w;
  w.StartLevel();
  EXPECT_TRUE(ActiveObject(w, "Tutorial"));
  w.Stroke({LevelWorld::kNothing}, 0);
  EXPECT_FALSE(ActiveObject(w, "Tutorial"));
  EXPECT_EQ(w.store->GetInt(SCR_PlayerProfile::COMPLETE_TUTORIAL), 1);

  // The old level is removed and a frame passes before the next one starts, so that the lookup by
  // name finds the new level's tutorial and not the old one.
  Destroy(&w.controller->gameObject());
  w.world.Step();
  w.StartLevel();
  EXPECT_FALSE(ActiveObject(w, "Tutorial")) << "hidden from the next level's creation";
}

// Completes through the controller's cheat, so no touches or earlier tries affect the values in
// the log. The two cases differ in the level's name alone.
TEST(LevelController, CompletionReportsTheStageAndKeepsThePlayingViewOnlyInLevel63) {
  struct Case {
    const char* name;
    bool playingViewShown;
  } cases[] = {{"Level 1", false}, {"Level 63", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelWorld w;
    w.StartLevel(c.name);
    // The logged stage counts from one, so index 4 must appear as stage 5.
    w.screen->SetIndex(4);
    SCR_PlayerProfile::TryNumber(2);
    w.controller->CheatCompleteLevel();
    EXPECT_TRUE(w.controller->IsCompleteLevel());
    EXPECT_TRUE(w.world.log->Contains("stageNumber === 5"));
    // The cheat adds no try of its own: the 2 set above is logged unchanged and then reset.
    EXPECT_TRUE(w.world.log->Contains("tryNumber === 2"));
    EXPECT_TRUE(w.world.log->Contains("wasUseHint === False"));
    EXPECT_EQ(w.screen->CurrentIndexLevel(), 4) << "the cheat advances nothing";
    EXPECT_EQ(SCR_PlayerProfile::TryNumber(), 0);
    EXPECT_EQ(ActiveObject(w, "ActiveScreen"), c.playingViewShown);
    EXPECT_TRUE(ActiveObject(w, "CompleteScreen"));
    EXPECT_TRUE(w.coinEffect->gameObject().ActiveSelf()) << "the coin flight started";
  }
}

// A reveal shows the chain entry at the parts left minus two. With 4 left that is index 2, while
// the chain ends at index 1, so the entry is skipped and the reveal itself still has to count.
TEST(LevelController, AChainShorterThanThePartsIsSkippedWithAnError) {
  LevelWorld w;
  w.StartLevel();
  w.controller->amoutMask = 4;  // index 4 - 2 is past the two-entry chain
  w.Stroke(LevelWorld::RubAll(LevelWorld::kCloud));
  EXPECT_EQ(w.controller->amoutMask, 3);
  bool reported = false;
  // Level and text must match in the same entry, so the message logged as anything other than an
  // error does not pass.
  for (const auto& e : w.world.log->Entries())
    reported = reported || (e.level == LogLevel::Error &&
                            e.text.find("progress chain has no entry 2") != std::string::npos);
  EXPECT_TRUE(reported);
}

}  // namespace
