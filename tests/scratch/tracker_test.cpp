// The scratch input: strokes frame by frame, slots, gates.
#include "scratch/ScratchAsset/Core/scratch_card_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "floor/game_screen_context.h"
#include "scratch/scratch_card.h"
#include "support/test_world.h"

using namespace platform;
using ScratchAsset::Core::SCR_ScratchCardInput;
using ::testing::ElementsAre;

namespace {

std::string P(Vector2 v) {
  return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
}

// Drives a tracker the way its card does, recording its events.
class Tracker : public ::testing::Test {
 protected:
  Tracker() {
    card = world.engine.CreateObject("card")->AddComponent<SCR_ScratchCard>();
    card->Enabled(false);  // the card's own tracker stays out of the way
    tracker = std::make_unique<SCR_ScratchCardInput>(*card);
    tracker->OnScratch.Subscribe([](Vector2 screen) { return screen; });
    tracker->OnScratchStart.Subscribe([this] { events.push_back("start"); });
    tracker->OnScratchHole.Subscribe([this](Vector2 p) { events.push_back("hole " + P(p)); });
    tracker->OnScratchLine.Subscribe(
        [this](Vector2 a, Vector2 b) { events.push_back("line " + P(a) + ">" + P(b)); });
  }
  // One frame: the engine takes the input snapshot, then the card's frame step runs.
  std::vector<std::string> Frame() {
    events.clear();
    world.Step();
    tracker->Update();
    if (tracker->IsScratching()) tracker->Scratch();
    return events;
  }
  std::vector<std::string> Starts(std::vector<std::string> e) {
    std::erase(e, "start");
    return e;
  }

  rubout_test::TestWorld world;
  SCR_ScratchCard* card;
  std::unique_ptr<SCR_ScratchCardInput> tracker;
  std::vector<std::string> events;
};

TEST_F(Tracker, MouseStrokeChainsHolesAndLinesAsTheTableSays) {
  // Without a camera the scratch point is 10 px left of and 20 px above the pointer (the
  // marker's offset at the reference frame's scale), for the mouse and fingers alike.
  world.input.PointerDown({110, 80});  // P1 = (100, 100)
  EXPECT_THAT(Frame(), ElementsAre("start", "hole 100,100"));
  world.input.PointerMove({210, 80});  // P2
  EXPECT_THAT(Starts(Frame()), ElementsAre("line 100,100>200,100"));
  world.input.PointerMove({310, 80});  // P3
  EXPECT_THAT(Starts(Frame()), ElementsAre("line 300,100>100,100"));
  world.input.PointerMove({410, 80});  // P4
  EXPECT_THAT(Starts(Frame()), ElementsAre("line 300,100>400,100"));
  world.input.PointerMove({510, 80});  // P5
  EXPECT_THAT(Starts(Frame()), ElementsAre("line 500,100>300,100"));
  world.input.PointerUp();
  EXPECT_TRUE(Frame().empty());
  EXPECT_FALSE(tracker->IsScratching());
}

TEST_F(Tracker, HeldStillMouseStampsADabEveryFrame) {
  world.input.PointerDown({50, 50});
  EXPECT_THAT(Starts(Frame()), ElementsAre("hole 40,70"));
  EXPECT_THAT(Starts(Frame()), ElementsAre("hole 40,70"));
  EXPECT_THAT(Starts(Frame()), ElementsAre("hole 40,70"));
}

TEST_F(Tracker, TouchThatBeginsAndEndsWithoutMovingStampsNothing) {
  world.input.TouchSupported(true);
  world.input.PointerDown({100, 100}, 0);
  world.input.PointerUp(0);
  EXPECT_TRUE(Frame().empty());  // began: records nothing
  EXPECT_TRUE(Frame().empty());  // ended: its position is not used
  EXPECT_FALSE(tracker->IsScratching());
}

TEST_F(Tracker, TwoFingersEachGetTheirOwnLine) {
  world.input.TouchSupported(true);
  world.input.PointerDown({100, 100}, 0);
  world.input.PointerDown({500, 500}, 1);
  Frame();
  world.input.PointerMove({130, 100}, 0);
  world.input.PointerMove({530, 500}, 1);
  EXPECT_THAT(Starts(Frame()), ElementsAre("hole 520,520", "hole 520,520"))
      << "first recorded positions: holes at the position mapped last";
  world.input.PointerMove({160, 100}, 0);
  world.input.PointerMove({560, 500}, 1);
  EXPECT_THAT(Starts(Frame()), ElementsAre("line 120,120>150,120", "line 520,520>550,520"));
}

TEST_F(Tracker, FingerIdsBeyondTheSlotsAreIgnored) {
  world.input.TouchSupported(true);
  world.input.PointerDown({100, 100}, 9);
  Frame();
  world.input.PointerMove({120, 100}, 9);
  EXPECT_TRUE(Frame().empty());
  EXPECT_FALSE(tracker->IsScratching());
}

TEST_F(Tracker, InterfacePressFreezesEverySlot) {
  world.input.PointerDown({50, 50});
  Frame();
  auto* game = world.engine.CreateObject("GameScreen")->AddComponent<GameScreenContext>();
  game->isClickOnUI = true;
  world.input.PointerMove({90, 50});
  EXPECT_THAT(Starts(Frame()), ElementsAre("hole 40,70")) << "the slot repeats its last dab";
  world.input.PointerUp();
  Frame();
  EXPECT_TRUE(tracker->IsScratching()) << "the release is not seen while the gate is closed";
  game->isClickOnUI = false;
  Frame();
  EXPECT_TRUE(tracker->IsScratching());
}

TEST_F(Tracker, LiftIsSeenEvenInTheFrameInputIsSwitchedOff) {
  world.input.PointerDown({50, 50});
  Frame();
  world.input.PointerUp();
  card->InputEnabled = false;  // the game screen does this at the lift
  EXPECT_TRUE(Frame().empty());
  EXPECT_FALSE(tracker->IsScratching());
}

}  // namespace
