#pragma once
// Mesh filters: which mesh an object's mesh renderer draws.

#include <memory>

#include "platform/engine/component.h"
#include "platform/render/render_assets.h"

namespace platform {

/// Holds the mesh that the MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  /// The mesh (shared; null draws nothing).
  std::shared_ptr<Mesh> SharedMesh() const { return mesh_; }
  /// Sets the mesh.
  void SharedMesh(AssetHandle<Mesh> mesh) { mesh_ = std::move(mesh); }

  void Visit(FieldVisitor& v) override;

 private:
  AssetHandle<Mesh> mesh_;
};

}  // namespace platform
