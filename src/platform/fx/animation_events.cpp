/*
 * Keeps one process-wide table from event name to registered invokers and dispatches a named event
 * to an object's behaviours, asking each one's own receiver first and the table second.
 */
#include "platform/fx/animation_events.h"

#include <map>
#include <vector>

#include "platform/engine/game_object.h"

namespace platform::AnimationEvents {

namespace {
std::map<std::string, std::vector<std::function<bool(Behaviour&)>>, std::less<>>& Table() {
  static std::map<std::string, std::vector<std::function<bool(Behaviour&)>>, std::less<>> table;
  return table;
}
}  // namespace

void RegisterInvoker(std::string name, std::function<bool(Behaviour&)> invoker) {
  Table()[std::move(name)].push_back(std::move(invoker));
}

int Invoke(GameObject& object, std::string_view name) {
  int called = 0;
  auto entry = Table().find(name);
  for (Behaviour* b : object.GetComponents<Behaviour>()) {
    if (!b->IsAlive() || !b->Enabled()) continue;
    bool done = false;
    if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(b))
      done = receiver->InvokeNamed(name);
    // Reached only when the behaviour has not handled the name itself, and it ends at the first
    // match, so one behaviour counts once at most.
    if (!done && entry != Table().end())
      for (const auto& invoker : entry->second)
        if (invoker(*b)) {
          done = true;
          break;
        }
    if (done) ++called;
    if (!object.IsAlive()) break;
  }
  return called;
}

}  // namespace platform::AnimationEvents
