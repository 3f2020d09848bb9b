#include "platform/services/random.h"

#include <algorithm>
#include <limits>

namespace platform {

Random::Random() {
  std::random_device device;
  engine_.seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Computed in 64 bits so that [INT_MIN, INT_MAX) does not overflow.
  std::uniform_int_distribution<std::int64_t> pick(min, static_cast<std::int64_t>(max) - 1);
  return static_cast<int>(pick(engine_));
}

float Random::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  if (min == max) return min;
  // A draw in [0, 1] with both ends reachable: 24 random bits over 2^24 steps.
  const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
  const double unit = static_cast<double>(bits) / static_cast<double>((1u << 24) - 1);
  const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * unit;
  return std::clamp(static_cast<float>(value), min, max);
}

}  // namespace platform
