#pragma once
// Draw-command lists: recorded drawing, executed at once.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"
#include "platform/gpu/render_target.h"

namespace platform {

/// A list of drawing commands. Recording keeps references to the target, mesh and material;
/// Execute() reads them as they are then. Clearing keeps the storage, so a list refilled every
/// dab does not allocate. Execution starts with the identity view-projection (clip space is
/// what the vertices give) and draws into the active render target until a target is selected.
class CommandList {
 public:
  /// An empty list with an optional name.
  explicit CommandList(std::string name = {});

  /// The name (shown in diagnostics).
  const std::string& Name() const { return name_; }
  /// Renames the list.
  void Name(std::string value) { name_ = std::move(value); }
  /// Number of recorded commands.
  int Count() const { return static_cast<int>(commands_.size()); }

  /// Removes every command.
  void Clear();
  /// Frees the storage; the list can be recorded again.
  void Release();

  /// Selects the target the following commands draw into.
  void SetRenderTarget(std::shared_ptr<RenderTarget> target);
  /// Sets the view and projection for the following draws (clip = projection · view · model).
  void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
  /// Clears the current target's colour to color when clearColor is set. There is no depth, so
  /// clearDepth changes nothing; it is there so callers can say what they mean.
  void ClearRenderTarget(bool clearDepth, bool clearColor, Color color);
  /// Draws mesh with the model matrix and material.
  void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix,
                std::shared_ptr<Material> material);
  /// Copies source into destination scaled to its size (see Graphics::Blit).
  void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTarget> destination);

  /// Runs every command now, in order. The active render target is unchanged afterwards.
  void Execute() const;

 private:
  enum class Kind { SetTarget, SetMatrices, Clear, Draw, Blit };
  struct Command {
    Kind kind = Kind::Clear;
    std::shared_ptr<RenderTarget> target;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> source;
    Matrix4x4 a;
    Matrix4x4 b;
    Color color;
    bool flag = false;
  };

  std::string name_;
  std::vector<Command> commands_;
};

}  // namespace platform
