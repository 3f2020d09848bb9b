#include "platform/ui/ui_probe.h"

#include <algorithm>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace platform {

std::optional<Rect> ScreenBoxOf(std::string_view name) {
  GameObject* object = Engine::Current().Find(name);
  // A path ("Canvas/Panel/Button") finds children whether they are active or not.
  if (object && !object->ActiveInHierarchy()) return std::nullopt;
  auto* rect = object ? dynamic_cast<RectTransform*>(&object->transform()) : nullptr;
  if (!rect) return std::nullopt;
  // The camera the object's canvas is seen through (none for an overlay: units are pixels).
  const Camera* camera = nullptr;
  for (GameObject* o = object; o; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Canvas>()) {
      camera = canvas->EventCamera();
      break;
    }
  }
  constexpr float kMax = std::numeric_limits<float>::max();
  float xMin = kMax, yMin = kMax, xMax = -kMax, yMax = -kMax;
  for (Vector3 corner : rect->GetWorldCorners()) {
    const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
    xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
    yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
  }
  const auto height = static_cast<float>(Screen::Height());
  return Rect::MinMax(xMin, height - yMax, xMax, height - yMin);
}

}  // namespace platform
