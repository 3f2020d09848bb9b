#pragma once
// A part of the picture that must stay (a tempting wrong answer). The eraser marker's
// first contact fails the whole stroke; after the lift the first part that was rubbed at
// all restores its cover.

#include "level/level_object.h"
#include "platform/engine/game_object.h"

class SCR_Normal : public SCR_Base {
 public:
  /// Hidden at the marker's first contact, shown again when the cover is restored
  /// (optional).
  platform::Ref<platform::GameObject> objectHidden;
  /// The last erased share reported (0 to 1).
  float progressComplete = 0;

  void OnEraseProgress(float progress) override { progressComplete = progress; }
  bool GetResult() override { return false; }
  void InitData() override;
  void ClearMask() override;

  void Start() override { InitData(); }
  void Update() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void Visit(platform::FieldVisitor& v) override;
};
