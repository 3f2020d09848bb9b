// The game screen loop and its actions, driven through scripted input on the test level.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include <utility>

#include "floor/game_config.h"
#include "floor/level_data.h"
#include "flow/game_screen_fixture.h"
#include "platform/engine/content_fetch.h"
#include "platform/ui/motion.h"

namespace {

using flow_test::GameScreenWorld;
using level_test::LevelWorld;
using platform::GameObject;
using platform::Vector2;

// Each test gets its own `GameScreenWorld` with ten copies of the test level. Nothing has been
// stepped when the test body starts, so a test can still change the store, the profile, the level
// list or the manager's references before the controller's first frame.
class GameScreen : public ::testing::Test {
 protected:
  /// The screen's first frame with the profile as the test has set it.
  void Open() {
    // The profile is loaded before the step so that the first frame works from what the test
    // wrote; values set through the store or the profile's setters survive this load. A test that
    // calls `StartAds` first has already stepped the world there.
    SCR_PlayerProfile::LoadProfile(*game.catalogue, true);
    game.world.Step();
    // A fatal assertion returns from the function it stands in, so a failure here ends `Open` and
    // not the test that called it.
    ASSERT_NE(game.Level(), nullptr);
  }
  // Counts over the whole life of the world, because the sink keeps its records: a test that
  // presses twice expects 2, not 1 for the latest press.
  int ButtonClicks(const std::string& name) {
    int n = 0;
    for (const auto& e : game.Events("button_click"))
      if (menu_test::Param(e, "button_name") == name) ++n;
    return n;
  }
  // Matches any part of a line, so a test can look for a message's fixed beginning and its
  // variable part separately.
  bool Logged(const std::string& text) {
    for (const std::string& line : game.world.log->Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  GameScreenWorld game;
};

// Index 0 is solved with the furthest level also at 0. The advance to 1 raises the furthest level
// to 1, and reaching it pays the 50 coins.
TEST_F(GameScreen, AFreshProfilePaysFiftyOnTheFirstCompletionAndReachesLevelOne) {
  Open();
  EXPECT_EQ(game.manager->CurrentIndexLevel(), 0);
  EXPECT_EQ(game.manager->LevelName->ShownText(), game.Level()->level);
  EXPECT_TRUE(game.hintButton->gameObject().ActiveSelf()) << "the first frame shows play";
  EXPECT_FALSE(game.nextButton->gameObject().ActiveSelf());
  game.Solve();
  // The solved level is still the one on screen, although the index checked next has moved on to
  // 1. The swap waits for the next button, so `Level()` and `CurrentIndexLevel()` speak of
  // different levels between the solve and that press.
  EXPECT_TRUE(game.Level()->isFinishedLevel);
  EXPECT_EQ(game.manager->CurrentIndexLevel(), 1);
  EXPECT_EQ(SCR_PlayerProfile::CurrentPlayerLevel(), 1);
  EXPECT_EQ(SCR_PlayerProfile::PlayerUnlockedLevel(), 1);
  // Paid with the advance, in the same store transaction as the level index.
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 50);
  // Read from the store as well as from the profile, since a sum held in memory alone would be
  // lost if the game were closed now.
  EXPECT_EQ(game.store->GetInt(SCR_PlayerProfile::PLAYER_COIN), 50);
  game.world.Step();
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 50);
  EXPECT_EQ(game.manager->coinTxt->GetText(), "50");
  EXPECT_TRUE(game.nextButton->gameObject().ActiveSelf());
  EXPECT_FALSE(game.hintButton->gameObject().ActiveSelf());
  // The finished level stays on the board during these frames, so a payment tied to the finished
  // state instead of the moment of finishing would show up here as more than 50.
  game.world.Step(5);
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 50) << "paid once per completion";
}

TEST_F(GameScreen, AWheelPrizeLeftFromAKilledSpinIsPaidAtTheStartWithAPopup) {
  EXPECT_TRUE(game.store->SetInt(SCR_PlayerProfile::PLAYER_COIN, 10));
  // The prize waits in the store as text and its number is what gets paid: 10 coins already there
  // plus 50 make 60.
  EXPECT_TRUE(game.store->SetString(SCR_PlayerProfile::PENDING_SPIN_PRIZE, "free coin 50"));
  Open();
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 60);
  EXPECT_EQ(game.store->GetInt(SCR_PlayerProfile::PLAYER_COIN), 60);
  // The key has to go with the payment, otherwise the next start would pay the same prize again.
  EXPECT_FALSE(game.store->HasKey(SCR_PlayerProfile::PENDING_SPIN_PRIZE));
  EXPECT_TRUE(game.prizePopup->ActiveSelf());
  EXPECT_EQ(game.manager->prizePopupText->GetText(), "You get 50 coin");
  EXPECT_EQ(game.manager->coinTxt->GetText(), "60");
  // The back key closes it like the other popups.
  game.world.input.KeyPress(SCR_GameManager::kBackKey);
  game.world.Step();
  EXPECT_FALSE(game.prizePopup->ActiveSelf());
}

