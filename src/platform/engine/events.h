#pragma once
// Multicast events: handlers are called in subscription order, skipped when there are
// none. A handler is known by its identity (target object and member function, or the
// id returned for a free callable), so unsubscribing then subscribing never registers
// it twice. Connect gives a Connection that unsubscribes when it goes, so a subscriber
// that keeps its connections as members is never called after it is destroyed.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/connection.h"
#include "platform/engine/object.h"

namespace platform {

/// Names one subscription of a free callable, for unsubscribing it.
using SubscriptionId = uint64_t;

/// A multicast event whose handlers return R; Invoke gives the last handler's result
/// (none when no handler ran). `Event<Args...>` is the common void form.
template <class R, class... Args>
class MulticastEvent {
 public:
  /// Subscribes target->method. When target is a scene object or component, the
  /// handler is skipped once the target is destroyed.
  template <class T, class M>
  void Subscribe(T* target, M method) {
    Key key = MakeKey(target, method);
    std::shared_ptr<detail::LifeToken> life;
    if constexpr (std::is_base_of_v<Object, T>) life = target->LifeToken();
    state_->handlers.push_back(std::make_shared<Handler>(
        key, std::move(life),
        [target, method](Args... args) { return (target->*method)(args...); }));
  }
  /// Removes the first subscription of target->method, if any.
  template <class T, class M>
  void Unsubscribe(T* target, M method) {
    state_->Remove(MakeKey(target, method));
  }
  /// Subscribes target->method for as long as the returned connection lives.
  template <class T, class M>
  [[nodiscard]] Connection Connect(T* target, M method) {
    Subscribe(target, method);
    return Disconnector(MakeKey(target, method));
  }
  /// Subscribes a free callable for as long as the returned connection lives.
  [[nodiscard]] Connection Connect(std::function<R(Args...)> fn) {
    Key key;
    key.id = Subscribe(std::move(fn));
    return Disconnector(key);
  }
  /// Subscribes a free callable; keep the id to unsubscribe it.
  SubscriptionId Subscribe(std::function<R(Args...)> fn) {
    SubscriptionId id = ++state_->nextId;
    Key key;
    key.id = id;
    state_->handlers.push_back(std::make_shared<Handler>(key, nullptr, std::move(fn)));
    return id;
  }
  void Unsubscribe(SubscriptionId id) {
    Key key;
    key.id = id;
    state_->Remove(key);
  }
  /// Calls every handler in subscription order. Handlers added or removed during the
  /// call take effect from the next call. The outermost call reuses one snapshot buffer,
  /// so raising an event does not allocate once it has been raised before.
  auto Invoke(Args... args) const {
    std::optional<std::conditional_t<std::is_void_v<R>, int, R>> result;
    const auto& handlers = state_->handlers;
    if (!handlers.empty()) {
      std::vector<std::shared_ptr<Handler>> nested;
      std::vector<std::shared_ptr<Handler>>& snapshot = depth_ == 0 ? scratch_ : nested;
      snapshot.assign(handlers.begin(), handlers.end());
      struct Depth {
        int& depth;
        std::vector<std::shared_ptr<Handler>>& snapshot;
        ~Depth() {
          --depth;
          snapshot.clear();  // keeps the capacity, drops the references
        }
      } guard{++depth_, snapshot};
      for (const auto& h : snapshot) {
        if (h->life && !h->life->alive) continue;
        if constexpr (std::is_void_v<R>)
          h->fn(args...);
        else
          result = h->fn(args...);
      }
    }
    if constexpr (!std::is_void_v<R>) return result;
  }
  auto operator()(Args... args) const { return Invoke(args...); }
  bool Empty() const { return state_->handlers.empty(); }
  size_t Count() const { return state_->handlers.size(); }
  void Clear() { state_->handlers.clear(); }

  MulticastEvent() = default;
  // A copy takes the handlers but not the connections: those keep naming the original.
  MulticastEvent(const MulticastEvent& other) : state_(std::make_shared<State>(*other.state_)) {}
  MulticastEvent& operator=(const MulticastEvent& other) {
    if (this != &other) *state_ = *other.state_;
    return *this;
  }
  // Moving carries the connections along with the handlers they name.
  MulticastEvent(MulticastEvent&& other) noexcept
      : state_(std::exchange(other.state_, std::make_shared<State>())) {}
  MulticastEvent& operator=(MulticastEvent&& other) noexcept {
    if (this != &other) state_ = std::exchange(other.state_, std::make_shared<State>());
    return *this;
  }
  ~MulticastEvent() = default;

 private:
  struct Key {
    const void* target = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    SubscriptionId id = 0;
    bool operator==(const Key& o) const {
      return target == o.target && id == o.id && std::memcmp(method, o.method, sizeof method) == 0;
    }
  };
  struct Handler {
    Handler(Key k, std::shared_ptr<detail::LifeToken> l, std::function<R(Args...)> f)
        : key(k), life(std::move(l)), fn(std::move(f)) {}
    Key key;
    std::shared_ptr<detail::LifeToken> life;
    std::function<R(Args...)> fn;
  };

  template <class T, class M>
  static Key MakeKey(T* target, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method), "member pointer too large");
    Key key;
    key.target = target;
    std::memcpy(key.method, &method, sizeof(M));
    return key;
  }
  // The handlers live apart from the event so a connection can hold them weakly.
  struct State {
    std::vector<std::shared_ptr<Handler>> handlers;
    SubscriptionId nextId = 0;
    void Remove(const Key& key) {
      auto it = std::find_if(handlers.begin(), handlers.end(),
                             [&](const std::shared_ptr<Handler>& h) { return h->key == key; });
      if (it != handlers.end()) handlers.erase(it);
    }
  };
  Connection Disconnector(const Key& key) {
    return Connection([weak = std::weak_ptr<State>(state_), key] {
      if (auto state = weak.lock()) state->Remove(key);
    });
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
  mutable std::vector<std::shared_ptr<Handler>> scratch_;  // the outermost call's snapshot
  mutable int depth_ = 0;                                  // calls in progress
};

template <class... Args>
using Event = MulticastEvent<void, Args...>;

}  // namespace platform
