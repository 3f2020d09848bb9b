#pragma once
// Single-instance component bases: a manager type T reaches its one instance through
// `T::Instance()`.
//
// Instance() returns the stored instance while it is alive; otherwise it searches the
// loaded scenes for a live T and stores it; otherwise it makes a scene object named
// after T, adds a new T and stores that.
//
// At creation (Awake) a Singleton stores itself only when no live instance is stored; a
// SingletonDontDestroy destroys its own object when a live instance exists, otherwise
// stores itself and survives scene changes. A type that overrides Awake without calling
// the base's skips that registration: its instance is then found by the search on first
// use, and found again after it is destroyed.

#include <string>
#include <typeinfo>

#include "platform/engine/engine.h"

namespace flow_detail {
/// The name given to an object made for T: its registered name, else its C++ name.
std::string InstanceObjectName(const std::type_info& type);

/// The accessor both bases share: the stored live instance, else the first live T of the
/// loaded scenes, else a new T on a new object named after T.
template <class T>
T* ResolveInstance(platform::Ref<T>& stored) {
  if (T* live = stored.Get()) return live;
  if (T* found = platform::FindObjectOfType<T>()) {
    stored = found;
    return found;
  }
  platform::GameObject* go =
      platform::Engine::Current().CreateObject(InstanceObjectName(typeid(T)));
  T* made = go->AddComponent<T>();
  stored = made;
  return made;
}
}  // namespace flow_detail

template <class T>
class Singleton : public platform::Behaviour {
 public:
  /// The one instance of T (made when there is none).
  static T* Instance() { return flow_detail::ResolveInstance(instance); }
  /// The stored instance without searching or making one (null when gone).
  static T* StoredInstance() { return instance.Get(); }

 protected:
  void Awake() override {
    if (!instance) instance = static_cast<T*>(this);
  }

 private:
  static inline platform::Ref<T> instance;
};

template <class T>
class SingletonDontDestroy : public platform::Behaviour {
 public:
  /// The one instance of T (made when there is none).
  static T* Instance() { return flow_detail::ResolveInstance(instance); }
  static T* StoredInstance() { return instance.Get(); }

 protected:
  void Awake() override {
    if (T* existing = instance.Get(); existing && existing != this) {
      platform::Destroy(&gameObject());
      return;
    }
    instance = static_cast<T*>(this);
    platform::DontDestroyOnLoad(&gameObject());
  }

 private:
  static inline platform::Ref<T> instance;
};
