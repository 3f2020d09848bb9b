#pragma once
// A part of the picture to erase (the answer). It is done once its rounded erased share
// passes the threshold (70 %, or 50 % in the level named "Level 12") while the stroke is
// clean; at the lift the level controller reveals it or restores it. While a hint runs,
// its hint picture pulses.

#include "level/level_object.h"
#include "platform/engine/game_object.h"
#include "platform/fx/animator.h"

class SCR_Erase : public SCR_Base {
 public:
  /// The erased share passed the threshold during this stroke.
  bool isDone = false;
  /// The hint pulse is running.
  bool showHint = false;
  /// Direction of the hint pulse.
  bool fadeIn = false;
  bool fadeOut = false;
  /// The hint picture (with a sprite renderer) whose opacity pulses.
  platform::Ref<platform::GameObject> HintObject;
  /// Plays the reveal (optional).
  platform::Ref<platform::Animator> anim;
  /// The threshold in percent, set on every progress report.
  float limitComplete = 70;

  /// Starts (or stops) the hint pulse.
  void IsShowHint(bool value) { showHint = value; }

  /// The share in whole percent: progress × 100 in single precision, halves to even.
  static float RoundedPercent(float progress);
  /// The threshold in percent for a level of that name.
  static float LimitFor(const std::string& levelName);

  void OnEraseProgress(float progress) override;
  bool GetResult() override { return isDone; }
  void InitData() override;
  void ClearMask() override;
  void PlayAnim() override;

  void Start() override { InitData(); }
  void Update() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override { RegisterContact(other); }
  void Visit(platform::FieldVisitor& v) override;

 private:
  void PulseHint();
};
