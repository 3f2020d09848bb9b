#include "platform/engine/events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
