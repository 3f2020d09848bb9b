// The services' thread-safe signal: connections that end their subscription when they go, on
// any thread, also while the signal is being raised on another.

#include "platform/services/signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using platform::Connection;
using platform::Signal;

TEST(Signal, AConnectionEndsItsSubscriptionExactlyOnceHoweverItGoes) {
  struct Case {
    const char* name;
    std::function<void(std::optional<Connection>&)> end;
  };
  const Case cases[] = {
      {"reset", [](std::optional<Connection>& c) { c->Reset(); }},
      {"destroyed", [](std::optional<Connection>& c) { c.reset(); }},
      {"assigned over", [](std::optional<Connection>& c) { *c = Connection(); }},
      {"moved, then the new owner reset",
       [](std::optional<Connection>& c) {
         Connection moved = std::move(*c);
         c->Reset();  // the moved-from one removes nothing
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Signal<int> signal;
    std::vector<int> seen;
    signal.Subscribe([&](int v) { seen.push_back(v); });
    std::optional<Connection> connection = signal.Connect([&](int v) { seen.push_back(10 * v); });
    EXPECT_EQ(signal.Raise(1), 2u);
    c.end(connection);
    EXPECT_EQ(signal.Count(), 1u);
    EXPECT_EQ(signal.Raise(2), 1u);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
    if (connection) {
      EXPECT_FALSE(connection->Connected());
    }
  }
}

TEST(Signal, AHandlerMayDropItsOwnConnectionAndAConnectionMayOutliveItsSignal) {
  Connection outlives;
  {
    Signal<> signal;
    int calls = 0;
    Connection self;
    self = signal.Connect([&] {
      ++calls;
      self.Reset();  // from inside its own call: must not wait for itself
    });
    outlives = signal.Connect([] {});
    EXPECT_EQ(signal.Raise(), 2u);
    EXPECT_EQ(signal.Raise(), 1u);
    EXPECT_EQ(calls, 1);
  }
  EXPECT_TRUE(outlives.Connected());
  outlives.Reset();  // the signal is gone: nothing to remove, nothing touched
  EXPECT_FALSE(outlives.Connected());
}

// A subscriber on the main thread goes right after dropping its connection while another
// thread keeps raising: its handler must never run on the freed subscriber (the sanitizers see
// it if it does), nor be called once Reset has returned. A call under way when the drop starts
// lingers a little, so a Reset that does not wait for it returns while it still runs.
TEST(Signal, OnceResetReturnsTheHandlerIsNeitherRunningNorCalledWhileAnotherThreadRaises) {
  Signal<int> signal;
  std::atomic<bool> stop{false};
  std::thread raiser([&] {
    while (!stop.load()) {
      signal.Raise(1);
      std::this_thread::yield();
    }
  });
  std::atomic<int> lateCalls{0};
  for (int round = 0; round < 100; ++round) {
    // Outlives the round, so a late call is counted rather than lost.
    struct Round {
      std::atomic<bool> called{false}, dropping{false}, lingered{false}, dropped{false};
    };
    auto state = std::make_shared<Round>();
    auto subscriber = std::make_unique<int>(0);
    Connection connection = signal.Connect([&lateCalls, state, target = subscriber.get()](int v) {
      if (state->dropping.load() && !state->lingered.exchange(true)) {
        for (int i = 0; i < 200; ++i)
          std::this_thread::yield();
      }
      if (state->dropped.load()) {
        lateCalls.fetch_add(1);
        return;
      }
      *target += v;
      state->called.store(true);
    });
    while (!state->called.load())
      std::this_thread::yield();
    state->dropping.store(true);
    connection.Reset();
    state->dropped.store(true);
    subscriber.reset();
  }
  stop.store(true);
  raiser.join();
  EXPECT_EQ(lateCalls.load(), 0);
  EXPECT_EQ(signal.Count(), 0u);
}

}  // namespace
