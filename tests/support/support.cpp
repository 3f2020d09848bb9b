/*
 * Holds the call list shared by every Recorder and the one-shot firing of CallbackHook, whose
 * "routine" case suspends until the next frame before it fires.
 */
#include "support/test_world.h"

namespace rubout_test {

std::vector<std::string>& Recorder::Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void CallbackHook::Start() {
  Recorder::Start();
  Fire("Start");
  if (when == "routine") StartRoutine(FireNextFrame());
}

platform::Routine CallbackHook::FireNextFrame() {
  co_await platform::NextFrame();
  Fire("routine");
}

void CallbackHook::Fire(const char* callback) {
  if (fired || when != callback || !action) return;
  // Set before the action runs, so an action that re-enters a callback of this hook cannot fire
  // twice.
  fired = true;
  action();
}

void RegisterTestTypes() {
  platform::ComponentRegistry::Global().Register<Recorder>("Recorder");
}

}  // namespace rubout_test
