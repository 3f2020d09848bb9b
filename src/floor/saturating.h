#pragma once
// Whole-number sums that stop at the ends of int instead of wrapping: a balance near the top
// plus a prize stays at the top, a counter never turns negative by growing.

#include <climits>
#include <cstdint>

/// a + b, held to [INT_MIN, INT_MAX].
constexpr int SaturatingAdd(int a, int b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