TEST_F(GameScreen, CoinsAreWonOnlyWhereTheAdvancedIndexMeetsTheFurthestLevel) {
  struct Case {
    const char* name;
    int unlocked;
    int chosen;
    int coins;
    int indexAfter;
  };
  // The index after the solve is compared with the furthest level. From 4 it becomes 5 and meets
  // 5, so 50 coins are paid; from 2 it becomes 3, short of 5, so nothing; from 9 it wraps to 0 in
  // a list of ten, short of 9, so nothing.
  for (const Case& c :
       {Case{"the level before the furthest", 5, 4, 50, 5}, Case{"an earlier level", 5, 2, 0, 3},
        Case{"the last of ten wraps to the first", 9, 9, 0, 0}}) {
    SCOPED_TRACE(c.name);
    // A fresh world for each case, while the fixture's own `game` stays unstepped. The profile is
    // static, so it has to be loaded again for every world or one case's coins and levels would
    // leak into the next.
    GameScreenWorld screen;
    SCR_PlayerProfile::LoadProfile(*screen.catalogue, true);
    SCR_PlayerProfile::PlayerUnlockedLevel(c.unlocked);
    // Chosen in the menu: the catalogue holder carries it over.
    SCR_LevelData::created = true;
    screen.world.engine.CreateObject("LevelData")
        ->AddComponent<SCR_LevelData>()
        ->SelectedLevel(c.chosen);
    screen.world.Step();
    // The flag is static and outlives this world, so it is put back before the next case or a
    // later test builds its own screen.
    SCR_LevelData::created = false;
    ASSERT_EQ(screen.manager->CurrentIndexLevel(), c.chosen);
    screen.Solve();
    screen.world.Step();
    EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), c.coins);
    EXPECT_EQ(screen.manager->CurrentIndexLevel(), c.indexAfter);
    EXPECT_EQ(SCR_PlayerProfile::CurrentPlayerLevel(), c.indexAfter);
    // The furthest level can rise but not fall: replaying level 2 leaves it at 5, and the wrap to
    // 0 leaves it at 9.
    EXPECT_EQ(SCR_PlayerProfile::PlayerUnlockedLevel(), std::max(c.unlocked, c.indexAfter));
  }
}

TEST_F(GameScreen, AfterTheLastLevelTheNextButtonStartsTheListAgain) {
  SCR_PlayerProfile::LoadProfile(*game.catalogue, true);
  SCR_PlayerProfile::CurrentPlayerLevel(9);
  SCR_PlayerProfile::PlayerUnlockedLevel(9);
  // This steps the world many frames, so the controller's first frame happens in here. The profile
  // must therefore stand at level 9 before this call, not merely before `Open`.
  game.StartAds();
  Open();
  game.Solve();
  game.world.Step();
  // Kept for its address alone: the object is replaced further down, and the checks compare the
  // pointer without looking into it.
  GameObject* finished = game.manager->CurrentLevelObject();
  game.Tap(game.nextButton->gameObject());
  game.world.Step();
  ASSERT_TRUE(game.ads->CurrentOverlay()) << "the interstitial comes first";
  // The solved level stays on the board while the advertisement is open; the swap follows its
  // closing.
  EXPECT_EQ(game.manager->CurrentLevelObject(), finished);
  game.ads->CloseEarly();
  game.world.Step(3);
  EXPECT_NE(game.manager->CurrentLevelObject(), finished) << "the next level replaced it";
  EXPECT_EQ(game.manager->CurrentIndexLevel(), 0);
  EXPECT_FALSE(game.Level()->isFinishedLevel);
  EXPECT_TRUE(game.hintButton->gameObject().ActiveSelf());
  EXPECT_FALSE(game.manager->WasUseHint());
}

// The steps run on one world and build on each other: solving 8 leads to 9, solving 9 wraps to 0,
// and solving 0 shows that the popup belongs to the end of the list and not to every completion
// after it.
TEST_F(GameScreen, SolvingTheLastLevelSaysSoOnceBeforeTheFirstComesBack) {
  SCR_PlayerProfile::LoadProfile(*game.catalogue, true);
  SCR_PlayerProfile::CurrentPlayerLevel(8);
  SCR_PlayerProfile::PlayerUnlockedLevel(9);
  Open();
  GameObject& popup = *game.manager->finishedAllPopupObj;
  struct Step {
    const char* name;
    int index;  // the level solved
    bool popup;
  };
  for (const Step step : {Step{"the one before the last", 8, false},
                          Step{"the last of ten", 9, true}, Step{"the first again", 0, false}}) {
    SCOPED_TRACE(step.name);
    // Checked before the solve, because afterwards the index has already advanced to the following
    // level.
    ASSERT_EQ(game.manager->CurrentIndexLevel(), step.index);
    game.Solve();
    game.world.Step(3);
    EXPECT_EQ(popup.ActiveSelf(), step.popup);
    if (step.popup) {
      EXPECT_EQ(game.manager->finishedAllPopupText->ShownText(), "You finished all 10 levels!");
      // The profile already points at the first level while the popup is open, so closing the
      // popup has nothing left to save.
      EXPECT_EQ(SCR_PlayerProfile::CurrentPlayerLevel(), 0) << "the wrap stays as it was";
      EXPECT_EQ(SCR_PlayerProfile::PlayerUnlockedLevel(), 9);
      popup.SetActive(false);  // its close button
      game.world.Step(3);
      EXPECT_FALSE(popup.ActiveSelf()) << "once";
    }
    game.manager->ProcessToNextLevelButton();  // no ads manager: the next level at once
    game.world.Step();
  }
}

TEST_F(GameScreen, ALevelFileThatCannotBeReadIsNamedWhenReachedAndTheScreenGoesOn) {
  // Entry 1 names a file that is not there: the list loaded, and the level is read only now.
  game.levels->levelList[1] =
      game.world.engine.Assets().Load<platform::DeferredTemplate>("levels/none.json");
  // The handle is valid although the file is missing, since a deferred template opens its file
  // only when the level is needed. That is why the failure appears on reaching the level and not
  // on loading the list.
  ASSERT_TRUE(game.levels->levelList[1]);
  Open();
  game.Solve();
  game.world.Step(3);
  game.manager->ProcessToNextLevelButton();  // no ads manager: the next level at once
  game.world.Step(3);
  // The message counts levels from 1 for the reader and names the list field from 0, so index 1
  // appears as "level 2" and as `levelList[1]`.
  EXPECT_TRUE(Logged("SCR_GameManager: level 2: field 'levelList[1]'"));
  EXPECT_TRUE(Logged("levels/none.json"));
  EXPECT_EQ(game.Level(), nullptr) << "no level on the board";
  // The index stays on the unreadable entry instead of skipping ahead, so the screen agrees with
  // the message about which level failed.
  EXPECT_EQ(game.manager->CurrentIndexLevel(), 1);
  game.manager->levelInputField->SetText("2");  // the cheat field's way on
  game.manager->ChangeLevel();
  game.world.Step();
  EXPECT_NE(game.Level(), nullptr) << "the levels after it still play";
}

