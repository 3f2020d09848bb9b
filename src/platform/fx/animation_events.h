#pragma once
// Animation events: a clip names a method ("EventAnim") to call at a time; the animator
// calls it on every behaviour of its own object that knows the name. A behaviour knows
// a name in either of two ways:
//   1. it implements IAnimationEventReceiver::InvokeNamed and returns true for it, or
//   2. its type registered the method once:
//        AnimationEvents::Register<SCR_Effects>("EventAnim", &SCR_Effects::EventAnim);
// (the registration works for subclasses too). A name nobody knows is logged once per
// animator as a warning.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace platform {

/// Implemented by behaviours that dispatch animation events themselves.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  /// Runs the method called name; false when there is none.
  virtual bool InvokeNamed(std::string_view name) = 0;
};

namespace AnimationEvents {
/// Adds a method for name; invoker returns false when the behaviour is not its type.
void RegisterInvoker(std::string name, std::function<bool(Behaviour&)> invoker);

template <class T>
void Register(std::string name, void (T::*method)()) {
  RegisterInvoker(std::move(name), [method](Behaviour& b) {
    T* t = dynamic_cast<T*>(&b);
    if (!t) return false;
    (t->*method)();
    return true;
  });
}

/// Calls name on every enabled behaviour of the object that knows it, in component
/// order; returns how many did.
int Invoke(GameObject& object, std::string_view name);
}  // namespace AnimationEvents

}  // namespace platform
