#pragma once
// SIGKILL probes of the economy: a child process plays one value-changing action on a real
// settings file and is killed at a random moment of it; the file must then hold the state
// from before the action or the state after it, nothing between.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>

namespace rubout_test {

/// Trials per probe: RUBOUT_ECONOMY_KILL_TRIALS when set (scripts/kill-test runs 200), else 20,
/// or 6 in a sanitizer build, where each child's screen takes seconds to set up (the optimised
/// builds run the full 20).
inline int EconomyKillTrials() {
  if (const char* text = std::getenv("RUBOUT_ECONOMY_KILL_TRIALS"))
    return std::max(3, std::atoi(text));
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return 6;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  return 6;
#else
  return 20;
#endif
#else
  return 20;
#endif
}

/// Runs `trials` trials. Each runs `prepare()` in this process (the state before), then forks a
/// child that runs `act(ready)`: it sets its screen up, calls `ready()` right before the action
/// and then acts. The first two trials run to their end and time the action; every later one is
/// killed at a random moment of that time after `ready`, log-uniformly from 10 us. `check(trial)`
/// then looks at the file and names the state it found, for the summary (a probe whose kills
/// all land on one state proves little).
inline void RunKillProbe(int trials, unsigned seed, const std::function<void()>& prepare,
                         const std::function<void(const std::function<void()>& ready)>& act,
                         const std::function<std::string(int trial)>& check) {
  std::mt19937 random(seed);
  // The first trials run to their end and time the action; the kills of the others land
  // within that time of its start.
  constexpr int kTimedTrials = 2;
  std::chrono::microseconds window{0};
  std::map<std::string, int> found;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    prepare();
    int signal[2];
    ASSERT_EQ(::pipe(signal), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(signal[0]);
      std::chrono::steady_clock::time_point readyAt;
      act([&] {
        if (::write(signal[1], "r", 1) != 1) _exit(5);
        readyAt = std::chrono::steady_clock::now();
      });
      const std::int64_t took = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - readyAt)
                                    .count();
      if (::write(signal[1], &took, sizeof took) != sizeof took) _exit(5);
      _exit(0);  // no destructors: as abrupt as the kills
    }
    ::close(signal[1]);
    char mark = 0;
    ASSERT_EQ(::read(signal[0], &mark, 1), 1) << "the child died before its action";
    if (trial < kTimedTrials) {
      std::int64_t took = 0;
      ASSERT_EQ(::read(signal[0], &took, sizeof took), static_cast<ssize_t>(sizeof took))
          << "the action did not finish";
      // The faster of the timed runs: the first one pays for cold caches.
      window = trial == 0 ? std::chrono::microseconds(took)
                          : std::min(window, std::chrono::microseconds(took));
      window = std::max(window, std::chrono::microseconds(50));
    } else {
      // Spread evenly over the scales of time, from a few microseconds to the whole action, so
      // the first commits of a short action are hit as often as the late steps of a long one.
      std::uniform_real_distribution<double> scale(std::log(10.0),
                                                   std::log(static_cast<double>(window.count())));
      std::this_thread::sleep_for(
          std::chrono::microseconds(static_cast<std::int64_t>(std::exp(scale(random)))));
      ::kill(child, SIGKILL);
    }
    ::close(signal[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ++found[check(trial)];
  }
  std::string summary;
  for (const auto& [state, count] : found)
    summary += " " + state + " " + std::to_string(count);
  std::printf("%d trials, kills within %lld us:%s\n", trials,
              static_cast<long long>(window.count()), summary.c_str());
}

}  // namespace rubout_test
