#pragma once
// Uniform random numbers for game rules (wheel slot, landing offset, eraser draw).

#include <cstdint>
#include <random>

namespace platform {

/// A seedable source of uniform random numbers. Not thread-safe: one per user.
class Random {
 public:
  /// Seeded from the system's entropy source.
  Random();
  /// Seeded with a fixed value, so a run can be repeated exactly.
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  /// Restarts the sequence from a seed.
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  /// A uniform integer in [min, max); min itself when the range is empty (max <= min).
  int Range(int min, int max);
  /// A uniform float in [min, max], both ends included; the bounds may come in either order.
  float Range(float min, float max);

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
