// The tween curves land exactly on their ends, and a tween routine ends exactly at 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "support/test_world.h"

using namespace platform;
using rubout_test::TestWorld;

namespace {

// Checks the easing curves as plain functions of progress, then the Tween routine that hands
// progress to a callback frame by frame. The kEases table drives the shared curve checks, and its
// monotonic flag leaves out the curve that passes 1 and comes back. For the routine, the fixture
// makes an object with a Tweener and steps the world once; Run then starts a tween that records
// every value in applied, so the tests read order, count and last value from that list.
struct EaseCase {
  const char* name;
  Ease ease;
  bool monotonic;
};
const EaseCase kEases[] = {
    {"linear", Ease::Linear, true},     {"in quad", Ease::InQuad, true},
    {"out quad", Ease::OutQuad, true},  {"in-out quad", Ease::InOutQuad, true},
    {"out back", Ease::OutBack, false},
};

}  // namespace

TEST(TweenCurves, EveryEaseStartsAtZeroEndsAtOneAndClamps) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    // Compared exactly, not within a tolerance: a curve ending a little short of 1 would leave
    // whatever it moves a little short of its target.
    EXPECT_EQ(Eased(c.ease, 0), 0.0f);
    EXPECT_EQ(Eased(c.ease, 1), 1.0f);
    EXPECT_EQ(Eased(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Eased(c.ease, 7), 1.0f);
    float previous = 0;
    for (int i = 1; i <= 100; ++i) {
      const float v = Eased(c.ease, i / 100.0f);
      if (c.monotonic) {
        EXPECT_GE(v, previous) << "at " << i / 100.0f;
      }
      previous = v;
    }
  }
}

TEST(TweenCurves, OutBackOvershootsALittleAndSettles) {
  float peak = 0;
  for (int i = 0; i <= 1000; ++i)
    peak = std::max(peak, Eased(Ease::OutBack, i / 1000.0f));
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(peak, 1.15f);
  // It starts growing at once (no backwards dip at the start: the popup only ever grows).
  EXPECT_GT(Eased(Ease::OutBack, 0.05f), 0.0f);
}

TEST(TweenCurves, BumpAndWobbleAreZeroAtBothEnds) {
  EXPECT_EQ(Bump(0), 0.0f);
  EXPECT_EQ(Bump(1), 0.0f);
  EXPECT_EQ(Bump(-1), 0.0f);
  EXPECT_EQ(Bump(2), 0.0f);
  EXPECT_NEAR(Bump(0.5f), 1.0f, 1e-6f);
  for (int cycles : {1, 3, 5}) {
    SCOPED_TRACE(cycles);
    EXPECT_EQ(Wobble(0, cycles), 0.0f);
    EXPECT_EQ(Wobble(1, cycles), 0.0f);
    EXPECT_EQ(Wobble(1.5f, cycles), 0.0f);
    // It swings to both sides `cycles` times, each swing smaller than the one before.
    int signChanges = 0;
    // The first swing has no earlier one to be smaller than, so lastPeak starts at 2 as its upper
    // bound. last starts at 0, which keeps the first sample from counting as a change of sign.
    float last = 0, lastPeak = 2;
    float swingPeak = 0;
    for (int i = 1; i < 1000; ++i) {
      const float v = Wobble(i / 1000.0f, cycles);
      if (last != 0 && (v < 0) != (last < 0)) {
        EXPECT_LT(swingPeak, lastPeak);
        lastPeak = swingPeak;
        swingPeak = 0;
        ++signChanges;
      }
      swingPeak = std::max(swingPeak, std::abs(v));
      last = v;
    }
    // Each cycle has two swings, and crossings lie only between swings: 3 cycles make 6 swings and
    // 5 crossings. The zeros at both ends are not sampled.
    EXPECT_EQ(signChanges, 2 * cycles - 1);
  }
}

namespace {

struct Tweener : Behaviour {
  std::vector<float> applied;
  void Run(float seconds) {
    StartRoutine(Tween(seconds, [this](float t) { applied.push_back(t); }));
  }
};

class TweenRoutine : public ::testing::Test {
 protected:
  void SetUp() override {
    object = world.engine.CreateObject("tweener");
    tweener = object->AddComponent<Tweener>();
    world.Step();
  }
  TestWorld world;
  GameObject* object = nullptr;
  Tweener* tweener = nullptr;
};

}  // namespace

TEST_F(TweenRoutine, AppliesZeroAtOnceThenOncePerFrameAndEndsExactlyAtOne) {
  world.frameSeconds = 0.04f;
  tweener->Run(0.1f);  // 2.5 frames of 0.04 s
  ASSERT_EQ(tweener->applied.size(), 1u);
  EXPECT_EQ(tweener->applied[0], 0.0f);
  // Three of these ten frames finish the tween: 0.04 / 0.1 = 0.4, 0.08 / 0.1 = 0.8, and 0.12 / 0.1
  // = 1.2 is cut to 1. The other seven must add nothing.
  world.Step(10);
  ASSERT_EQ(tweener->applied.size(), 4u);
  EXPECT_NEAR(tweener->applied[1], 0.4f, 1e-5f);
  EXPECT_NEAR(tweener->applied[2], 0.8f, 1e-5f);
  EXPECT_EQ(tweener->applied[3], 1.0f);
}

TEST_F(TweenRoutine, NoTimeAppliesTheEndAtOnce) {
  for (float seconds : {0.0f, -1.0f}) {
    tweener->applied.clear();
    tweener->Run(seconds);
    world.Step(3);
    // One value only: with no time to fill, the start at 0 is not applied first.
    EXPECT_EQ(tweener->applied, std::vector<float>{1.0f});
  }
}

TEST_F(TweenRoutine, GoesOnWhileGameTimeStandsStillAndEndsWithItsOwner) {
  Time::TimeScale(0);  // interface motion goes on while the game's time stands still
  tweener->Run(0.05f);
  world.Step(5);
  EXPECT_EQ(tweener->applied.back(), 1.0f);
  Time::TimeScale(1);

  tweener->applied.clear();
  tweener->Run(1.0f);
  world.Step(2);
  object->SetActive(false);
  // Counted after the owner is switched off, so any value added by the next five frames shows a
  // routine still running.
  const size_t before = tweener->applied.size();
  world.Step(5);
  EXPECT_EQ(tweener->applied.size(), before);
}
