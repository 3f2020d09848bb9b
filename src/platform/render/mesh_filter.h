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
  std::shared_ptr<Mesh> SharedMesh() const { return Unwrap(mesh_); }
  /// Sets the mesh.
  void SharedMesh(std::shared_ptr<Mesh> mesh) { Rewrap(mesh_, std::move(mesh)); }

  void Visit(FieldVisitor& v) override;

 private:
  std::shared_ptr<MeshAsset> mesh_;
};

}  // namespace platform
