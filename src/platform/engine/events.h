#pragma once
// Multicast events: handlers are called in subscription order, skipped when there are
// none. A handler is known by its identity (target object and member function, or the
// id returned for a free callable), so unsubscribing then subscribing never registers
// it twice.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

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
    handlers_.push_back(std::make_shared<Handler>(
        key, std::move(life),
        [target, method](Args... args) { return (target->*method)(args...); }));
  }
  /// Removes the first subscription of target->method, if any.
  template <class T, class M>
  void Unsubscribe(T* target, M method) {
    Remove(MakeKey(target, method));
  }
  /// Subscribes a free callable; keep the id to unsubscribe it.
  SubscriptionId Subscribe(std::function<R(Args...)> fn) {
    SubscriptionId id = ++nextId_;
    Key key;
    key.id = id;
    handlers_.push_back(std::make_shared<Handler>(key, nullptr, std::move(fn)));
    return id;
  }
  void Unsubscribe(SubscriptionId id) {
    Key key;
    key.id = id;
    Remove(key);
  }
  /// Calls every handler in subscription order. Handlers added or removed during the
  /// call take effect from the next call. The outermost call reuses one snapshot buffer,
  /// so raising an event does not allocate once it has been raised before.
  auto Invoke(Args... args) const {
    std::optional<std::conditional_t<std::is_void_v<R>, int, R>> result;
    if (!handlers_.empty()) {
      std::vector<std::shared_ptr<Handler>> nested;
      std::vector<std::shared_ptr<Handler>>& snapshot = depth_ == 0 ? scratch_ : nested;
      snapshot.assign(handlers_.begin(), handlers_.end());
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
  bool Empty() const { return handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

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
  void Remove(const Key& key) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const std::shared_ptr<Handler>& h) { return h->key == key; });
    if (it != handlers_.end()) handlers_.erase(it);
  }

  std::vector<std::shared_ptr<Handler>> handlers_;
  mutable std::vector<std::shared_ptr<Handler>> scratch_;  // the outermost call's snapshot
  mutable int depth_ = 0;                                  // calls in progress
  SubscriptionId nextId_ = 0;
};

template <class... Args>
using Event = MulticastEvent<void, Args...>;

}  // namespace platform
