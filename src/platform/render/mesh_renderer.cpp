/*
 * Draws the mesh held by the MeshFilter on the same object, once per material in the list. The
 * filter is looked up on each call, so a newly set mesh takes effect at the next draw or bounds
 * query.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

void MeshFilter::Visit(FieldVisitor& v) {
  Component::Visit(v);
  v.Field("mesh", mesh_);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front().Get();
}

void MeshRenderer::SharedMaterial(AssetHandle<Material> material) {
  materials_.clear();
  // Null leaves the list empty instead of storing an empty slot, so nothing is drawn.
  if (material) materials_.emplace_back(std::move(material));
}

std::vector<std::shared_ptr<Material>> MeshRenderer::SharedMaterials() const {
  std::vector<std::shared_ptr<Material>> out;
  for (const auto& m : materials_)
    out.push_back(m.Get());
  return out;
}

void MeshRenderer::SharedMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
  materials_.clear();
  // Null entries are kept here, so the other materials keep their positions; Draw() skips them.
  for (const auto& m : materials)
    materials_.emplace_back(m);
}

Bounds MeshRenderer::WorldBounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  std::shared_ptr<Mesh> mesh = filter ? filter->SharedMesh() : nullptr;
  if (!mesh) return Renderer::WorldBounds();
  return TransformBounds(mesh->GetBounds(), transform().LocalToWorldMatrix());
}

void MeshRenderer::Draw(RenderContext& context) {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (filter == nullptr || !filter->SharedMesh()) return;
  const Mesh& mesh = *filter->SharedMesh();
  const Matrix4x4 model = transform().LocalToWorldMatrix();
  // Each material draws the whole mesh again, in list order: two materials mean two full draws.
  for (const auto& material : materials_)
    if (material) context.DrawMesh(mesh, model, *material);
}

void MeshRenderer::Visit(FieldVisitor& v) {
  Renderer::Visit(v);
  v.Field("materials", materials_);
}

}  // namespace platform