TEST_F(GameScreen, ALevelStillBeingFetchedIsPlayedOnceItsFilesAreHere) {
  // Entry 1 is read from its file; the page says its files are on their way until `here`.
  auto fetched = game.world.engine.Assets().Load<platform::DeferredTemplate>("test_level.json");
  ASSERT_TRUE(fetched);
  // Only this entry depends on the file. The others were made from a template that is already
  // loaded, so the first level plays while this one is held back.
  game.levels->levelList[1] = fetched;
  bool here = false;
  std::vector<std::string> asked;
  platform::SetContentReadyForTests([&](const std::string& path) {
    asked.push_back(path);
    return path != "test_level.json" || here;
  });
  // The hook is global and its lambda refers to the locals `asked` and `here`. Declared after
  // them, this guard is destroyed before them, so the hook is cleared while they still exist, also
  // when an assertion leaves the test early.
  struct Restore {
    ~Restore() { platform::SetContentReadyForTests(nullptr); }
  } restore;
  Open();
  game.world.Step(2);
  EXPECT_NE(std::find(asked.begin(), asked.end(), "test_level.json"), asked.end())
      << "the next level is asked for while the first is played";
  EXPECT_FALSE(fetched->Loaded()) << "and not read before its files are here";

  game.Solve();
  game.world.Step(3);
  game.manager->ProcessToNextLevelButton();
  game.world.Step(3);
  // The next button has been accepted, but there is no level object until the files are here. The
  // waiting object stands in for it, and code that uses `Level()` has to cope with null in this
  // state.
  EXPECT_EQ(game.Level(), nullptr);
  EXPECT_TRUE(game.manager->levelWaitingObj->ActiveSelf()) << "the player sees it coming";
  // Nobody presses anything after this: the screen has to notice by itself, within two frames,
  // that the files have come.
  here = true;
  game.world.Step(2);
  ASSERT_NE(game.Level(), nullptr);
  EXPECT_TRUE(fetched->Loaded());
  EXPECT_EQ(game.manager->CurrentIndexLevel(), 1);
  EXPECT_FALSE(game.manager->levelWaitingObj->ActiveSelf());
  // Waiting is not a failure. The unreadable level's message begins with this same text, so its
  // absence shows that the wait did not go down that path.
  EXPECT_FALSE(Logged("SCR_GameManager: level"));
}

TEST(GameScreenWaiting, WhileALevelIsAwaitedNothingOfALevelShowsAndAfterAWhileTheScreenSaysWhy) {
  // The level awaited when the screen opens (a first visit offline) and the one after a solved
  // level (Next pressed, offline since): the screen had shown Next in both before.
  const struct {
    const char* name;
    int awaited;
  } cases[] = {{"when the screen opens", 0}, {"after Next", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameScreenWorld world;
    auto fetched = world.world.engine.Assets().Load<platform::DeferredTemplate>("test_level.json");
    ASSERT_TRUE(fetched);
    // The awaited entry is replaced before the first step. With index 0 the screen opens straight
    // into waiting; with index 1 the first level has to be solved and left before the wait begins.
    world.levels->levelList[c.awaited] = fetched;
    bool here = false;
    platform::SetContentReadyForTests(
        [&](const std::string& path) { return path != "test_level.json" || here; });
    struct Restore {
      ~Restore() { platform::SetContentReadyForTests(nullptr); }
    } restore;
    SCR_PlayerProfile::LoadProfile(*world.catalogue, true);
    world.world.Step();
    if (c.awaited == 1) {
      ASSERT_NE(world.Level(), nullptr);
      world.Solve();
      world.world.Step(3);
      ASSERT_TRUE(world.manager->NextLevelBtn->ActiveSelf());
      world.manager->ProcessToNextLevelButton();
    }
    SCR_GameManager& screen = *world.manager;
    // The state that must hold for the whole wait; only the explaining line differs between its
    // early and its late part.
    const auto expectWaiting = [&](bool lineShown) {
      EXPECT_EQ(world.Level(), nullptr);
      EXPECT_TRUE(screen.levelWaitingObj->ActiveSelf());
      EXPECT_FALSE(screen.NextLevelBtn->ActiveSelf()) << "nothing to move on from";
      EXPECT_FALSE(screen.HintBtn->ActiveSelf()) << "no level to hint";
      EXPECT_FALSE(screen.EraserBtn->ActiveSelf()) << "no level to rub";
      EXPECT_EQ(screen.Question->GetText(), "") << "no question without its picture";
      EXPECT_EQ(screen.waitingLine->ActiveSelf(), lineShown);
    };
    // Frame time, not frames: the word comes after waitingLineSeconds whatever the frame rate.
    const int framesBeforeLine =
        static_cast<int>(screen.waitingLineSeconds / world.world.frameSeconds) - 3;
    // The two checks straddle the moment the line appears: three frames short of the wait first,
    // then six frames on, which is three past it. The margin absorbs rounding in the division and
    // the one frame that the opening case has already spent waiting.
    world.world.Step(framesBeforeLine);
    expectWaiting(false);
    world.world.Step(6);
    expectWaiting(true);
    world.world.Step(300);  // it stays as long as the level does not come
    expectWaiting(true);

    // From here the same screen must recover completely: both waiting objects go, the level's
    // buttons return, and the question is filled from the level that has just arrived.
    here = true;
    world.world.Step(2);
    ASSERT_NE(world.Level(), nullptr);
    EXPECT_EQ(screen.CurrentIndexLevel(), c.awaited);
    EXPECT_FALSE(screen.waitingLine->ActiveSelf());
    EXPECT_FALSE(screen.levelWaitingObj->ActiveSelf());
    EXPECT_FALSE(screen.NextLevelBtn->ActiveSelf());
    EXPECT_TRUE(screen.HintBtn->ActiveSelf()) << "the level plays";
    EXPECT_TRUE(screen.EraserBtn->ActiveSelf());
    EXPECT_EQ(screen.Question->GetText(), world.Level()->question);
    world.Solve();
    world.world.Step(3);
    EXPECT_TRUE(world.Level()->isFinishedLevel) << "and can be solved";
  }
}

TEST_F(GameScreen, AWrongStrokeIsUndoneWithTheWrongSound) {
  Open();
  game.Stroke({LevelWorld::kTree, LevelWorld::kTree + Vector2{0.5f, 0}});
  EXPECT_FALSE(game.Level()->isFinishedLevel);
  // A wrong stroke costs no progress: the index stays and the level remains open for another try.
  EXPECT_EQ(game.manager->CurrentIndexLevel(), 0);
  EXPECT_TRUE(game.sound->OneShotSource()->IsPlaying()) << "the wrong sound";
  EXPECT_FALSE(game.sound->ErasingSource()->IsPlaying()) << "the rub stopped at the lift";
}

TEST_F(GameScreen, AWrongStrokeShakesThePictureAndLeavesItExactlyWhereItWas) {
  // This board rests at y -0.2 instead of the origin, so a shake that ended by setting the
  // position to zero would be caught.
  GameObject* board = game.world.engine.CreateObject("Board");
  board->transform().LocalPosition({0, -0.2f, 0});
  game.manager->pictureBoard = &board->transform();
  Open();
  platform::Transform& picture = game.manager->CurrentLevelObject()->transform();
  const platform::Vector3 boardRest = board->transform().LocalPosition();
  const platform::Vector3 pictureRest = picture.LocalPosition();

  float widest = 0;
  // Steps one frame at a time so that board and picture are compared at every point of the shake,
  // and keeps the largest sideways distance for the bounds checked at the end.
  auto watch = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      game.world.Step();
      const float dx = picture.LocalPosition().x - pictureRest.x;
      EXPECT_FLOAT_EQ(board->transform().LocalPosition().x - boardRest.x, dx) << "as one";
      EXPECT_EQ(picture.LocalPosition().y, pictureRest.y) << "only sideways";
      widest = std::max(widest, std::abs(dx));
    }
  };
  game.Stroke({LevelWorld::kTree, LevelWorld::kTree + Vector2{0.5f, 0}}, 0);
  watch(5);
  // A second wrong stroke while it shakes: no shake on top, the same rest afterwards.
  game.Stroke({LevelWorld::kTree, LevelWorld::kTree + Vector2{0.5f, 0}}, 0);
  watch(30);
  // The lower bound proves that the picture moved at all, without which the rest checks would pass
  // for a shake that never ran. The upper bound catches the second shake being added to the first.
  EXPECT_GT(widest, 0.05f);
  EXPECT_LT(widest, 0.2f);
  // Compared exactly, without a tolerance: a small remainder after each wrong stroke would add up
  // and let the picture drift.
  EXPECT_EQ(board->transform().LocalPosition(), boardRest);
  EXPECT_EQ(picture.LocalPosition(), pictureRest);
}

