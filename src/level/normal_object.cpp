/*
 * Turns marker contact and meter reports into a failed stroke and a restored cover. Contact sets
 * LEVEL_FAIL at once, while the cover waits until Update sees touchUp with some progress recorded.
 */
#include "level/normal_object.h"

#include "level/level.h"
#include "platform/engine/log.h"
#include "platform/physics/collider2d.h"

void SCR_Normal::InitData() {
  type = TypeObject::NORMAL;
  FollowEraseProgress();
}

void SCR_Normal::ClearMask() {
  SCR_Base::ClearMask();
  if (objectHidden) objectHidden->SetActive(true);
  progressComplete = 0;
}

void SCR_Normal::Update() {
  PickUpBrush();
  SCR_Level* level = SCR_Level::InPlay();
  if (level && level->touchUp && progressComplete > 0) {
    // The flag is shared, so clearing it hides this lift from the parts updated later in the
    // frame.
    level->touchUp = false;
    ClearMask();
  }
}

void SCR_Normal::OnTriggerEnter2D(platform::Collider2D& other) {
  SCR_Level* level = SCR_Level::InPlay();
  if (!level || !other.gameObject().CompareTag(kEraserMarkerTag) || Erasing) return;
  if (objectHidden) objectHidden->SetActive(false);
  RegisterContact(other);
  level->currentLevelState = LevelState::LEVEL_FAIL;
}

void SCR_Normal::Visit(platform::FieldVisitor& v) {
  SCR_Base::Visit(v);
  v.Field("objectHidden", objectHidden);
  v.Field("progressComplete", progressComplete);
}
