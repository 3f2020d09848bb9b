// Background work of the services: a thread on the desktop, queued for the main loop in the
// browser. The cases hold on both hosts, so the browser build runs them too (scripts/web
// test-unit).
#include "platform/services/service_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "platform/engine/log.h"

namespace {

using platform::BackgroundTask;
using platform::RunQueuedBackgroundWork;

TEST(BackgroundTaskTest, WorkRunsExactlyOnceWhoeverComesFirst) {
  std::atomic<int> runs{0};
  {
    BackgroundTask task([&runs] { ++runs; });
    RunQueuedBackgroundWork();  // the main loop's turn (nothing is queued with threads)
    task.Join();
    EXPECT_FALSE(task.Joinable());
    task.Join();
    RunQueuedBackgroundWork();
  }
  EXPECT_EQ(runs, 1);
}

TEST(BackgroundTaskTest, JoinAndDestructionFinishWorkTheMainLoopHasNotRun) {
  std::atomic<int> runs{0};
  BackgroundTask joined([&runs] { ++runs; });
  joined.Join();
  EXPECT_EQ(runs, 1);
  {
    BackgroundTask dropped([&runs] { ++runs; });
  }
  EXPECT_EQ(runs, 2);
  // Nothing is left for the main loop: what ran is not run again.
  EXPECT_EQ(RunQueuedBackgroundWork(), 0);
  EXPECT_EQ(runs, 2);
}

TEST(BackgroundTaskTest, MovedTasksKeepTheirWorkAndAThrowingOneIsLogged) {
  platform::ScopedLogCapture log;
  std::atomic<int> runs{0};
  std::vector<BackgroundTask> tasks;
  tasks.reserve(3);
  for (int i = 0; i < 3; ++i)
    tasks.emplace_back([&runs] { ++runs; });
  tasks.emplace_back([] { throw std::runtime_error("no disk"); });
  RunQueuedBackgroundWork();
  for (BackgroundTask& task : tasks)
    task.Join();
  EXPECT_EQ(runs, 3);
  EXPECT_TRUE(log->Contains("background work threw: no disk"));
}

}  // namespace
