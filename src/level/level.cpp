/*
 * Runs one level from its creation to its completed view. Awake and Start make the marker, choose
 * the brush and reset the results; touches then move the marker while the parts it meets gather in
 * listOb. TouchUp settles pending movement and progress first, then judges the listed parts and
 * leaves the count of remaining ones in results. After a clean lift the list stays filled until
 * ReloadLevel empties it. Walks over listOb use a copy, since the calls made on the parts may
 * change it.
 */
#include "level/level.h"

#include "floor/game_screen_context.h"
#include "floor/game_services.h"
#include "floor/saturating.h"
#include "level/effects.h"
#include "level/erase_modifier.h"
#include "level/erase_object.h"
#include "level/level_object.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/locale/catalogue.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "profile/player_profile.h"
#include "telemetry/analytic_manager.h"

namespace Debug = platform::Debug;

namespace {
// The level whose playing view stays shown beside its completed view.
constexpr const char* kKeepPlayingViewLevel = "Level 63";
// The eraser kind every stage-end event reports.
constexpr const char* kStageEndEraserType = "classic";

// The middle of a part's picture (its sprite's box), else of its object.
platform::Vector3 PartCentre(const SCR_Base& part) {
  // The object's own position can lie away from the middle of its picture, so the sprite's box is
  // preferred.
  if (const auto* sprite = part.gameObject().GetComponentInChildren<platform::SpriteRenderer>())
    return sprite->WorldBounds().center;
  return part.transform().Position();
}

bool TutorialCompleted() {
  auto store = GameServices::Settings();
  return store->HasKey(SCR_PlayerProfile::COMPLETE_TUTORIAL) &&
         store->GetInt(SCR_PlayerProfile::COMPLETE_TUTORIAL, 0) == 1;
}
}  // namespace

void SCR_Level::ShowName(platform::Text& label) const {
  constexpr std::string_view kPrefix = "Level ";
  // "Level 12" gives "12". A name without the prefix gives an empty view and is shown as it
  // stands, and so is "Level 12b".
  const std::string_view number =
      std::string_view(level).substr(level.starts_with(kPrefix) ? kPrefix.size() : level.size());
  if (!number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos)
    label.SetText(platform::TrLater("Level {0}"), {std::string(number)});
  else
    label.SetText(level);
}

SCR_Level* SCR_Level::InPlay() {
  if (SCR_Level* stored = StoredInstance()) return stored;
  // Instance() is asked only once a level is known to exist, which keeps this lookup from making
  // one.
  return platform::FindObjectOfType<SCR_Level>() ? Instance() : nullptr;
}

void SCR_Level::Awake() {
  Singleton<SCR_Level>::Awake();
  currentLevelState = LevelState::LEVEL_RUNNING;
  isFinishedLevel = false;
  changeMaterialEraser = false;
  touchUp = false;
  cardInput = gameObject().GetComponentInChildren<SCR_ScratchCard>(true);
  if (tutorialAnim && TutorialCompleted()) tutorialAnim->gameObject().SetActive(false);
  SCR_Effects::Instance()->Init();
  // Makes the marker now, because Start already puts a picture on it.
  SetupMaterialEraser();
}

void SCR_Level::Start() {
  // Without a catalogue entry the marker picture and brush from Awake stay in use, and only an
  // error is logged.
  const GameScreenContext* screen = GameScreenContext::Current();
  if (screen && screen->eraserInfo) {
    if (std::optional<Eraser> current = SCR_PlayerProfile::GetCurrentEraser(*screen->eraserInfo)) {
      ShowMarkerPicture(current->image);
      SCR_EraseModifier::Instance()->ChangeEraser(current->id, *this);
    } else {
      Debug::LogError("The current eraser '" + SCR_PlayerProfile::CurrentEraser() +
                      "' is not in the eraser catalogue");
    }
  } else {
    Debug::LogError("SCR_Level: no game screen with an eraser catalogue for the marker");
  }
  // A fresh result holds −1, so no count can read as a completed level before the first lift.
  results = LevelResult();
  listOb.clear();
  // The progress chain starts at its last picture.
  for (size_t i = 0; i < listObOverlap.size(); ++i)
    if (platform::GameObject* entry = listObOverlap[i].Get())
      entry->SetActive(i + 1 == listObOverlap.size());
}

void SCR_Level::Update() {
  GameScreenContext* screen = GameScreenContext::Current();
  EraserPicker* picker = screen ? screen->playerErasers.Get() : nullptr;
  if (!picker || !picker->isChangeEraser) return;
  ShowMarkerPicture(picker->GetCurrentEraser().image);
  SCR_EraseModifier::Instance()->ChangeEraser(SCR_PlayerProfile::CurrentEraser(), *this);
  // Lowered only after picture and brush have both been handled, so one change of eraser is
  // applied once.
  picker->isChangeEraser = false;
}

void SCR_Level::OnDestroy() {
  if (platform::GameObject* marker = eraserMarker.Get()) platform::Destroy(marker);
}

