#pragma once
// The base of everything that lives in a scene (objects and components), and the weak
// reference through which one refers to another.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace platform {

namespace detail {
/// Shared between an object and every reference to it; cleared when the object is
/// destroyed, so a reference reads as empty from that moment on.
struct LifeToken {
  bool alive = true;
};
}  // namespace detail

/// Identity and liveness. Not copyable: an object is a place, not a value.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// A number unique within the process, never reused.
  uint64_t InstanceId() const { return instanceId_; }
  /// False from the moment the object is destroyed (even before it is freed).
  bool IsAlive() const { return life_->alive; }
  /// The token that references hold.
  const std::shared_ptr<detail::LifeToken>& LifeToken() const { return life_; }

 protected:
  /// Marks the object absent for every reference; called once by the engine.
  void MarkDestroyed() { life_->alive = false; }
  friend class Engine;

 private:
  std::shared_ptr<detail::LifeToken> life_;
  uint64_t instanceId_;
};

/// A weak reference to an object or component: reads as empty once the target is
/// destroyed. Never dereference a reference without checking it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit like a pointer
  Ref(T* target)          // NOLINT: implicit like a pointer
      : life_(target ? target->LifeToken() : nullptr), target_(target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(
      const Ref<U>& other)  // NOLINT: implicit like a pointer
      : Ref(static_cast<T*>(other.Get())) {}

  /// The target while it is alive, otherwise null.
  T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::shared_ptr<detail::LifeToken> life_;
  T* target_ = nullptr;
};

/// Whether a raw pointer points to a live object (null and destroyed read the same).
inline bool IsAlive(const Object* o) {
  return o != nullptr && o->IsAlive();
}

}  // namespace platform
