// Routines resume in the right phase of the right frame and end with their owner.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/test_world.h"

using namespace platform;
using rubout_test::TestWorld;
using ::testing::ElementsAre;

namespace {

// Shared by the behaviours below, which append "F<frame>:<what>". The position of an entry shows
// the phase and its prefix the frame. It outlives each test, so the fixture clears it.
std::vector<std::string> trace;

// Notes each frame phase so a routine's resumption can be placed between them.
struct PhaseMarker : Behaviour {
  void FixedUpdate() override {
    trace.push_back("F" + std::to_string(Time::FrameCount()) + ":fixed");
  }
  void Update() override { trace.push_back("F" + std::to_string(Time::FrameCount()) + ":update"); }
  void LateUpdate() override {
    trace.push_back("F" + std::to_string(Time::FrameCount()) + ":late");
  }
};

struct Runner : Behaviour {
  // Both arguments are taken by value because the coroutine outlives the call that starts it. They
  // then live in the coroutine's own frame, and the temporaries at the call site may go.
  Routine Waits(detail::SimpleWait wait, std::string name) {
    co_await std::move(wait);
    trace.push_back("F" + std::to_string(Time::FrameCount()) + ":" + name);
  }
};

class Routines : public ::testing::Test {
 protected:
  // Runs one frame before the test proper, so the Start phase is over and the frame count stands
  // at 1. A routine begun in a test can then resume in frame 2 at the earliest, which is where the
  // expected "F2" entries come from.
  void SetUp() override {
    trace.clear();
    ComponentRegistry::Global().Register<PhaseMarker>("PhaseMarker", -100);
    GameObject* go = world.engine.CreateObject("runner");
    go->AddComponent<PhaseMarker>();
    runner = go->AddComponent<Runner>();
    world.Step();  // frame 1: everything started
    trace.clear();
  }
  TestWorld world;
  Runner* runner = nullptr;
};

// The markers fix where each wait ends: a physics wait between FixedUpdate and Update, a
// next-frame wait between Update and LateUpdate, and an end-of-frame wait after LateUpdate.
TEST_F(Routines, EachWaitResumesInItsPhase) {
  struct Case {
    const char* name;
    std::function<detail::SimpleWait()> wait;
    std::vector<std::string> expected;
  } cases[] = {
      {"next frame",
       [] { return NextFrame(); },
       {"F2:fixed", "F2:update", "F2:next frame", "F2:late"}},
      {"end of frame",
       [] { return EndOfFrame(); },
       {"F2:fixed", "F2:update", "F2:late", "F2:end of frame"}},
      {"physics step",
       [] { return NextPhysicsStep(); },
       {"F2:fixed", "F2:physics step", "F2:update", "F2:late"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.frameSeconds = 0.02f;  // one physics step per frame
    trace.clear();
    runner->StartRoutine(runner->Waits(c.wait(), c.name));
    EXPECT_TRUE(trace.empty()) << "nothing resumes before the next frame";
    world.Step();
    EXPECT_EQ(trace, c.expected);
    // Realign the frame counter for the next case.
    const_cast<TimeState&>(world.engine.TimeData()).frameCount = 1;
  }
}

TEST_F(Routines, SecondsFollowScaledTime) {
  runner->StartRoutine(runner->Waits(WaitForSeconds(0.1f), "done"));
  // Set after the wait has begun, so the wait has to follow the scale that applies while it runs.
  // Frames 2 to 4 add up to 0.075 s, short of 0.1 s, and frame 5 completes it.
  Time::TimeScale(0.5f);
  world.frameSeconds = 0.05f;  // 0.025 s of game time per frame: due in frame 5
  world.Step(3);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "F5:done"), 0);
  world.Step(1);
  EXPECT_THAT(trace, ::testing::Contains("F5:done"));
}

TEST_F(Routines, UntilChecksOncePerFrameAndNestedRoutinesRunFirst) {
  bool ready = false;
  struct Chain : Behaviour {
    std::vector<std::string>* out;
    bool* ready;
    Routine Inner() {
      out->push_back("inner start");
      co_await NextFrame();
      out->push_back("inner end");
    }
    Routine Outer() {
      // This closure captures only a pointer, so it has nothing to destroy and may be written as a
      // temporary inside co_await.
      co_await WaitUntil([this] { return *ready; });
      out->push_back("ready");
      co_await Inner();
      out->push_back("outer end");
    }
  };
  auto* chain = runner->gameObject().AddComponent<Chain>();
  std::vector<std::string> out;
  chain->out = &out;
  chain->ready = &ready;
  chain->StartRoutine(chain->Outer());
  world.Step(2);
  EXPECT_TRUE(out.empty());
  ready = true;
  world.Step();
  // A single frame takes Outer past its condition and straight into Inner, which runs until its
  // own first wait. Outer goes on only after Inner has ended.
  EXPECT_THAT(out, ElementsAre("ready", "inner start"));
  world.Step(3);
  EXPECT_THAT(out, ElementsAre("ready", "inner start", "inner end", "outer end"));
}

TEST_F(Routines, DestroyedOrDeactivatedOwnerNeverResumes) {
  // Taken before the runner is destroyed, since the object outlives its component and is needed
  // again for the second half.
  GameObject& host = runner->gameObject();
  runner->StartRoutine(runner->Waits(NextFrame(), "resumed"));
  world.engine.Destroy(runner);
  world.Step(2);
  EXPECT_THAT(trace, ::testing::Not(::testing::Contains(::testing::HasSubstr("resumed"))));
  // The routine is removed altogether, not merely left waiting for an owner that is gone.
  EXPECT_EQ(world.engine.RunningRoutineCount(), 0u);

  auto* again = host.AddComponent<Runner>();
  again->StartRoutine(again->Waits(WaitForSeconds(0.01f), "after reactivation"));
  again->gameObject().SetActive(false);
  // Active again before any frame has run, yet the routine does not come back: deactivation ends
  // it for good instead of pausing it.
  again->gameObject().SetActive(true);
  world.Step(3);
  EXPECT_THAT(trace,
              ::testing::Not(::testing::Contains(::testing::HasSubstr("after reactivation"))));
}

TEST_F(Routines, StopRoutineEndsOnlyThatOne) {
  RoutineHandle a = runner->StartRoutine(runner->Waits(NextFrame(), "a"));
  RoutineHandle b = runner->StartRoutine(runner->Waits(NextFrame(), "b"));
  runner->StopRoutine(a);
  world.Step();
  // Neither handle is running, for different reasons: a was stopped and b ran to its end. The
  // trace tells them apart.
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  EXPECT_THAT(trace, ::testing::Contains("F2:b"));
  EXPECT_THAT(trace, ::testing::Not(::testing::Contains("F2:a")));
}

// A one-frame wait begun inside a frame callback ends in the next frame, not later in the
// frame that began it.
Routine NoteResumedFrame(detail::SimpleWait wait, int* frame) {
  co_await std::move(wait);
  *frame = Time::FrameCount();
}

TEST(RoutineFrames, OneFrameWaitsBegunInAFrameCallbackResumeInTheNextFrame) {
  rubout_test::RegisterTestTypes();
  struct Wait {
    const char* name;
    std::function<detail::SimpleWait()> make;
  } waits[] = {{"NextFrame", [] { return NextFrame(); }},
               {"WaitForSeconds(0)", [] { return WaitForSeconds(0); }},
               {"WaitForSecondsRealtime(0)", [] { return WaitForSecondsRealtime(0); }},
               {"WaitUntil(true)", [] { return WaitUntil([] { return true; }); }}};
  // Each pair of callback and wait gets a world of its own, so frame counts and routines do not
  // carry over between them.
  for (const char* when : {"Start", "FixedUpdate", "Update"}) {
    for (const Wait& w : waits) {
      SCOPED_TRACE(std::string(w.name) + " from " + when);
      TestWorld world;
      world.frameSeconds = 0.02f;  // one physics step per frame
      GameObject* go = world.engine.CreateObject("hook");
      // Inactive while it is being set up, so no callback can run before the hook knows when to
      // act and what to do. Activation below releases them.
      go->SetActive(false);
      auto* hook = go->AddComponent<rubout_test::CallbackHook>();
      hook->when = when;
      // The -1 marks something that has not happened, which lets the check on begun tell a hook
      // that never fired from a wait that ended in the wrong frame.
      int begun = -1, resumed = -1;
      hook->action = [&] {
        begun = Time::FrameCount();
        hook->StartRoutine(NoteResumedFrame(w.make(), &resumed));
      };
      go->SetActive(true);
      world.Step(4);
      ASSERT_GT(begun, 0);
      EXPECT_EQ(resumed, begun + 1);
    }
  }
}

// GCC 12 destroys a temporary with a destructor twice when it is built in place inside a
// co_await expression, so WaitUntil only takes conditions that cannot be hurt by that.
template <class F>
concept AcceptedByWaitUntil = requires(F&& f) {
  // Turns a call that would not compile into false, so refusals can be tested too. The form of F
  // matters: T& stands for a named callable, plain T for a temporary.
  WaitUntil(std::forward<F>(f));
};
template <class F>
concept AcceptedByWaitWhile = requires(F&& f) {
  WaitWhile(std::forward<F>(f));
};

/// Counts its live copies and fails loudly on a second destruction of one copy.
struct CountedResource {
  static inline int live = 0;
  static inline int doubleDestructions = 0;
  bool alive = true;
  CountedResource() { ++live; }
  // Leaves alive at its default of true instead of copying it, since each copy is a new object
  // with one destruction of its own.
  CountedResource(const CountedResource&) { ++live; }
  // Assignment neither creates nor ends an object, so the live count stays as it is.
  CountedResource& operator=(const CountedResource&) = default;
  ~CountedResource() {
    // The first destruction clears the flag, so a second one on the same object finds it false and
    // is counted.
    if (!alive) ++doubleDestructions;
    alive = false;
    --live;
  }
};

TEST(RoutineConditions, OnlyNamedOrTriviallyDestroyedConditionsAreAccepted) {
  // The captured shared_ptr gives this closure a destructor that does real work. The next one
  // captures a plain pointer and has nothing to destroy; that difference decides the results
  // below.
  auto owning = [r = std::make_shared<int>(1)] { return *r == 1; };
  auto borrowing = [p = &owning] { return (*p)(); };
  using Owning = decltype(owning);
  using Borrowing = decltype(borrowing);
  // Both closures can be called as conditions, so a refusal below comes from how they are
  // destroyed and not from their signature.
  static_assert(std::is_invocable_r_v<bool, Owning&> && std::is_invocable_r_v<bool, Borrowing&>);
  static_assert(AcceptedByWaitUntil<Owning&>, "a named callable is copied safely");
  static_assert(AcceptedByWaitUntil<const Owning&>);
  static_assert(!AcceptedByWaitUntil<Owning>, "a temporary owning closure is refused");
  static_assert(!AcceptedByWaitUntil<std::function<bool()>>, "it may hold one");
  static_assert(AcceptedByWaitUntil<Borrowing>, "nothing to destroy: fine as a temporary");
  static_assert(AcceptedByWaitUntil<bool (*)()>);
  static_assert(!AcceptedByWaitWhile<Owning>);
  static_assert(AcceptedByWaitWhile<Owning&>);
  // An int is trivially destroyed, so this one is refused only because it cannot be called.
  static_assert(!AcceptedByWaitUntil<int>, "not a condition");
}

TEST(RoutineConditions, ANamedConditionKeepsWhatItCapturesAliveUntilTheWaitEnds) {
  struct Waiter : Behaviour {
    bool ready = false;
    bool done = false;
    Routine AwaitReady() {
      // A named local lives in the coroutine's frame across the suspension, and WaitUntil takes
      // its own copy of it. Testing resource.alive in the condition would keep the wait from
      // ending if that copy had been destroyed early.
      auto isReady = [resource = CountedResource(), this] { return resource.alive && ready; };
      co_await WaitUntil(isReady);
      auto stillWaiting = [resource = CountedResource(), this] { return resource.alive && !done; };
      // Set before the wait begins, so the second condition is already false and the wait ends
      // when it is checked.
      done = true;
      co_await WaitWhile(stillWaiting);
    }
  };
  CountedResource::live = 0;
  CountedResource::doubleDestructions = 0;
  {
    // The inner scope ends the world, and any routine still in it, before the final counts are
    // read.
    TestWorld world;
    auto* w = world.engine.CreateObject("w")->AddComponent<Waiter>();
    RoutineHandle h = w->StartRoutine(w->AwaitReady());
    world.Step(2);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_GT(CountedResource::live, 0) << "the wait's copy is alive while it waits";
    w->ready = true;
    world.Step(3);
    EXPECT_FALSE(h.IsRunning());
    // Zero while the world still exists: the finished routine has already released its locals and
    // the copies held by its waits.
    EXPECT_EQ(CountedResource::live, 0);
  }
  EXPECT_EQ(CountedResource::doubleDestructions, 0);
  EXPECT_EQ(CountedResource::live, 0);
}

}  // namespace
