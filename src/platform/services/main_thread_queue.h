#pragma once
// Hands work from other threads (advertising events, worker completions) to the main thread.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

/// A queue of actions that any thread may add to and the main thread runs once per frame, in
/// arrival order.
class MainThreadQueue {
 public:
  /// Adds an action; safe from any thread, including from inside a running action (it then runs
  /// at the next RunPending, so a self-enqueuing action cannot stall the frame). Empty actions
  /// are ignored.
  void Enqueue(std::function<void()> action);

  /// Main thread only: runs every action queued before this call, oldest first, and returns how
  /// many ran. An action that throws is logged and the rest still run.
  std::size_t RunPending();

  /// How many actions wait to run.
  std::size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;  // reused so an idle frame allocates nothing
};

}  // namespace platform