TEST_F(GameScreen, AWrongStrokeFlashesTheCrossAndTheSolveTheTickEachGoingByItself) {
  // The fixture's own marks are plain panels that stay until something hides them. These carry a
  // `PopIn` that hides them after half a second, which is what the last check needs. They are
  // wired in before the first frame.
  auto mark = [&](const char* name) {
    GameObject* o = game.world.engine.CreateObject(name);
    o->AddComponent<platform::PopIn>()->hideAfterSeconds = 0.5f;
    o->SetActive(false);
    return o;
  };
  GameObject* tick = mark("Tick");
  GameObject* cross = mark("Cross");
  game.manager->rightFeedback = tick;
  game.manager->wrongFeedback = cross;
  Open();
  game.Stroke({LevelWorld::kTree, LevelWorld::kTree + Vector2{0.5f, 0}});
  EXPECT_TRUE(cross->ActiveSelf());
  EXPECT_FALSE(tick->ActiveSelf());
  game.Solve();  // quickly after: the cross gives way to the tick
  EXPECT_TRUE(game.Level()->isFinishedLevel);
  EXPECT_TRUE(tick->ActiveSelf());
  EXPECT_FALSE(cross->ActiveSelf());
  // Enough frames for the half second of the `PopIn` to run out.
  game.world.Step(60);
  EXPECT_FALSE(tick->ActiveSelf()) << "gone by itself";
}

/// The screen rectangle of an interface element: (min x, min y, max x, max y).
platform::Rect ScreenRect(const GameObject& element) {
  platform::Vector3 c[4];
  element.GetComponent<platform::RectTransform>()->GetWorldCorners(c);
  // Corners 0 and 2 lie diagonally opposite, so they give the minimum and the maximum as long as
  // the element is not rotated.
  return platform::Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
}

