#pragma once
// The level controller, at the root of every level template. The game screen forwards
// the finger to it (TouchDown, TouchDrag, TouchUp); while the finger is down the eraser
// marker follows it, and the level objects it touches put themselves on `listOb`. At the
// lift the controller gives the stroke's verdict: a stroke that touched a part that must
// stay is undone entirely; otherwise each listed part to erase is revealed (erased past
// its threshold) or restored, and `amoutMask` goes down by the revealed ones. The game
// screen reads `results` and completes the level through ShowCompleteLevel at 0.
//
// Reached through `SCR_Level::Instance()`: the level in play, found again after each
// level change because a destroyed level reads as absent.

#include <memory>
#include <string>
#include <vector>

#include "floor/finger_offset.h"
#include "floor/level_types.h"
#include "floor/singleton.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/fx/animator.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/gpu/sprite.h"
#include "platform/gpu/texture.h"
#include "scratch/scratch_card.h"

namespace platform {
class Text;
}
class SCR_Base;
class SCR_Erase;

/// A reward of a level; nothing hands one out.
enum class ItemReward { Empty = 0, Item1 = 1, Item2 = 2, Item3 = 3, Item4 = 4 };

/// The result of the last counted lift, read by the game screen.
class LevelResult {
 public:
  ItemReward reward() const { return reward_; }
  void reward(ItemReward value) { reward_ = value; }
  /// −1 until the first counted lift, then the parts still to erase after it (0: all
  /// revealed).
  int maskComplete() const { return maskComplete_; }
  void maskComplete(int value) { maskComplete_ = value; }

  void Visit(platform::FieldVisitor& v) {
    v.Field("reward", reward_);
    v.Field("maskComplete", maskComplete_);
  }

 private:
  ItemReward reward_ = ItemReward::Empty;
  int maskComplete_ = -1;
};

/// What the last lift did, for the screen to tell the player (the verdict itself is
/// `results`): the parts it revealed and whether a right part fell short.
struct LiftSummary {
  /// World centres of the parts to erase revealed at this lift.
  std::vector<platform::Vector3> found;
  /// A part to erase was rubbed, on a clean stroke, but not past its threshold, and got its
  /// cover back.
  bool rightPartShort = false;
  /// The stroke touched a part that must stay.
  bool failed = false;
};

class SCR_Level : public Singleton<SCR_Level> {
 public:
  /// Offsets of the marker from the finger, in world units: at touch down and while
  /// dragging (the drag offset is the one the painted dabs share, floor/finger_offset.h).
  static constexpr platform::Vector2 kTouchDownOffset{-0.15f, 0.25f};
  static constexpr platform::Vector2 kDragOffset = kFingerOffset;
  /// Where a new marker waits, out of view, until the first touch.
  static constexpr platform::Vector3 kMarkerParking{9999, 0, 0};

  /// The eraser marker: made at creation unless the template sets one; destroyed with
  /// the level.
  platform::Ref<platform::GameObject> eraserMarker;
  /// Parts still to erase; authored as the level's number of parts to erase.
  int amoutMask = 0;
  /// The playing view and the completed view (authored).
  platform::Ref<platform::GameObject> activeScreen;
  platform::Ref<platform::GameObject> completeScreen;
  /// The progress chain (authored): shown one after another as parts are revealed.
  std::vector<platform::Ref<platform::GameObject>> listObOverlap;
  /// The parts whose hint pulses when a hint is used (authored).
  std::vector<platform::Ref<SCR_Erase>> HintObjects;
  /// The first-touch tutorial animation (authored, optional).
  platform::Ref<platform::Animator> tutorialAnim;
  /// The first scratch surface of the level; the game screen switches its input.
  platform::Ref<SCR_ScratchCard> cardInput;
  /// The brush the level objects pick up while `changeMaterialEraser` is raised.
  platform::AssetHandle<platform::Texture> brushEraser;
  bool changeMaterialEraser = false;
  /// Raised at every lift; lowered at touch down and by the first part that must stay
  /// that cleans up after it.
  bool touchUp = false;
  /// Hint pulse speed, opacity per second (authored).
  float fadeSpeed = 1;
  LevelResult results;
  /// LEVEL_FAIL once a part that must stay was touched in the current stroke.
  LevelState currentLevelState = LevelState::LEVEL_RUNNING;
  /// The objects the marker touched in the current stroke, in order of first contact.
  std::vector<platform::Ref<SCR_Base>> listOb;
  bool isFinishedLevel = false;
  /// The level's name and question (authored); the name selects special rules.
  std::string level;
  std::string question;

  /// The level in play, found like Instance() but never made: a level object outside a
  /// level (a meter still reporting while its level goes) finds none and does nothing.
  static SCR_Level* InPlay();
  /// Shows the name on a label as the player reads it: "Level 12" in the player's language,
  /// again in a new one when it changes (the name itself stays the key the rules and the
  /// telemetry know).
  void ShowName(platform::Text& label) const;

  void TouchDown();
  void TouchDrag();
  void TouchUp();
  /// Tidies up after a lift that did not complete the level.
  void ReloadLevel();
  /// Completes the level: effects, the completed view, the stage-end event.
  void ShowCompleteLevel();
  LevelResult GetResultLevel() const { return results; }
  /// The last lift's summary (empty before the first lift).
  const LiftSummary& LastLift() const { return lastLift; }
  bool IsCompleteLevel() const { return isFinishedLevel; }
  /// Completes the level without advancing anything.
  void CheatCompleteLevel();
  /// Starts the hint pulse of every part listed for hints.
  void ShowHint();
  /// Restores every listed object whose verdict is false, then empties the list.
  void ResetAllOb();
  /// Restores every listed object, then empties the list.
  void ResetAllObInScene();
  /// Makes the marker and records the brush through the scene's eraser modifier.
  void SetupMaterialEraser();
  /// Makes the marker from markerTemplate when the level has none (at kMarkerParking);
  /// records brush as `brushEraser` in every case.
  void ChangeMaterialEraser(const std::shared_ptr<platform::Template>& markerTemplate,
                            const std::shared_ptr<platform::Texture>& brush);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void ShowMarkerPicture(const std::shared_ptr<platform::Sprite>& picture);
  void MeasureListedParts();
  void RevealPart(SCR_Base& part);
  void ShowChainEntryFor(int partsBefore);
  static platform::Vector3 PointerWorld(platform::Vector2 offset);

  LiftSummary lastLift;
};
