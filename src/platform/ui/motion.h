#pragma once
// Interface motion on the shared tween curves (platform/engine/tween.h): a popup that grows
// in when shown, and a pulse when a text changes (the coin counter when coins land). Each
// motion ends exactly in its rest state, and switching the object off mid-motion puts the
// rest state back at once.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace platform {

class CanvasGroup;
class Text;

/// Each time its object is shown: `target` grows from `fromScale` of its rest scale to the
/// rest scale over `seconds`, with a small overshoot, while the object's CanvasGroup (when it
/// has one) fades from 0 to 1 in the first part of that time. Showing it again restarts it.
class PopIn : public Behaviour {
 public:
  /// What grows (the popup's card); empty: this object.
  Ref<Transform> target;
  /// The share of the rest scale it starts at.
  float fromScale = 0.8f;
  float seconds = 0.15f;
  /// Above 0, a flash: once grown in it stays this many seconds, then shrinks and fades out
  /// the way it came in and switches its object off.
  float hideAfterSeconds = 0;

  /// Whether the motion is under way.
  bool Playing() const { return playing_.IsRunning(); }

  void OnEnable() override;
  void OnDisable() override;
  void Visit(FieldVisitor& v) override;

 private:
  Transform* Target() const;
  void Apply(float t);
  Routine Play();

  RoutineHandle playing_;
  Vector3 restScale_;
  bool haveRest_ = false;
};

/// Scales its object up to `peakScale` of its rest scale and back over `seconds` when Play is
/// called, and by itself when the text of `watchedText` changes after the first frame it is
/// seen (so the amount a screen shows at its start does not pulse). With `repeatSeconds` > 0
/// it pulses by itself every that many seconds while enabled (a gentle bounce).
class Pulse : public Behaviour {
 public:
  /// A text whose changes start a pulse; empty: pulses only on Play.
  Ref<Text> watchedText;
  float peakScale = 1.15f;
  float seconds = 0.3f;
  /// Above 0: the time from one pulse's start to the next, pulsing from the moment it is
  /// enabled.
  float repeatSeconds = 0;

  /// Starts a pulse from the rest scale (again from the start when one is under way).
  void Play();
  bool Playing() const { return playing_.IsRunning(); }

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;
  void Visit(FieldVisitor& v) override;

 private:
  void Rest();
  Routine Repeat();

  RoutineHandle playing_;
  RoutineHandle repeating_;
  Vector3 restScale_;
  bool haveRest_ = false;
  std::string seenText_;
  bool seen_ = false;
};

}  // namespace platform
