#pragma once
// Mesh renderers: draw the mesh of the object's MeshFilter with one or more materials.

#include <memory>
#include <vector>

#include "platform/render/render_assets.h"
#include "platform/render/renderer.h"

namespace platform {

/// Draws the MeshFilter's mesh on the object's transform once per material, in list order
/// (meshes have a single triangle list, so each further material is another pass).
class MeshRenderer : public Renderer {
 public:
  /// The first material (null when there is none).
  std::shared_ptr<Material> SharedMaterial() const override;
  /// Makes material the only one.
  void SharedMaterial(AssetHandle<Material> material);
  /// All materials, in draw order.
  std::vector<std::shared_ptr<Material>> SharedMaterials() const;
  /// Replaces all materials.
  void SharedMaterials(const std::vector<std::shared_ptr<Material>>& materials);

  /// The mesh's bounds placed in world space (empty without a mesh).
  Bounds WorldBounds() const override;
  void Draw(RenderContext& context) override;
  void Visit(FieldVisitor& v) override;

 private:
  std::vector<AssetHandle<Material>> materials_;
};

}  // namespace platform
