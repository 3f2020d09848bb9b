/*
 * Runs what a control does when pressed: first the calls set in data, found by name on their
 * target's components, then the run-time listeners. Invoke has each behaviour fill a new
 * ActionTable at every press, so a name is matched against what is offered at that moment. Each
 * action runs inside RunGuarded, which logs an exception and lets the next one run.
 */
#include "platform/ui/action_event.h"

#include <algorithm>
#include <exception>

#include "platform/engine/log.h"

namespace platform {

void ActionTable::Add(std::string_view name, std::function<void()> action) {
  if (Find(name)) return;
  actions_.emplace_back(std::string(name), std::move(action));
}

const std::function<void()>* ActionTable::Find(std::string_view name) const {
  for (const auto& [n, fn] : actions_)
    if (n == name) return &fn;
  return nullptr;
}

std::vector<std::string> ActionTable::Names() const {
  std::vector<std::string> names;
  for (const auto& a : actions_)
    names.push_back(a.first);
  return names;
}

ActionEvent::ListenerId ActionEvent::AddListener(std::function<void()> listener) {
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
  // listener.
  ListenerId id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

bool ActionEvent::RemoveListener(ListenerId id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [&](const auto& l) { return l.first == id; });
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

void ActionEvent::RemoveAllListeners() {
  listeners_.clear();
}

namespace {
void RunGuarded(const std::string& what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogError("Exception in press action " + what + ": " + e.what());
  } catch (...) {
    Debug::LogError("Exception in press action " + what);
  }
}
}  // namespace

void ActionEvent::Invoke(const std::string& owner) {
  // Copies: an action may change this event's lists (or destroy the control).
  std::vector<PressAction> calls = persistentCalls;
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners = listeners_;
  for (const PressAction& call : calls) {
    GameObject* target = call.target.Get();
    if (!target) {
      Debug::LogError("Press action '" + call.method + "' of '" + owner +
                      "': the target object is missing or destroyed");
      // A missing target skips only this call; the remaining calls and the listeners still run.
      continue;
    }
    bool found = false;
    for (Component* c : target->GetComponents<Component>()) {
      auto* named = dynamic_cast<NamedActions*>(c);
      if (!named) continue;
      ActionTable table;
      named->PressActions(table);
      if (const auto* fn = table.Find(call.method)) {
        // Set before the action runs, so one that throws is logged as an exception and not also as
        // a missing name.
        found = true;
        std::function<void()> action = *fn;
        RunGuarded("'" + call.method + "' of '" + owner + "'", action);
        break;
      }
    }
    if (!found)
      Debug::LogError("Press action '" + call.method + "' of '" + owner + "': no behaviour on '" +
                      target->Name() + "' offers an action of that name");
  }
  for (const auto& [id, fn] : listeners) {
    // The copy still holds listeners that a data call or an earlier listener removed, so each id
    // is looked up in the current list. A listener added during the press is not in the copy and
    // first runs at the next press.
    bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                  [id = id](const auto& l) { return l.first == id; });
    if (stillThere) RunGuarded("listener of '" + owner + "'", fn);
  }
}

}  // namespace platform
