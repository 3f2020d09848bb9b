#include "support/test_world.h"

namespace rubout_test {

std::vector<std::string>& Recorder::Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void RegisterTestTypes() {
  platform::ComponentRegistry::Global().Register<Recorder>("Recorder");
}

}  // namespace rubout_test
