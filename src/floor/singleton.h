#pragma once
// Single-instance component bases: a manager type T reaches its one instance through
// `T::Instance()` (or `Singleton<T>::Instance()`).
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
//
// The second parameter is the component class the base derives from (Behaviour unless
// given). A manager that must also be seen through a floor interface names it there:
// `class SCR_GameManager : public Singleton<SCR_GameManager, GameScreenContext>`. The stored
// instance belongs to T alone, so `Singleton<T>::Instance()` reaches the same one whatever
// base T's own Singleton was given.

#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/engine.h"

namespace floor_detail {
/// The name given to an object made for T: its registered name, else its C++ name.
std::string InstanceObjectName(const std::type_info& type);

/// The one stored instance of T, shared by every base T may be reached through.
template <class T>
inline platform::Ref<T> storedInstance;

/// The accessor both bases share: the stored live instance, else the first live T of the
/// loaded scenes, else a new T on a new object named after T.
template <class T>
T* ResolveInstance() {
  platform::Ref<T>& stored = storedInstance<T>;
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
}  // namespace floor_detail

/// What both bases offer: the accessors of T's one stored instance.
template <class T, class Base>
class SingleInstance : public Base {
  static_assert(std::is_base_of_v<platform::Behaviour, Base>);

 public:
  /// The one instance of T (made when there is none).
  static T* Instance() { return floor_detail::ResolveInstance<T>(); }
  /// The stored instance without searching or making one (null when gone).
  static T* StoredInstance() { return floor_detail::storedInstance<T>.Get(); }

 protected:
  /// Drops the stored instance, so the next Instance() searches again (tests' resets).
  static void ForgetInstance() { floor_detail::storedInstance<T>.Reset(); }
  /// Stores `self` as the instance.
  static void StoreInstance(T* self) { floor_detail::storedInstance<T> = self; }
};

template <class T, class Base = platform::Behaviour>
class Singleton : public SingleInstance<T, Base> {
 protected:
  void Awake() override {
    Base::Awake();
    // A dynamic cast: this class may be named only for its Instance() (see the top).
    if (!this->StoredInstance()) this->StoreInstance(dynamic_cast<T*>(this));
  }
};

template <class T, class Base = platform::Behaviour>
class SingletonDontDestroy : public SingleInstance<T, Base> {
 protected:
  void Awake() override {
    Base::Awake();
    T* self = dynamic_cast<T*>(this);
    if (T* existing = this->StoredInstance(); existing && existing != self) {
      platform::Destroy(&this->gameObject());
      return;
    }
    this->StoreInstance(self);
    platform::DontDestroyOnLoad(&this->gameObject());
  }
};
