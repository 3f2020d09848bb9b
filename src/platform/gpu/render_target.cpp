/*
 * Manages the storage of drawable textures and one process-wide active target, which the slot
 * keeps alive through shared ownership.
 */
#include "platform/gpu/render_target.h"

namespace platform {

namespace {
std::shared_ptr<RenderTarget>& ActiveSlot() {
  static std::shared_ptr<RenderTarget> active;
  return active;
}
}  // namespace

RenderTarget::RenderTarget(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
}

bool RenderTarget::Create() {
  // A repeated call returns early, so existing pixels are kept.
  if (created_) return true;
  Allocate();
  created_ = true;
  Touch();
  return true;
}

void RenderTarget::Release() {
  pixels_.clear();
  // clear() alone would keep the capacity allocated.
  pixels_.shrink_to_fit();
  created_ = false;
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
