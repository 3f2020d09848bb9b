/*
 * Passes actions between threads through two vectors: Enqueue appends to one under the lock, and
 * RunPending swaps it with the other, empty one and runs that batch unlocked.
 */
#include "platform/services/main_thread_queue.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"

namespace platform {

void MainThreadQueue::Enqueue(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(action));
}

std::size_t MainThreadQueue::RunPending() {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return 0;
    running_.swap(pending_);
  }
  // Actions run outside the lock so that they may enqueue more work.
  const std::size_t count = running_.size();
  for (auto& action : running_) {
    try {
      action();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("main-thread queue: an action threw: ") + e.what());
    } catch (...) {
      Debug::LogError("main-thread queue: an action threw a non-standard exception");
    }
  }
  // The vector must be empty before the next swap, or finished actions would land in pending_ and
  // run again.
  running_.clear();
  return count;
}

std::size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace platform
