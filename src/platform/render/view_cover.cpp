/*
 * Fits a backdrop to an orthographic camera by taking the view's size from its half height and
 * aspect, then setting the object's position and scale outright. Without a camera or sprite, or in
 * perspective, the object is left untouched.
 */
#include "platform/render/view_cover.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

float ViewCover::CoverScale(Vector2 spriteSize, Vector2 viewSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0) return 1.0f;
  // The larger ratio wins: a 4 × 8 sprite in a 6 × 8 view gets 1.5 and overflows in height.
  return std::max(viewSize.x / spriteSize.x, viewSize.y / spriteSize.y);
}

void ViewCover::Apply() {
  Camera* camera = viewCamera.Get();
  if (!camera) camera = Camera::Main();
  auto* sprite = gameObject().GetComponent<SpriteRenderer>();
  if (!camera || !sprite || !camera->orthographic) return;
  // Local bounds leave out the object's scale, so repeated calls do not compound it.
  const Vector3 size = sprite->LocalBounds().Size();
  const float halfHeight = camera->ViewHalfHeight();
  const float scale =
      CoverScale({size.x, size.y}, {2.0f * halfHeight * camera->Aspect(), 2.0f * halfHeight});
  Transform& t = transform();
  const Vector3 eye = camera->transform().Position();
  t.Position({eye.x, eye.y, t.Position().z});
  t.LocalScale({scale, scale, 1});
}

void ViewCover::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("viewCamera", viewCamera);
}

}  // namespace platform
