/*
 * Keeps the list of switched-on renderers that the frame renderer walks, and passes mesh draws on
 * with the camera's matrix. OnEnable appends to the list; OnDisable and the destructor remove.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/gpu/graphics.h"

namespace platform {

namespace {
uint64_t nextRenderSequence = 1;

// Also sweeps out entries whose renderer is already gone.
void Unregister(const Renderer* renderer) {
  auto& entries = detail::RendererRegistry::Entries();
  std::erase_if(entries, [renderer](const Ref<Renderer>& r) {
    Renderer* p = r.Get();
    return p == nullptr || p == renderer;
  });
}
}  // namespace

std::vector<Ref<Renderer>>& detail::RendererRegistry::Entries() {
  static std::vector<Ref<Renderer>> entries;
  return entries;
}

// Matrix, position and axes are copied here, so later camera moves do not show, while target and
// camera are only pointed to and must outlive the context.
RenderContext::RenderContext(RenderTarget& target, const Camera& camera,
                             const std::shared_ptr<RenderTarget>& mask)
    : target_(&target),
      camera_(&camera),
      mask_(mask),
      viewProjection_(camera.ViewProjectionMatrix()),
      cameraPosition_(camera.transform().Position()),
      cameraRight_(camera.transform().Right()),
      cameraUp_(camera.transform().Up()) {}

void RenderContext::DrawMesh(const Mesh& mesh, const Matrix4x4& model,
                             const Material& material) const {
  Graphics::DrawMesh(*target_, mesh, model, viewProjection_, material);
}

Renderer::~Renderer() {
  Unregister(this);
}

Bounds Renderer::WorldBounds() const {
  return Bounds(transform().Position(), Vector3::Zero());
}

void Renderer::OnEnable() {
  // Removing first prevents a double entry. Switching on again gives a new, larger sequence and a
  // place at the end.
  Unregister(this);
  renderSequence_ = nextRenderSequence++;
  detail::RendererRegistry::Entries().emplace_back(this);
  OnRendererEnable();
}

void Renderer::OnDisable() {
  Unregister(this);
  OnRendererDisable();
}

void Renderer::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("sortingLayer", sortingLayer_);
  v.Field("sortingOrder", sortingOrder_);
}

}  // namespace platform
