/*
 * Runs a piece of work on its own thread or, without threads, parks it in a slot that the task
 * owns and a process-wide queue only watches. The main loop and Join both empty the slot through
 * RunOnce, so the work runs at most once, whichever arrives first. One mutex guards the waiting
 * list and the slots' contents, and it is released before any work runs.
 */
#include "platform/services/service_threads.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace platform {

namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::weak_ptr<std::function<void()>>> waiting;
};
Queue& BackgroundQueue() {
  static Queue queue;
  return queue;
}

// Work that throws is logged; it ends neither the thread's process nor the frame.
void RunLogged(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("background work threw: ") + e.what());
  } catch (...) {
    Debug::LogError("background work threw a non-standard exception");
  }
}

// Runs the queued action once: whoever comes first (the main loop or Join) takes it.
void RunOnce(const std::shared_ptr<std::function<void()>>& slot) {
  std::function<void()> work;
  {
    std::lock_guard lock(BackgroundQueue().mutex);
    // The swap leaves the slot empty under the lock, so a second caller finds nothing. Running
    // after the lock is released lets the work queue more work without deadlocking.
    work.swap(*slot);
  }
  if (work) RunLogged(work);
}
}  // namespace

BackgroundTask::BackgroundTask(std::function<void()> work) {
  if (!work) return;
  if (ServiceThreadsAvailable()) {
    thread_ = std::thread([work = std::move(work)] { RunLogged(work); });
    return;
  }
  queued_ = std::make_shared<std::function<void()>>(std::move(work));
  std::lock_guard lock(BackgroundQueue().mutex);
  BackgroundQueue().waiting.push_back(queued_);
}

BackgroundTask::~BackgroundTask() {
  Join();
}

BackgroundTask& BackgroundTask::operator=(BackgroundTask&& other) noexcept {
  if (this != &other) {
    // Assigning over a std::thread that is still joinable terminates the program, so the old work
    // has to end first.
    Join();
    thread_ = std::move(other.thread_);
    queued_ = std::move(other.queued_);
  }
  return *this;
}

void BackgroundTask::Join() {
  if (thread_.joinable()) thread_.join();
  if (queued_) {
    RunOnce(queued_);
    queued_.reset();
  }
}

bool BackgroundTask::Joinable() const {
  return thread_.joinable() || queued_ != nullptr;
}

int RunQueuedBackgroundWork() {
  std::vector<std::weak_ptr<std::function<void()>>> batch;
  {
    std::lock_guard lock(BackgroundQueue().mutex);
    batch.swap(BackgroundQueue().waiting);
  }
  int ran = 0;
  for (const auto& weak : batch) {
    if (auto slot = weak.lock()) {
      const bool pending = [&] {
        std::lock_guard lock(BackgroundQueue().mutex);
        return static_cast<bool>(*slot);
      }();
      if (!pending) continue;
      RunOnce(slot);
      ++ran;
    }
  }
  return ran;
}

}  // namespace platform
