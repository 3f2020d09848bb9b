#pragma once
// A connection owns one subscription to an event or a signal and ends it when it goes, so a
// subscriber that keeps its connections as members is never called after it is destroyed.

#include <functional>
#include <utility>

namespace platform {

/// Owns one subscription and removes it when destroyed, reset or assigned over. It holds
/// the event weakly: an event that goes first leaves nothing to remove. Move-only, so a
/// subscription is removed exactly once.
class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Reset();
      disconnect_ = std::exchange(other.disconnect_, {});
    }
    return *this;
  }
  ~Connection() { Reset(); }
  /// Unsubscribes now; later resets do nothing.
  void Reset() {
    if (auto disconnect = std::exchange(disconnect_, {})) disconnect();
  }
  /// True while this connection still has a subscription to remove.
  bool Connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

}  // namespace platform
