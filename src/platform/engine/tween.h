#pragma once
// Tweens: eased progress over time for interface motion (a popup growing in, a counter
// pulsing, a picture shaking). The curves are plain functions of the progress t in [0, 1];
// `Tween` runs one over seconds as a routine on the behaviour that starts it:
//
//   StartRoutine(Tween(0.15f, [this](float t) {
//     card->LocalScale(rest * LerpUnclamped(0.8f, 1.0f, Eased(Ease::OutBack, t)));
//   }));
//
// Every curve lands exactly on its rest value at t = 1 and `Tween` always ends with
// apply(1), so a finished motion leaves no rounding behind. A routine stops when its owner's
// object is switched off: owners that may be switched off mid-motion put the rest state back
// in OnDisable.

#include <functional>

#include "platform/engine/routine.h"

namespace platform {

/// Shapes of eased progress.
enum class Ease {
  Linear = 0,
  /// Starts slow, ends fast.
  InQuad = 1,
  /// Starts fast, ends slow.
  OutQuad = 2,
  InOutQuad = 3,
  /// Ends slow after passing the end by about 10 %: a small overshoot.
  OutBack = 4,
};

/// The eased share of progress t (clamped to [0, 1]); every ease maps 0 to 0 and 1 to 1
/// exactly.
float Eased(Ease ease, float t);

/// Rises from 0 to 1 at t = 0.5 and falls back to 0 at t = 1 (a half sine); exactly 0 at both
/// ends and outside [0, 1].
float Bump(float t);

/// Swings `cycles` times between about -1 and 1, fading linearly to 0 at t = 1; exactly 0 at
/// both ends and outside [0, 1].
float Wobble(float t, int cycles);

/// A routine that calls apply(t) with the linear progress t over `seconds` of unscaled time
/// (interface motion does not stop with the game's time scale): apply(0) at once, then once a
/// frame, ending with apply(1) exactly. With seconds ≤ 0 it applies 1 at once and ends.
Routine Tween(float seconds, std::function<void(float)> apply);

}  // namespace platform
