#include "platform/engine/events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

#include "platform/engine/engine.h"
#include "support/test_world.h"

using namespace platform;
using ::testing::ElementsAre;

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnValue(float v) { log->push_back(name + ":" + std::to_string(static_cast<int>(v))); }
};

TEST(Event, CallsInSubscriptionOrderAndNeverTwiceAfterResubscribe) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<float> e;
  e.Invoke(1);  // empty: skipped
  e.Subscribe(&a, &Listener::OnValue);
  e.Subscribe(&b, &Listener::OnValue);
  // The usual guard against double registration.
  e.Unsubscribe(&a, &Listener::OnValue);
  e.Subscribe(&a, &Listener::OnValue);
  e.Unsubscribe(&b, &Listener::OnValue);
  e.Subscribe(&b, &Listener::OnValue);
  e.Invoke(2);
  EXPECT_THAT(log, ElementsAre("a:2", "b:2"));
  EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, FreeCallablesUnsubscribeByIdAndChangesDuringACallWaitForTheNext) {
  Event<> e;
  int calls = 0;
  SubscriptionId second = 0;
  e.Subscribe([&] {
    ++calls;
    e.Unsubscribe(second);
  });
  second = e.Subscribe([&] { calls += 10; });
  e.Invoke();
  EXPECT_EQ(calls, 11) << "removal during a call takes effect next time";
  e.Invoke();
  EXPECT_EQ(calls, 12);
}

TEST(Event, HandlerOfADestroyedComponentIsSkipped) {
  rubout_test::TestWorld world;
  struct Target : Behaviour {
    int hits = 0;
    void Hit() { ++hits; }
  };
  Target* t = world.engine.CreateObject("t")->AddComponent<Target>();
  Event<> e;
  e.Subscribe(t, &Target::Hit);
  e.Invoke();
  EXPECT_EQ(t->hits, 1);
  world.engine.Destroy(t);
  e.Invoke();  // would touch a dead component
  EXPECT_EQ(t->hits, 1);
}

}  // namespace

namespace {
struct Mapper {
  float factor;
  float Map(float v) { return v * factor; }
};
TEST(MulticastEvent, ReturnsTheLastHandlersResultOrNone) {
  MulticastEvent<float, float> map;
  EXPECT_FALSE(map.Invoke(2).has_value()) << "no handler: no result";
  Mapper twice{2}, thrice{3};
  map.Subscribe(&twice, &Mapper::Map);
  map.Subscribe(&thrice, &Mapper::Map);
  EXPECT_EQ(map.Invoke(2), 6.0f);
}
}  // namespace

namespace {
TEST(Event, RaisingAgainFromAHandlerCallsEveryoneInBothCalls) {
  Event<int> e;
  std::vector<std::string> log;
  e.Subscribe([&](int depth) {
    log.push_back("a" + std::to_string(depth));
    if (depth == 0) e.Invoke(1);
  });
  e.Subscribe([&](int depth) { log.push_back("b" + std::to_string(depth)); });
  e.Invoke(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
  log.clear();
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"})) << "the reused snapshot is clean";
}
}  // namespace

namespace {
// A subscriber that keeps its connection as a member, the way components do.
struct Counter {
  int* calls;
  Connection connection;
  void Hit() { ++*calls; }
};

TEST(Connection, ADestroyedSubscriberIsNeverCalled) {
  int calls = 0;
  Event<> e;
  {
    Counter c{&calls, {}};
    c.connection = e.Connect(&c, &Counter::Hit);
    e.Invoke();
  }
  e.Invoke();  // would call through a dangling pointer
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(e.Empty());
}

TEST(Connection, MovedOrResetUnsubscribesOnce) {
  int calls = 0;
  Event<> e;
  Connection first = e.Connect([&] { calls += 1; });
  Connection second = e.Connect([&] { calls += 10; });
  Connection moved = std::move(first);
  // NOLINTBEGIN(bugprone-use-after-move): the moved-from connection is what is checked
  EXPECT_FALSE(first.Connected());
  first.Reset();  // the moved-from connection removes nothing
  // NOLINTEND(bugprone-use-after-move)
  e.Invoke();
  EXPECT_EQ(calls, 11);

  moved.Reset();
  moved.Reset();  // a second reset must not remove a later subscription
  e.Invoke();
  EXPECT_EQ(calls, 21);

  second = e.Connect([&] { calls += 100; });  // assigning over drops the old subscription
  e.Invoke();
  EXPECT_EQ(calls, 121);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Connection, ResubscribingAMemberKeepsOneHandler) {
  int calls = 0;
  Event<> e;
  Counter c{&calls, {}};
  c.connection = e.Connect(&c, &Counter::Hit);
  c.connection = e.Connect(&c, &Counter::Hit);  // the old connection goes after the new one
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Connection, OutlivingOrFollowingAMovedEventIsSafe) {
  int calls = 0;
  Connection kept;
  auto source = std::make_unique<Event<>>();
  kept = source->Connect([&] { ++calls; });
  Event<> moved = std::move(*source);
  source.reset();
  moved.Invoke();
  EXPECT_EQ(calls, 1);
  kept.Reset();  // still names the handler, now in the moved-to event
  EXPECT_TRUE(moved.Empty());
  {
    Event<> gone;
    kept = gone.Connect([&] { ++calls; });
  }
  kept.Reset();  // the event went first: nothing to remove, nothing touched
  EXPECT_FALSE(kept.Connected());
}
}  // namespace