void SCR_Level::ShowMarkerPicture(const std::shared_ptr<platform::Sprite>& picture) {
  platform::GameObject* marker = eraserMarker.Get();
  // The search includes inactive objects, since TouchUp switches the marker off between strokes.
  auto* sprite = marker ? marker->GetComponentInChildren<platform::SpriteRenderer>(true) : nullptr;
  if (sprite)
    sprite->SetSprite(picture);
  else
    Debug::LogError("SCR_Level: the eraser marker has no sprite to show the eraser on");
}

platform::Vector3 SCR_Level::PointerWorld(platform::Vector2 offset) {
  platform::Camera* camera = platform::Camera::Main();
  if (!camera) return {offset.x, offset.y, 0};
  platform::Vector2 pointer = platform::Input::MousePosition();
  platform::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  // z is fixed at 0 so that the camera's depth does not carry over to the marker.
  return {world.x + offset.x, world.y + offset.y, 0};
}

void SCR_Level::TouchDown() {
  touchUp = false;
  platform::GameObject* marker = eraserMarker.Get();
  if (marker) {
    marker->SetActive(true);
    marker->transform().Position(PointerWorld(kTouchDownOffset));
  }
  // Clears a failure left by the last stroke; SCR_Erase marks a part done only while the level is
  // running.
  currentLevelState = LevelState::LEVEL_RUNNING;
  if (tutorialAnim && !GameServices::Settings()->HasKey(SCR_PlayerProfile::COMPLETE_TUTORIAL)) {
    tutorialAnim->gameObject().SetActive(false);
    // A failed write is logged by the store: the tutorial then shows again next run, no worse.
    static_cast<void>(GameServices::Settings()->SetInt(SCR_PlayerProfile::COMPLETE_TUTORIAL, 1));
  }
}

void SCR_Level::TouchDrag() {
  platform::GameObject* marker = eraserMarker.Get();
  auto* body = marker ? marker->GetComponent<platform::Rigidbody2D>() : nullptr;
  if (!body) return;
  platform::Vector3 target = PointerWorld(kDragOffset);
  // Moved through the body rather than the transform, so that physics can notice parts along the
  // way; TouchUp settles a move that is still pending.
  body->MovePosition({target.x, target.y});
}

void SCR_Level::TouchUp() {
  // The finger's last moves may not have met a physics step yet: travel them now, so the
  // verdict covers every part the finger's path touched.
  platform::Physics2D::SettleMoves();
  // Likewise the dabs of the last drag frame, which the meters would measure only after
  // this verdict.
  MeasureListedParts();
  if (platform::GameObject* marker = eraserMarker.Get()) marker->SetActive(false);
  touchUp = true;
  lastLift = {};
  if (currentLevelState == LevelState::LEVEL_FAIL) {
    lastLift.failed = true;
    // A failed stroke ends here: amoutMask, results and the try count keep their values.
    ResetAllObInScene();
    return;
  }
  // Revealing may run code that touches the list; walk a copy.
  const std::vector<platform::Ref<SCR_Base>> touched = listOb;
  for (const platform::Ref<SCR_Base>& ref : touched) {
    SCR_Base* part = ref.Get();
    if (!part || part->GetTypeObject() != TypeObject::ERASER) continue;
    if (part->GetResult()) {
      lastLift.found.push_back(PartCentre(*part));
      RevealPart(*part);
    } else {
      // Progress is read before ClearMask restores the cover.
      if (part->EraseProgress && part->EraseProgress->GetProgress() > 0)
        lastLift.rightPartShort = true;
      part->ClearMask();
    }
  }
  // A clean lift counts even when it touched nothing: results gets the current amoutMask and the
  // try count goes up by one.
  results.maskComplete(amoutMask);
  SCR_PlayerProfile::TryNumber(SaturatingAdd(SCR_PlayerProfile::TryNumber(), 1));
}

void SCR_Level::MeasureListedParts() {
  const std::vector<platform::Ref<SCR_Base>> touched = listOb;
  for (const platform::Ref<SCR_Base>& ref : touched)
    if (SCR_Base* part = ref.Get(); part && part->EraseProgress)
      part->EraseProgress->UpdateProgress();
}

// partsBefore still includes this part. With 3 left, the animation is told to return to idle,
// amoutMask becomes 2 and chain entry 1 is shown; with 1 left, the animation gets false and no
// entry is shown.
void SCR_Level::RevealPart(SCR_Base& part) {
  const int partsBefore = amoutMask;
  if (GameScreenContext* screen = GameScreenContext::Current(); screen && screen->effects)
    screen->effects->PlayAnimCompletePart(partsBefore >= 2);
  part.ShowMask();
  amoutMask = partsBefore - 1;
  ShowChainEntryFor(partsBefore);
  part.PlayAnim();
}

