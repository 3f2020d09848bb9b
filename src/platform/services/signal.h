#pragma once
// A thread-safe multicast callback list for service events that may be raised on a thread
// other than the main one (advertising, push messaging).

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/connection.h"

namespace platform {

/// Handlers called in subscription order. Raise copies the list first, so a handler may
/// subscribe or disconnect (the change applies from the next Raise). Handlers run on the
/// raising thread and must not assume it is the main one.
///
/// A connection may be dropped on any thread, also while the signal is being raised on
/// another: once its Reset has returned, its handler is neither running nor called again, so
/// the subscriber may go right after. Reset waits for a call of its handler in progress on
/// another thread; a handler that drops its own connection does not wait for itself. Two
/// handlers on two threads must not each drop the other's connection (each would wait for
/// the other).
template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  // A copy would share the handlers, and the connections of one would end the other's.
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// Adds a handler for as long as the signal lives.
  void Subscribe(Handler handler) { Add(std::move(handler)); }
  /// Adds a handler for as long as the returned connection lives.
  [[nodiscard]] Connection Connect(Handler handler) {
    std::weak_ptr<Slot> slot = Add(std::move(handler));
    return Connection([state = std::weak_ptr<State>(state_), slot] {
      const std::shared_ptr<Slot> held = slot.lock();
      if (!held) return;  // neither the signal nor a raise holds it any more
      // Raises from now on skip the handler; taking the lock once waits for a call already
      // in progress on another thread.
      held->connected.store(false);
      { std::lock_guard calling(held->calling); }
      if (auto signal = state.lock()) {
        std::lock_guard lock(signal->mutex);
        std::erase(signal->slots, held);
      }
    });
  }
  /// Removes every handler.
  void Clear() {
    std::lock_guard lock(state_->mutex);
    state_->slots.clear();
  }
  /// How many handlers are subscribed.
  std::size_t Count() const {
    std::lock_guard lock(state_->mutex);
    return state_->slots.size();
  }
  /// Calls every handler with the arguments; returns how many were called.
  std::size_t Raise(const Args&... args) const {
    std::vector<std::shared_ptr<Slot>> copy;
    {
      std::lock_guard lock(state_->mutex);
      copy = state_->slots;
    }
    std::size_t called = 0;
    for (const auto& slot : copy) {
      std::lock_guard calling(slot->calling);
      if (!slot->connected || !slot->handler) continue;
      slot->handler(args...);
      ++called;
    }
    return called;
  }

 private:
  struct Slot {
    explicit Slot(Handler h) : handler(std::move(h)) {}
    // Held while the handler runs, so a disconnect on another thread waits for the call to
    // end; recursive, so the handler itself may disconnect.
    std::recursive_mutex calling;
    std::atomic<bool> connected{true};
    const Handler handler;
  };
  // The slots live apart from the signal so a connection can hold them weakly.
  struct State {
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Slot>> slots;
  };

  std::weak_ptr<Slot> Add(Handler handler) {
    auto slot = std::make_shared<Slot>(std::move(handler));
    std::lock_guard lock(state_->mutex);
    state_->slots.push_back(slot);
    return slot;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
