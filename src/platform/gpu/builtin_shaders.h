#pragma once
// Helpers of the built-in shaders that tests and benchmarks check directly.

#include <cstdint>

namespace platform {

/// The progress byte for a sum of red values over count texels: the mean rounded to nearest,
/// except that only an all-255 area gives 255 and only an all-0 area gives 0 (completion is
/// tested by exact equality, so 254.6 must stay 254 and 0.4 must stay 1). 0 when count is 0.
uint8_t ProgressByte(uint64_t sum, uint64_t count);

}  // namespace platform