TEST(GameScreenLift, EachLiftThatLeavesPartsSaysWhatHappened) {
  // The fixture's board spans 10 x 10 units round the middle: screen x 40..1040, y 460..1460.
  const platform::Rect board = platform::Rect::MinMax(40, 460, 1040, 1460);
  constexpr float kFound = 0.1f, kWrong = 0.25f;  // loudness tells the two clips apart
  struct Case {
    const char* name;
    std::vector<Vector2> stroke;
    bool found;  // the tick on the part and the found sound; else the cross and the wrong one
    bool tip;    // "Rub it all away in one go"
    int partsLeft;
  };
  const Case cases[] = {
      {"a right part found, one to go", LevelWorld::RubAll(LevelWorld::kCloud), true, false, 1},
      {"a right part rubbed short", LevelWorld::RubSome(LevelWorld::kCloud), false, true, 2},
      {"a tap on nothing", {LevelWorld::kNothing}, false, false, 2},
      {"a graze of a part that must stay",
       {LevelWorld::kTree, LevelWorld::kTree + Vector2{0.5f, 0}},
       false,
       false,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScreenWorld screen;
    // The fixture leaves this clip unset, and its wrong clip is as loud as its others. Both are
    // set here so that the output level alone tells which one played.
    screen.sound->sfx_partFound = menu_test::Level(kFound);
    screen.sound->sfx_wrong = menu_test::Level(kWrong);
    SCR_PlayerProfile::LoadProfile(*screen.catalogue, true);
    screen.world.Step();
    screen.Stroke(c.stroke, 0);
    screen.world.Step();  // the lift's sound is mixed from the next frame
    GameObject& tick = *screen.manager->rightFeedback;
    GameObject& cross = *screen.manager->wrongFeedback;
    EXPECT_EQ(screen.Level()->amoutMask, c.partsLeft) << "the verdict is as before";
    // The graze is recognised by its stroke of exactly two points. A new case with a two-point
    // stroke would also be expected to count no try.
    EXPECT_EQ(SCR_PlayerProfile::TryNumber(), c.stroke.size() == 2 ? 0 : 1)
        << "a counted try, except for the failed graze";
    EXPECT_NEAR(screen.Output(), c.found ? kFound : kWrong, 0.01f);
    EXPECT_EQ(tick.ActiveSelf(), c.found);
    EXPECT_EQ(cross.ActiveSelf(), !c.found);
    EXPECT_EQ(screen.manager->rubTip->ActiveSelf(), c.tip);
    for (GameObject* shown : {&tick, &cross, screen.manager->rubTip.Get()}) {
      // Hidden marks are skipped, since their place means nothing until they are shown.
      if (!shown->ActiveSelf()) continue;
      const platform::Rect r = ScreenRect(*shown);
      EXPECT_TRUE(r.XMin() >= board.XMin() && r.YMin() >= board.YMin() &&
                  r.XMax() <= board.XMax() && r.YMax() <= board.YMax())
          << shown->Name() << " inside the board";
    }
    if (c.found) {
      // A found part draws the tick to its own centre, within one pixel, and not to the point
      // where the finger lifted.
      EXPECT_LT((ScreenRect(tick).Center() - LevelWorld::Screen(LevelWorld::kCloud)).Magnitude(), 1)
          << "the tick sits on the part that was found";
    }
  }
}

TEST(GameScreenLift, TheMarksGoWhereTheStrokeEndedKeptInsideTheBoard) {
  // The board spans screen x 40..1040, y 460..1460; the marks are 200 x 200 and keep 12 px
  // inside its border.
  struct Case {
    const char* name;
    Vector2 end;     // world point where the finger lifts (on nothing to erase)
    // After keeping inside: a centre must stay 12 + 100 px from each border, so x is at least 40 +
    // 112 = 152 and y at most 1460 - 112 = 1348.
    Vector2 centre;  // the cross's centre on screen
  };
  // The eraser works 10 px left of and 20 px above the finger at this frame size.
  const Case cases[] = {
      {"in the open middle", {0, 0.8f}, {530, 1060}},
      {"near the board's top edge", {0, 4.9f}, {530, 1348}},
      {"above the board", LevelWorld::kNothing, {530, 1348}},
      {"beyond its left edge", {-6, 0.8f}, {152, 1060}},
  };
  // One unit is 100 px and the world's origin lies at (540, 960). The end (0, 0.8) gives (540,
  // 1040), and the eraser's offset makes it (530, 1060). The end (0, 4.9) gives y 1470, which is
  // held at 1348; the end (-6, 0.8) gives x -70, which is held at 152.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScreenWorld screen;
    SCR_PlayerProfile::LoadProfile(*screen.catalogue, true);
    screen.world.Step();
    screen.Stroke({c.end}, 0);
    GameObject& cross = *screen.manager->wrongFeedback;
    ASSERT_TRUE(cross.ActiveSelf());
    EXPECT_LT((ScreenRect(cross).Center() - c.centre).Magnitude(), 1)
        << ScreenRect(cross).Center().x << "," << ScreenRect(cross).Center().y;
  }
  GameScreenWorld screen;
  SCR_PlayerProfile::LoadProfile(*screen.catalogue, true);
  screen.world.Step();
  screen.Solve();
  EXPECT_TRUE(screen.manager->rightFeedback->ActiveSelf()) << "the solve's tick";
  // `Solve` rubs the cloud first and the rug second, so the stroke ends on the rug's last point.
  // The offset is the eraser's, 10 px left and 20 px up.
  const Vector2 lift =
      LevelWorld::Screen(LevelWorld::RubAll(LevelWorld::kRug).back()) + Vector2{-10, 20};
  EXPECT_LT((ScreenRect(*screen.manager->rightFeedback).Center() - lift).Magnitude(), 1)
      << "where the stroke ended";
}

TEST_F(GameScreen, TheRubTipComesTheFirstThreeTimesOnly) {
  Open();
  for (int time = 1; time <= 4; ++time) {
    SCOPED_TRACE(time);
    // The fixture's tip does not hide by itself, so it is cleared by hand; otherwise the tip of an
    // earlier round would pass for a new one in the fourth.
    game.manager->rubTip->SetActive(false);
    // A rub that falls short leaves the part to be erased, so the same stroke fails in the same
    // way each time.
    game.Stroke(LevelWorld::RubSome(LevelWorld::kCloud), 0);
    EXPECT_TRUE(game.manager->wrongFeedback->ActiveSelf());
    EXPECT_EQ(game.manager->rubTip->ActiveSelf(), time <= GameScreenWorld::kRubTips);
  }
}

