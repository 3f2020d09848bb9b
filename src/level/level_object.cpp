/*
 * Shared behaviour of a level's erasable objects during a stroke. The first marker contact puts an
 * object on the playing level's `listOb`, and `IsComplete` later either deactivates it or resets
 * it through `ClearMask` for another try.
 */
#include "level/level_object.h"

#include "level/level.h"
#include "platform/engine/log.h"
#include "platform/physics/collider2d.h"

// Dropping `Erasing` lets `RegisterContact` accept the marker again; progress is reset along with
// the card so the two stay in step.
void SCR_Base::ClearMask() {
  Erasing = false;
  if (ScratchCard)
    ScratchCard->ClearInstantly();
  else
    platform::Debug::LogError("'" + gameObject().Name() + "' has no ScratchCard to restore");
  if (EraseProgress) EraseProgress->ResetProgress();
}

void SCR_Base::OnChangeBrush(const std::shared_ptr<platform::Texture>& brush) {
  if (CardManager)
    CardManager->SetEraseTexture(brush);
  else
    platform::Debug::LogError("'" + gameObject().Name() + "' has no CardManager for the brush");
}

void SCR_Base::ShowMask() {
  if (ScratchCard) ScratchCard->FillInstantly();
}

void SCR_Base::IsComplete() {
  if (GetResult())
    gameObject().SetActive(false);
  else
    ClearMask();
}

// `Erasing` keeps repeated contacts from listing the object twice: a second touch returns false
// until `ClearMask` runs.
bool SCR_Base::RegisterContact(platform::Collider2D& other) {
  SCR_Level* level = SCR_Level::InPlay();
  if (!level || !other.gameObject().CompareTag(kEraserMarkerTag) || Erasing) return false;
  Erasing = true;
  level->listOb.push_back(this);
  return true;
}

// The level's flag is used up here, so only the first object to call this after it is raised takes
// `brushEraser`.
void SCR_Base::PickUpBrush() {
  SCR_Level* level = SCR_Level::InPlay();
  if (!level || !level->changeMaterialEraser) return;
  OnChangeBrush(level->brushEraser);
  level->changeMaterialEraser = false;
}

void SCR_Base::FollowEraseProgress() {
  if (EraseProgress)
    progressSubscription = EraseProgress->OnProgress.Connect(this, &SCR_Base::OnEraseProgress);
  else
    platform::Debug::LogError("'" + gameObject().Name() + "' has no EraseProgress to follow");
}

void SCR_Base::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("CardManager", CardManager);
  v.Field("EraseProgress", EraseProgress);
  v.Field("ScratchCard", ScratchCard);
  v.Field("Erasing", Erasing);
}
