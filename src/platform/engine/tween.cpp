/*
 * Maps linear progress to motion curves, and drives a callback with such progress frame by frame.
 * Tween passes plain linear t; the callback applies a curve itself.
 */
#include "platform/engine/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/math.h"
#include "platform/engine/time.h"

namespace platform {

float Eased(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      // The usual back curve: overshoot constant 1.70158 passes 1 by 10 %.
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1;
      return 1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u;
    }
  }
  return t;
}

float Bump(float t) {
  if (!(t > 0) || !(t < 1)) return 0;
  return std::sin(std::numbers::pi_v<float> * t);
}

float Wobble(float t, int cycles) {
  // The ends return early because the sine of a rounded pi isn't exactly 0; the negated tests also
  // catch NaN.
  if (!(t > 0) || !(t < 1)) return 0;
  return std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(cycles) * t) * (1 - t);
}

Routine Tween(float seconds, std::function<void(float)> apply) {
  if (!(seconds > 0)) {
    apply(1);
    co_return;
  }
  apply(0);
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await NextFrame();
    elapsed += Time::UnscaledDeltaTime();
    // The last step overshoots and is capped: 0.15 s at 0.1 s frames gives 0, about 0.67, then 1.
    apply(std::min(1.0f, elapsed / seconds));
  }
}

}  // namespace platform