// The chain runs from its last entry to its first. With three parts and three entries, Start shows
// entry 2, the first reveal shows entry 1 and the second entry 0. Earlier entries are not hidden
// here.
void SCR_Level::ShowChainEntryFor(int partsBefore) {
  if (listObOverlap.empty() || partsBefore - 2 < 0) return;
  const size_t index = static_cast<size_t>(partsBefore - 2);
  if (index >= listObOverlap.size()) {
    Debug::LogError("Level '" + level + "': the progress chain has no entry " +
                    std::to_string(index) + " (it holds " + std::to_string(listObOverlap.size()) +
                    ")");
    return;
  }
  if (platform::GameObject* entry = listObOverlap[index].Get()) entry->SetActive(true);
}

// After a failed lift ResetAllObInScene has already emptied the list, so there is nothing to walk.
// After a clean one, revealed parts are switched off here.
void SCR_Level::ReloadLevel() {
  const std::vector<platform::Ref<SCR_Base>> touched = listOb;
  for (const platform::Ref<SCR_Base>& ref : touched) {
    SCR_Base* part = ref.Get();
    if (!part) continue;
    if (part->GetTypeObject() == TypeObject::NORMAL) {
      // This empties listOb as well as restoring the unfinished parts, so the walk over the copy
      // ends.
      ResetAllOb();
      break;
    }
    if (part->GetResult()) part->gameObject().SetActive(false);
  }
  listOb.clear();
}

void SCR_Level::ShowCompleteLevel() {
  GameScreenContext* screen = GameScreenContext::Current();
  if (screen && screen->effects) screen->effects->PlayParticleComplete();
  isFinishedLevel = true;
  if (level != kKeepPlayingViewLevel && activeScreen) activeScreen->SetActive(false);
  if (completeScreen) completeScreen->SetActive(true);
  // The event gets the index plus one, so index 0 is reported as 1, which is also the value
  // without a screen.
  const int index = screen ? screen->CurrentIndexLevel() : 0;
  const bool usedHint = screen && screen->WasUseHint();
  AnalyticManager::GetInstance().TrackGameStageEndEvent(index + 1, SCR_PlayerProfile::TryNumber(),
                                                        usedHint, kStageEndEraserType);
  // Zeroed only after the event has reported the count, so the next level starts its own.
  SCR_PlayerProfile::TryNumber(0);
}

// Leaves amoutMask and results as they were, so maskComplete can still be −1 or above 0
// afterwards.
void SCR_Level::CheatCompleteLevel() {
  isFinishedLevel = true;
  ShowCompleteLevel();
}

void SCR_Level::ShowHint() {
  for (const platform::Ref<SCR_Erase>& part : HintObjects)
    if (SCR_Erase* erase = part.Get()) erase->showHint = true;
}

void SCR_Level::ResetAllOb() {
  const std::vector<platform::Ref<SCR_Base>> touched = listOb;
  for (const platform::Ref<SCR_Base>& ref : touched)
    if (SCR_Base* part = ref.Get(); part && !part->GetResult()) part->ClearMask();
  listOb.clear();
}

// Despite its name it reaches only the parts in listOb. Those already past their threshold are
// covered again too, so a failed stroke gains nothing.
void SCR_Level::ResetAllObInScene() {
  const std::vector<platform::Ref<SCR_Base>> touched = listOb;
  for (const platform::Ref<SCR_Base>& ref : touched)
    if (SCR_Base* part = ref.Get()) part->ClearMask();
  listOb.clear();
}

void SCR_Level::SetupMaterialEraser() {
  SCR_EraseModifier::Instance()->SetupEraser(*this);
}

void SCR_Level::ChangeMaterialEraser(const std::shared_ptr<platform::Template>& markerTemplate,
                                     const std::shared_ptr<platform::Texture>& brush) {
  // An existing marker is kept whatever template comes in, so later calls may pass null; the call
  // that makes the marker needs a template with a root.
  if (!eraserMarker) {
    if (const platform::GameObject* original = markerTemplate ? markerTemplate->Root() : nullptr)
      eraserMarker =
          platform::Instantiate(*original, kMarkerParking, platform::Quaternion::Identity());
    else
      Debug::LogError("Level '" + level + "': no eraser marker template to make the marker from");
  }
  brushEraser = brush;
}

// lastLift is not visited; each lift builds it anew.
void SCR_Level::Visit(platform::FieldVisitor& v) {
  Singleton<SCR_Level>::Visit(v);
  v.Field("eraserMarker", eraserMarker);
  v.Field("amoutMask", amoutMask);
  v.Field("activeScreen", activeScreen);
  v.Field("completeScreen", completeScreen);
  v.Field("listObOverlap", listObOverlap);
  v.Field("HintObjects", HintObjects);
  v.Field("tutorialAnim", tutorialAnim);
  v.Field("cardInput", cardInput);
  v.Field("brushEraser", brushEraser);
  v.Field("changeMaterialEraser", changeMaterialEraser);
  v.Field("touchUp", touchUp);
  v.Field("fadeSpeed", fadeSpeed);
  v.Field("results", results);
  v.Field("currentLevelState", currentLevelState);
  v.Field("listOb", listOb);
  v.Field("isFinishedLevel", isFinishedLevel);
  v.Field("level", level);
  v.Field("question", question);
}
