// Input scripts of the headless runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::InputScript script;
  std::string error;
  // Only how the parser copes matters here: a refused script is as good an outcome as a read one.
  (void)script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
  return 0;
}
