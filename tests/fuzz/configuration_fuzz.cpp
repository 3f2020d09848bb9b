// The configuration file: any bytes give settings and problems, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::ParseConfiguration(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  return 0;
}
