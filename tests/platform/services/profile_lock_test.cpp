// One running game per data folder.
#include "platform/services/profile_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

#include "temp_dir.h"

namespace platform {
namespace {

TEST(ProfileLock, OneHolderAtATimeAndAKilledHolderLetsGo) {
  testing::TempDir dir;
  const std::string data = dir / "rubout";
  ProfileLock::Refusal refusal{};
  {
    auto first = ProfileLock::Acquire(data, &refusal);
    ASSERT_NE(first, nullptr);
    // A second taker (another copy, or `rubout prefs set`) is refused with the message.
    std::string error;
    EXPECT_EQ(ProfileLock::Acquire(data, &refusal, &error), nullptr);
    EXPECT_EQ(refusal, ProfileLock::Refusal::Busy);
    EXPECT_EQ(error, kProfileInUse);
    // Another folder is another profile.
    EXPECT_NE(ProfileLock::Acquire(dir / "other", &refusal), nullptr);
  }
  // Given back when its holder goes.
  EXPECT_NE(ProfileLock::Acquire(data, &refusal), nullptr);

  // A game starting while a command holds the lock for a moment waits for it.
  {
    auto command = ProfileLock::Acquire(data, &refusal);
    ASSERT_NE(command, nullptr);
    std::atomic<bool> waiting{false};
    std::unique_ptr<ProfileLock> game;
    std::thread starting([&] {
      waiting = true;
      game = ProfileLock::Acquire(data, &refusal, nullptr, 60000);
    });
    while (!waiting)
      std::this_thread::yield();
    command.reset();
    starting.join();
    EXPECT_NE(game, nullptr);
  }

  // A holder killed outright leaves no stale lock.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    auto lock = ProfileLock::Acquire(data, &refusal);
    const char byte = lock ? 1 : 0;
    [[maybe_unused]] auto written = ::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 1);
  EXPECT_EQ(ProfileLock::Acquire(data, &refusal), nullptr);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_NE(ProfileLock::Acquire(data, &refusal), nullptr);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(ProfileLock, AFolderThatCannotBeMadeIsAFailureNotABusyProfile) {
  testing::TempDir dir;
  {
    std::FILE* f = std::fopen((dir / "blocker").c_str(), "w");
    std::fclose(f);
  }
  ProfileLock::Refusal refusal{};
  std::string error;
  EXPECT_EQ(ProfileLock::Acquire(dir / "blocker/rubout", &refusal, &error), nullptr);
  EXPECT_EQ(refusal, ProfileLock::Refusal::Failed);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