TEST_F(GameScreen, TheRubSoundLoopsOnlyWhileTheFingerIsDown) {
  Open();
  game.world.input.PointerDown(LevelWorld::Screen(LevelWorld::kCloud));
  game.world.Step();
  EXPECT_TRUE(game.manager->isPlaying);
  // The first move is 0.1 × 0, which leaves the finger where it pressed: the sound has to run
  // while the finger rests as well as while it moves.
  for (int i = 0; i < 5; ++i) {
    game.world.input.PointerMove(LevelWorld::Screen(LevelWorld::kCloud + Vector2{0.1f * i, 0}));
    game.world.Step();
    EXPECT_TRUE(game.sound->ErasingSource()->IsPlaying());
    EXPECT_NEAR(game.Output(), GameScreenWorld::kLoud, 0.01f);
  }
  game.world.input.PointerUp();
  game.world.Step();
  EXPECT_FALSE(game.manager->isPlaying);
  EXPECT_FALSE(game.sound->ErasingSource()->IsPlaying());
}

TEST_F(GameScreen, APressOnTheInterfaceNeverReachesTheLevel) {
  Open();
  game.world.input.PointerDown(GameScreenWorld::Centre(game.hintButton->gameObject()));
  game.world.Step();
  // Where the press begins decides for the whole gesture. The flag holds until the release, so
  // dragging off the button cannot turn the press into a stroke.
  EXPECT_TRUE(game.manager->isClickOnUI);
  EXPECT_FALSE(game.manager->isPlaying);
  // Dragged onto the picture, still not a stroke.
  game.world.input.PointerMove(LevelWorld::Screen(LevelWorld::kCloud));
  game.world.Step();
  EXPECT_FALSE(game.manager->isPlaying);
  EXPECT_FALSE(game.Level()->cardInput->IsScratching());
  game.world.input.PointerUp();
  game.world.Step();
  EXPECT_FALSE(game.manager->isClickOnUI);
  EXPECT_FALSE(game.Level()->isFinishedLevel);
}

TEST_F(GameScreen, AStrokeThatEndsOverAButtonStillLifts) {
  Open();
  // The mirror image of a press that begins on a button: this one begins on the picture, so it
  // belongs to the level to its end, even when the finger lifts over the interface.
  const Vector2 overHint = GameScreenWorld::Centre(game.hintButton->gameObject());
  game.world.input.PointerDown(LevelWorld::Screen(LevelWorld::kCloud));
  game.world.Step();
  ASSERT_TRUE(game.manager->isPlaying);
  ASSERT_TRUE(game.Level()->cardInput->IsScratching()) << "the card saw the press";
  game.world.input.PointerMove(overHint);
  game.world.Step();
  EXPECT_FALSE(game.manager->isClickOnUI) << "the press began on the picture";
  game.world.input.PointerUp();
  game.world.Step();
  EXPECT_FALSE(game.manager->isPlaying) << "the lift reached the level";
  EXPECT_FALSE(game.Level()->cardInput->InputEnabled);
  // Each part has a card of its own that follows the pointer. One that missed the lift would go on
  // scratching at the next movement.
  for (SCR_ScratchCard* card : game.world.engine.FindObjectsOfType<SCR_ScratchCard>())
    EXPECT_FALSE(card->IsScratching()) << "every tracker saw the lift";
}

// A development build for the length of a scope: the space key's test eraser answers there.
struct DevelopmentBuild {
  // `std::exchange` switches the flag and keeps its old value in one step. The flag is static, so
  // the destructor must restore it for the tests that follow, also when an assertion ends the
  // scope early.
  bool before = std::exchange(SCR_GameConfig::IS_RELEASE_VERSION, false);
  ~DevelopmentBuild() { SCR_GameConfig::IS_RELEASE_VERSION = before; }
};

TEST_F(GameScreen, TheSpaceKeysTestEraserOnlyInADevelopmentBuild) {
  Open();
  const auto brushBefore = game.Level()->brushEraser.Get();
  ASSERT_TRUE(SCR_GameConfig::IS_RELEASE_VERSION);  // as shipped
  game.world.input.KeyPress("space");
  game.world.Step();
  EXPECT_EQ(game.Level()->brushEraser.Get(), brushBefore) << "a release has no test eraser";
  DevelopmentBuild development;
  game.world.input.KeyPress("space");
  game.world.Step();
  EXPECT_EQ(game.Level()->brushEraser.Get(), game.brushes[1]) << "the test brush";
}

TEST_F(GameScreen, TheLoadingCircleBlocksPressesTheSpaceKeyAndTheHintCheck) {
  DevelopmentBuild development;
  Open();
  const auto brushBefore = game.Level()->brushEraser.Get();
  // A used hint would normally make the screen hide the hint button in its next frame. The button
  // staying visible below shows that this check is held back too.
  game.manager->WasUseHint(true);
  game.loadingCircle->SetActive(true);
  game.world.input.KeyPress("space");
  game.world.input.PointerDown(LevelWorld::Screen(LevelWorld::kCloud));
  game.world.Step();
  EXPECT_FALSE(game.manager->isPlaying);
  EXPECT_EQ(game.Level()->brushEraser.Get(), brushBefore);
  EXPECT_TRUE(game.hintButton->gameObject().ActiveSelf());
  // The press is released while the circle is still up, so no held finger carries over into the
  // part of the test where input works again.
  game.world.input.PointerUp();
  game.world.Step();
  // Once the circle goes, each works again.
  game.loadingCircle->SetActive(false);
  game.world.input.KeyPress("space");
  game.world.Step();
  EXPECT_EQ(game.Level()->brushEraser.Get(), game.brushes[1]) << "the test brush";
  EXPECT_FALSE(game.hintButton->gameObject().ActiveSelf()) << "one hint per level";
}

