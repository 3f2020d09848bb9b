#include "platform/gpu/render_target.h"

namespace platform {

namespace {
std::shared_ptr<RenderTarget>& ActiveSlot() {
  static std::shared_ptr<RenderTarget> active;
  return active;
}
}  // namespace

RenderTarget::RenderTarget(int width_, int height_) {
  width = std::max(0, width_);
  height = std::max(0, height_);
}

bool RenderTarget::Create() {
  if (created) return true;
  Allocate();
  created = true;
  Touch();
  return true;
}

void RenderTarget::Release() {
  pixels.clear();
  pixels.shrink_to_fit();
  created = false;
  Touch();
}

std::shared_ptr<RenderTarget> RenderTarget::Active() {
  return ActiveSlot();
}

void RenderTarget::Active(std::shared_ptr<RenderTarget> target) {
  if (target && !target->IsCreated()) target->Create();
  ActiveSlot() = std::move(target);
}

}  // namespace platform
