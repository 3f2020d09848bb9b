#pragma once
// Press actions: what a button (or any control) does when it is pressed.
//
// In data, a control lists {target object, method name} pairs. At the press the target's
// behaviours that implement NamedActions are asked, in component order, for an action of
// that name, and the first one found runs. A behaviour publishes its actions once:
//
//   class Menu : public Behaviour, public NamedActions {
//     void PressActions(ActionTable& t) override {
//       t.Add("UIShowShopTab", [this] { UIShowShopTab(); });
//     }
//   };
//
// In code, listeners are std::functions added and removed at run time by id. Data calls
// run first, then the run-time listeners, each guarded: one that throws is logged and the
// rest still run.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace platform {

/// The named actions one behaviour offers to press-action data.
class ActionTable {
 public:
  /// Offers an action under a name (a later one of the same name is ignored).
  void Add(std::string_view name, std::function<void()> action);
  /// The action of that name, or null.
  const std::function<void()>* Find(std::string_view name) const;
  /// Every name offered, in the order added.
  std::vector<std::string> Names() const;

 private:
  std::vector<std::pair<std::string, std::function<void()>>> actions_;
};

/// Implemented by behaviours whose methods press-action data may call by name.
class NamedActions {
 public:
  virtual ~NamedActions() = default;
  /// Lists the actions (called at each press; keep it cheap).
  virtual void PressActions(ActionTable& table) = 0;
};

/// One data-bound call: a method name on a behaviour of the target object.
struct PressAction {
  /// The object whose behaviours are asked.
  Ref<GameObject> target;
  /// The action's name.
  std::string method;

  void Visit(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("method", method);
  }
};

/// The press actions of one control.
class ActionEvent {
 public:
  /// Identifies a run-time listener.
  using ListenerId = uint64_t;

  /// The calls set in data (cloned with the control; targets inside a template follow it).
  std::vector<PressAction> persistentCalls;

  /// Adds a run-time listener; keep the id to remove it.
  ListenerId AddListener(std::function<void()> listener);
  /// Removes a run-time listener; false when there was none with this id.
  bool RemoveListener(ListenerId id);
  /// Removes every run-time listener (the data calls stay).
  void RemoveAllListeners();
  /// Number of run-time listeners.
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }

  /// Runs the data calls, then the listeners. owner names the control in error messages.
  /// A listener removed by an earlier one in the same press does not run.
  void Invoke(const std::string& owner);

  void Visit(FieldVisitor& v) { v.Field("calls", persistentCalls); }

 private:
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace platform