TEST_F(GameScreen, AHintOfflineShowsTheNoConnectionPopupAndTheHintStaysUsable) {
  game.StartAds();
  Open();
  game.Tap(game.hintButton->gameObject());
  ASSERT_FALSE(game.web->Requests().empty());
  // The last request is the connection check that the hint press sent; the one from `StartAds` has
  // been answered already. An error text with status 0 stands for being offline, an empty one with
  // 200 for being online.
  game.web->Requests().back()->Complete("Could not connect", 0);
  game.world.Step(2);
  EXPECT_TRUE(game.noConnection->ActiveSelf());
  EXPECT_FALSE(game.loadingCircle->ActiveSelf());
  EXPECT_TRUE(game.hintButton->Interactable());
  EXPECT_TRUE(game.hintButton->gameObject().ActiveSelf());
  EXPECT_EQ(ButtonClicks("button_hint"), 1);
}

TEST_F(GameScreen, ARewardedHintClosedEarlyGivesNoHint) {
  game.StartAds();
  Open();
  game.Tap(game.hintButton->gameObject());
  game.web->Requests().back()->Complete("", 200);
  game.world.Step(2);
  EXPECT_TRUE(game.loadingCircle->ActiveSelf());
  EXPECT_FALSE(game.hintButton->Interactable());
  // The advertisement needs some frames to load, so this waits for it with a limit of 120. The
  // assertion after the loop tells an opened advertisement from a wait that ran out.
  for (int i = 0; i < 120 && !game.ads->CurrentOverlay(); ++i)
    game.world.Step();
  ASSERT_TRUE(game.ads->CurrentOverlay()) << "the advertisement opened";
  game.ads->CloseEarly();
  game.world.Step(3);
  EXPECT_FALSE(game.loadingCircle->ActiveSelf());
  EXPECT_TRUE(game.hintButton->Interactable());
  // The close alone must not count as a reward: the hint remains unused and its button can be
  // pressed again.
  EXPECT_FALSE(game.manager->WasUseHint());
  EXPECT_TRUE(game.hintButton->gameObject().ActiveSelf()) << "the hint button stays";
}

TEST_F(GameScreen, ARewardedHintWatchedToTheEndUsesTheHint) {
  game.StartAds();
  Open();
  game.Tap(game.hintButton->gameObject());
  game.web->Requests().back()->Complete("", 200);
  for (int i = 0; i < 120 && !game.ads->CurrentOverlay(); ++i)
    game.world.Step();
  ASSERT_TRUE(game.ads->CurrentOverlay());
  // Watching to the end earns the reward, but the overlay stays until it is closed, so the same
  // closing call follows as in the case without a reward.
  game.ads->WatchToEnd();
  game.ads->CloseEarly();
  game.world.Step(3);
  EXPECT_TRUE(game.manager->WasUseHint());
  EXPECT_TRUE(Logged("use hint"));
  EXPECT_TRUE(game.Erase("Cloud")->showHint) << "the listed parts pulse";
  EXPECT_TRUE(game.Erase("Rug")->showHint);
  EXPECT_FALSE(game.loadingCircle->ActiveSelf());
  EXPECT_FALSE(game.hintButton->gameObject().ActiveSelf()) << "one hint per level";
}

TEST_F(GameScreen, TheCheatFieldChangesTheLevelOnlyForANumberOfTheList) {
  struct Case {
    const char* text;
    bool replaced;
    int index;  // the index afterwards; the screen starts at 2
    const char* fieldAfter;
  };
  // The list has ten levels, so valid numbers run from 0 to 9 and spaces round them are accepted.
  // Text that is no whole number leaves the index at 0, while a number outside the list leaves it
  // at 2. In both cases the level on screen stays and the field says "failed".
  for (const Case& c :
       {Case{"3", true, 3, "3"}, Case{" 7 ", true, 7, " 7 "}, Case{"abc", false, 0, "failed"},
        Case{"3x", false, 0, "failed"}, Case{"", false, 0, "failed"},
        Case{"10", false, 2, "failed"}, Case{"-1", false, 2, "failed"}}) {
    SCOPED_TRACE(std::string("field '") + c.text + "'");
    GameScreenWorld screen;
    SCR_PlayerProfile::LoadProfile(*screen.catalogue, true);
    SCR_PlayerProfile::CurrentPlayerLevel(2);
    screen.world.Step();
    GameObject* before = screen.manager->CurrentLevelObject();
    screen.cheatField->SetText(c.text);
    screen.manager->ChangeLevel();
    screen.world.Step();
    EXPECT_EQ(screen.manager->CurrentLevelObject() != before, c.replaced);
    EXPECT_TRUE(screen.manager->CurrentLevelObject() != nullptr) << "a level is always on screen";
    EXPECT_EQ(screen.manager->CurrentIndexLevel(), c.index);
    EXPECT_EQ(screen.cheatField->GetText(), c.fieldAfter);
  }
}

TEST_F(GameScreen, TheNextButtonBeforeCompletionOnlyReportsAndPlaysThePressSound) {
  Open();
  GameObject* level = game.manager->CurrentLevelObject();
  // Called directly because the button itself is hidden until the level is solved.
  game.manager->ProcessToNextLevelButton();
  game.world.Step();
  EXPECT_EQ(ButtonClicks("button_next"), 1);
  EXPECT_NEAR(game.Output(), GameScreenWorld::kLoud, 0.01f) << "the press sound";
  EXPECT_EQ(game.manager->CurrentLevelObject(), level);
  EXPECT_EQ(game.manager->CurrentIndexLevel(), 0);
}

TEST_F(GameScreen, EachPanelPausesTheSurfacesUntilItsOwnToggleClosesIt) {
  Open();
  SCR_GameManager& m = *game.manager;
  struct Panel {
    const char* name;
    std::function<void()> toggle;
    platform::GameObject* panel;
  };
  const Panel panels[] = {
      {"settings", [&m] { m.UISettignButton(); }, m.settingPanel.Get()},
      {"erasers", [&m] { m.UIShowHideEraserSelect(); }, m.eraserSelectPanel.Get()},
      {"cheat", [&m] { m.ShowHideCheat(); }, m.cheatCanvas.Get()},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.name);
    p.toggle();
    EXPECT_TRUE(m.isPauseGame);
    EXPECT_TRUE(p.panel->ActiveSelf());
    p.toggle();
    EXPECT_FALSE(m.isPauseGame);
    EXPECT_FALSE(p.panel->ActiveSelf());
  }
  // One report for opening and one for closing, since the toggle logs every press.
  EXPECT_EQ(ButtonClicks("button_select_eraser"), 2);
}

