#pragma once
// Background work of the services (the analytics start-up check, the push watcher). On the
// desktop each piece runs on a thread of its own. A browser page that is not cross-origin
// isolated has no threads: the browser build then queues the work, and the frame loop runs it on
// the main thread between frames.

#include <functional>
#include <memory>
#include <thread>

namespace platform {

/// Whether the services may start threads of their own (false in the browser build).
bool ServiceThreadsAvailable();

/// One piece of background work: a thread, or without threads an action that waits for the main
/// loop. Join waits for the thread, or runs the action at once when the main loop has not yet.
/// Joined on destruction. Work that throws is logged ("background work threw: …").
class BackgroundTask {
 public:
  BackgroundTask() = default;
  /// Starts `work` on a thread, or queues it for the main loop.
  explicit BackgroundTask(std::function<void()> work);
  ~BackgroundTask();
  BackgroundTask(BackgroundTask&& other) noexcept = default;
  BackgroundTask& operator=(BackgroundTask&& other) noexcept;
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  /// Waits for the work to end (running it here if it still waits for the main loop).
  void Join();
  /// Whether there is work that Join would wait for or run.
  bool Joinable() const;

 private:
  std::thread thread_;
  std::shared_ptr<std::function<void()>> queued_;  // without threads; empty once run
};

/// Runs, on the calling (main) thread, the background work queued so far, oldest first; work it
/// queues waits for the next call. Returns how many ran. The browser's frame loop calls it before
/// each frame; with threads nothing is ever queued.
int RunQueuedBackgroundWork();

}  // namespace platform
