// Drives the main-thread queue from several producer threads and from the advertising
// service's thread while the main thread drains it, so ThreadSanitizer sees every handover.
// Exits non-zero when an action is lost or runs out of order.

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/services/advertising_service.h"
#include "platform/services/main_thread_queue.h"

int main() {
  using namespace std::chrono_literals;
  // Declared before the advertising service, so it is destroyed after it and is still there for
  // the callbacks that add to it.
  platform::MainThreadQueue queue;
  constexpr int kProducers = 4, kEach = 2000;
  // The next number expected from each producer. Like the failure count, it is touched only by
  // actions running on the main thread, so it needs no lock.
  std::vector<int> next(kProducers, 0);
  int failures = 0;
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p)
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i)
        queue.Enqueue([&, p, i] { failures += next[p]++ != i; });
    });

  platform::AdSimulationSettings settings;
  // No waiting, and a viewer that watches to the end, so the advertisement gives its reward and
  // closes without input.
  settings.loadLatencySeconds = 0;
  settings.viewer = platform::AdViewerMode::WatchToEnd;
  platform::AdvertisingService ads(settings);
  std::vector<std::string> events;
  auto rewarded = ads.CreateRewarded("tsan");
  // The callbacks do nothing but queue an action, so the event list is changed, and Show is
  // called, on the main thread alone.
  rewarded->OnAdLoaded.Subscribe([&] {
    queue.Enqueue([&] {
      events.push_back("loaded");
      rewarded->Show();
    });
  });
  rewarded->OnUserEarnedReward.Subscribe(
      [&](const platform::Reward&) { queue.Enqueue([&] { events.push_back("reward"); }); });
  rewarded->OnAdClosed.Subscribe([&] { queue.Enqueue([&] { events.push_back("closed"); }); });
  rewarded->Load({});

  const auto deadline = std::chrono::steady_clock::now() + 30s;
  std::size_t ran = 0;
  // Waits for 4 * 2000 producer actions plus the three advertising ones, 8003 in all. The deadline
  // ends the loop if an action is lost, and the count then fails the run.
  while ((ran < kProducers * kEach + 3) && std::chrono::steady_clock::now() < deadline) {
    ran += queue.RunPending();
    std::this_thread::yield();
  }
  for (auto& t : producers)
    t.join();
  // Once the service is idle, one last round picks up actions that came late. A surplus one would
  // push the count above 8003 and fail the run too.
  ads.WaitUntilIdle(5s);
  ran += queue.RunPending();

  const bool adsInOrder = events == std::vector<std::string>{"loaded", "reward", "closed"};
  std::printf("queue_tsan: %zu actions ran, %d out of order, advertising events %s\n", ran,
              failures, adsInOrder ? "in order" : "wrong");
  return failures == 0 && adsInOrder && ran == kProducers * kEach + 3 ? 0 : 1;
}
