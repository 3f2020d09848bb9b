// Date-time text as the settings store keeps it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::ParseDateTime(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
