#include "floor/finger_offset.h"

#include "platform/engine/camera.h"
#include "platform/gpu/sprite.h"

platform::Vector2 ErasePointOnScreen(platform::Vector2 pointer) {
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) return pointer + kFingerOffset * platform::kReferencePixelsPerUnit;
  // The offset's length on screen, taken as a difference so the pointer itself stays exact.
  const platform::Vector3 at = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  const platform::Vector3 from = camera->WorldToScreenPoint(at);
  const platform::Vector3 to =
      camera->WorldToScreenPoint({at.x + kFingerOffset.x, at.y + kFingerOffset.y, at.z});
  return {pointer.x + (to.x - from.x), pointer.y + (to.y - from.y)};
}
