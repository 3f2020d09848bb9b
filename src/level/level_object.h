#pragma once
// The parts of a level that the player may rub. Each sits on its own scene object with a
// scratch surface laid over it and a 2D trigger collider; the eraser marker (tagged
// "mask") registers the part with the level controller at its first contact, and the
// controller asks each listed part for its verdict when the finger lifts.
//
// SCR_Base holds what both kinds share; SCR_Erase (level/erase_object.h) is a part to
// erase, SCR_Normal (level/normal_object.h) a part that must stay.

#include <memory>

#include "floor/level_types.h"
#include "platform/engine/component.h"
#include "platform/gpu/texture.h"
#include "scratch/erase_progress.h"
#include "scratch/scratch_card.h"
#include "scratch/scratch_card_manager.h"

/// The tag of the eraser marker, the only collider whose contact counts.
inline constexpr const char* kEraserMarkerTag = "mask";

class SCR_Base : public platform::Behaviour {
 public:
  /// The assembly of this object's surface; the brush is set on its eraser material.
  platform::Ref<SCR_ScratchCardManager> CardManager;
  /// The meter of this object's surface.
  platform::Ref<SCR_EraseProgress> EraseProgress;
  /// This object's surface.
  platform::Ref<SCR_ScratchCard> ScratchCard;

  /// Receives each report of the surface's meter (0 cover whole .. 1 rubbed away).
  virtual void OnEraseProgress(float progress) = 0;
  /// The object's verdict at the lift.
  virtual bool GetResult() = 0;
  /// First set-up, before the first frame.
  virtual void InitData() = 0;
  /// Restores the whole cover and leaves the controller's care.
  virtual void ClearMask();
  /// Plays the object's reveal.
  virtual void PlayAnim() {}

  /// Makes brush the brush texture of this object's surface.
  void OnChangeBrush(const std::shared_ptr<platform::Texture>& brush);
  /// Removes the whole cover.
  void ShowMask();
  /// Deactivates the object when its verdict is true, restores its cover otherwise.
  void IsComplete();
  TypeObject GetTypeObject() const { return type; }
  /// True from the marker's first contact until the cover is restored.
  bool IsErasing() const { return Erasing; }

  void Awake() override { Erasing = false; }
  void Visit(platform::FieldVisitor& v) override;

 protected:
  /// Registers this object with the level controller, once per stroke, when other is the
  /// eraser marker; false when the contact does not count.
  bool RegisterContact(platform::Collider2D& other);
  /// The level controller's brush pick-up: the first object to run it takes the brush.
  void PickUpBrush();
  /// Subscribes OnEraseProgress to EraseProgress (once, however often it runs); logs an
  /// error naming the object when it has no meter.
  void FollowEraseProgress();

  TypeObject type = TypeObject::NORMAL;
  bool Erasing = false;

 private:
  platform::Connection progressSubscription;
};