TEST_F(GameScreen, TheBackKeyClosesTheTopmostPopupOrPanelThenGoesToTheMenu) {
  Open();
  SCR_GameManager& m = *game.manager;
  // The order of closing is the controller's own and not the reverse of opening: settings opens
  // first here, yet closes before the erasers. The popup goes ahead of both panels.
  m.UISettignButton();
  m.UIShowHideEraserSelect();
  m.ShowInternetConnectionPopup();
  // Each press closes one, the popup first; the surfaces run again once no panel is open.
  struct Step {
    const char* closes;
    platform::GameObject* object;
  } steps[] = {{"no-connection popup", m.internetPopupObj.Get()},
               {"settings", m.settingPanel.Get()},
               {"erasers", m.eraserSelectPanel.Get()}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.closes);
    ASSERT_TRUE(step.object->ActiveSelf());
    game.world.input.KeyPress(SCR_GameManager::kBackKey);
    game.world.Step();
    EXPECT_FALSE(step.object->ActiveSelf());
  }
  // Checked after the last step because two panels were open: closing one must not end the pause
  // while the other still covers the picture.
  EXPECT_FALSE(m.isPauseGame);
  EXPECT_EQ(ButtonClicks(AnalyticManager::btnHomeName), 0);
  // With nothing open, back is the home button.
  game.world.input.KeyPress(SCR_GameManager::kBackKey);
  game.world.Step();
  EXPECT_EQ(ButtonClicks(AnalyticManager::btnHomeName), 1);
}

TEST_F(GameScreen, CheatCompletionAtTheFurthestLevelPaysAndTheNextButtonBringsItBack) {
  Open();
  game.manager->CheatCompleteLevel();
  game.world.Step();
  EXPECT_EQ(SCR_PlayerProfile::PlayerCoin(), 50);
  // The cheat pays like a real completion but does not advance the index, which is why the next
  // button builds level 0 again as a new object.
  EXPECT_EQ(game.manager->CurrentIndexLevel(), 0);
  GameObject* before = game.manager->CurrentLevelObject();
  game.manager->ProcessToNextLevelButton();  // no ads manager: on at once
  game.world.Step();
  EXPECT_NE(game.manager->CurrentLevelObject(), before);
  EXPECT_EQ(game.manager->CurrentIndexLevel(), 0) << "the same level again";
}

TEST_F(GameScreen, ReleaseBuildsHideTheCheatControlsAndTheNoConnectionPopupStartsHidden) {
  // Both are switched on before the first frame, as a scene saved with them visible would have
  // them, so the checks show that the controller itself hides them.
  game.manager->cheatCanvas->SetActive(true);
  game.noConnection->SetActive(true);
  Open();
  EXPECT_FALSE(game.manager->cheatCanvas->ActiveSelf());
  EXPECT_FALSE(game.noConnection->ActiveSelf());
}

}  // namespace

namespace {

TEST(GameScreenDot, ShownWhileAnAdvertisementEraserIsNotOwnedOrTheFreeSpinIsDue) {
  struct Case {
    const char* name;
    bool adsEraserOwned;
    int spinDueInSeconds;  // negative: already due
    bool shown;
  };
  for (const Case& c : {Case{"all owned, spin not due", true, 3600, false},
                        Case{"an advertisement eraser not owned", false, 3600, true},
                        Case{"all owned, free spin due", true, -60, true}}) {
    SCOPED_TRACE(c.name);
    GameScreenWorld game;
    // The type is changed before the profile is loaded from the catalogue, so that eraser counts
    // as one to be earned through an advertisement until the case unlocks it.
    game.catalogue->erasers[1].type = TypeGetEraser::ADS;
    SCR_PlayerProfile::LoadProfile(*game.catalogue, true);
    if (c.adsEraserOwned) SCR_PlayerProfile::UnlockEraser("0001");
    SCR_PlayerProfile::NextSpinnerClock(
        (game.clock->Now() + platform::TimeSpan::FromSeconds(c.spinDueInSeconds)).ToText());
    auto* dot = game.world.engine.CreateObject("Dot")->AddComponent<platform::Image>();
    // The dot starts in the opposite of the expected state, so the check passes only if the
    // controller sets it, in the hidden case as well as in the shown ones.
    dot->Enabled(!c.shown);
    game.manager->notiImg = dot;
    game.world.Step();
    EXPECT_EQ(dot->Enabled(), c.shown) << "from the first frame";
  }
}

}  // namespace

namespace {

TEST(GameScreenHint, AnAdvertisementThatEndsAfterTheScreenIsGoneTouchesNothing) {
  GameScreenWorld game;
  game.StartAds();
  SCR_PlayerProfile::LoadProfile(*game.catalogue, true);
  game.world.Step();
  game.Tap(game.hintButton->gameObject());
  game.web->Requests().back()->Complete("", 200);
  for (int i = 0; i < 120 && !game.ads->CurrentOverlay(); ++i)
    game.world.Step();
  ASSERT_TRUE(game.ads->CurrentOverlay());
  platform::Destroy(&game.manager->gameObject());  // the screen was left meanwhile
  // The pointer would dangle once the object is destroyed. The fixture's destructor does not use
  // it; it removes the ads manager through its own reference.
  game.manager = nullptr;
  game.world.Step();
  game.ads->WatchToEnd();
  game.ads->CloseEarly();
  game.world.Step(3);  // the reward and the close arrive for a screen that is gone
  // This is the text a granted hint logs, so its absence shows that the reward did not reach the
  // screen that was destroyed while the advertisement was open.
  EXPECT_FALSE(game.world.log->Contains("use hint"));
}

}  // namespace
