#pragma once
// A thread-safe multicast callback list for service events that may be raised on a thread
// other than the main one (advertising, push messaging).

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

/// Identifies one subscription, for Unsubscribe. Zero is never a valid id.
using SubscriptionId = std::uint64_t;

/// Handlers called in subscription order. Raise copies the list first, so a handler may
/// subscribe or unsubscribe (the change applies from the next Raise). Handlers run on the
/// raising thread and must not assume it is the main one.
template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler and returns its id.
  SubscriptionId Subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    const SubscriptionId id = ++nextId_;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  /// Removes one handler; unknown ids are ignored.
  void Unsubscribe(SubscriptionId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  /// Removes every handler.
  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  /// How many handlers are subscribed.
  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  /// Calls every handler with the arguments; returns how many were called.
  std::size_t Raise(const Args&... args) const {
    std::vector<std::pair<SubscriptionId, Handler>> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    std::size_t called = 0;
    for (const auto& entry : copy)
      if (entry.second) {
        entry.second(args...);
        ++called;
      }
    return called;
  }

 private:
  mutable std::mutex mutex_;
  SubscriptionId nextId_ = 0;
  std::vector<std::pair<SubscriptionId, Handler>> handlers_;
};

}  // namespace platform
