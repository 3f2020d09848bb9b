/*
 * Checks the queue that carries actions from other threads to the one that calls RunPending.
 * Enqueue only stores an action; RunPending runs what is waiting, in order, and returns how many
 * it took. The tests cover actions that add more work, actions that throw, and several threads
 * adding at once.
 */
#include "platform/services/main_thread_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/log.h"

namespace platform {
namespace {

TEST(MainThreadQueue, RunsInArrivalOrderOnTheCallingThread) {
  MainThreadQueue queue;
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  for (int i = 0; i < 5; ++i)
    queue.Enqueue([&, i] {
      ran.push_back(i);
      threads.push_back(std::this_thread::get_id());
    });
  EXPECT_TRUE(ran.empty());  // nothing runs before the frame does
  EXPECT_EQ(queue.RunPending(), 5u);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  for (auto id : threads)
    EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(queue.RunPending(), 0u);
}

TEST(MainThreadQueue, WorkAddedByAnActionWaitsForTheNextFrame) {
  MainThreadQueue queue;
  std::vector<std::string> ran;
  queue.Enqueue([&] {
    ran.push_back("first");
    queue.Enqueue([&] { ran.push_back("added"); });
  });
  queue.Enqueue([&] { ran.push_back("second"); });
  // Takes only what was waiting when it began. The action added meanwhile stays for the next call,
  // so an action that queues itself again cannot keep a frame from ending.
  queue.RunPending();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(queue.PendingCount(), 1u);
  queue.RunPending();
  EXPECT_EQ(ran.back(), "added");
}

TEST(MainThreadQueue, AThrowingActionIsLoggedAndTheRestRun) {
  ScopedLogCapture log;
  MainThreadQueue queue;
  int after = 0;
  queue.Enqueue([] { throw std::runtime_error("boom"); });
  queue.Enqueue([&] { ++after; });
  queue.Enqueue({});  // empty actions are dropped
  // The throwing action counts as run, the empty one does not, hence 2.
  EXPECT_EQ(queue.RunPending(), 2u);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log->Contains("main-thread queue: an action threw: boom"));
}

TEST(MainThreadQueue, KeepsEachProducersOrderUnderConcurrentEnqueue) {
  MainThreadQueue queue;
  constexpr int kProducers = 4, kEach = 500;
  // Needs no lock: the producers only add actions, and these write to the lists on the draining
  // thread.
  std::vector<std::vector<int>> seen(kProducers);
  std::vector<std::thread> producers;
  producers.reserve(kProducers);
  for (int p = 0; p < kProducers; ++p)
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i)
        queue.Enqueue([&seen, p, i] { seen[p].push_back(i); });
    });
  // The main thread drains while producers are still adding.
  int drained = 0;
  // Ends once all 4 * 500 = 2000 actions have run, so nothing is left in the queue when the
  // producers are joined.
  while (drained < kProducers * kEach)
    drained += static_cast<int>(queue.RunPending());
  for (auto& t : producers)
    t.join();
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(seen[p].size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i)
      ASSERT_EQ(seen[p][i], i) << "producer " << p;
  }
}

}  // namespace
}  // namespace platform
