/*
 * Records drawing as a flat vector of tagged commands and replays it through Graphics. Each
 * recording call appends one Command and fills just the fields its kind uses. Execute walks the
 * vector in order, carrying the current target and the combined view-projection in locals, so a
 * replay leaves the list as it was and can be repeated.
 */
#include "platform/gpu/command_list.h"

#include "platform/engine/log.h"
#include "platform/gpu/graphics.h"

namespace platform {

CommandList::CommandList(std::string name) : name_(std::move(name)) {}

void CommandList::Clear() {
  commands_.clear();
}

void CommandList::Release() {
  commands_.clear();
  // clear() keeps the capacity; this asks for it back.
  commands_.shrink_to_fit();
}

void CommandList::SetRenderTarget(std::shared_ptr<RenderTarget> target) {
  Command& c = commands_.emplace_back();
  c.kind = Kind::SetTarget;
  c.target = std::move(target);
}

void CommandList::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
  Command& c = commands_.emplace_back();
  c.kind = Kind::SetMatrices;
  c.a = view;
  c.b = projection;
}

void CommandList::ClearRenderTarget(bool clearDepth, bool clearColor, Color color) {
  (void)clearDepth;  // targets have no depth
  Command& c = commands_.emplace_back();
  c.kind = Kind::Clear;
  c.flag = clearColor;
  c.color = color;
}

void CommandList::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix,
                           std::shared_ptr<Material> material) {
  Command& c = commands_.emplace_back();
  c.kind = Kind::Draw;
  c.mesh = std::move(mesh);
  c.material = std::move(material);
  c.a = matrix;
}

void CommandList::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTarget> destination) {
  Command& c = commands_.emplace_back();
  c.kind = Kind::Blit;
  c.source = std::move(source);
  c.target = std::move(destination);
}

void CommandList::Execute() const {
  std::shared_ptr<RenderTarget> target = RenderTarget::Active();
  Matrix4x4 viewProjection = Matrix4x4::Identity();
  auto needTarget = [&](const char* what) {
    // A null passed to SetRenderTarget also ends here: it replaces the active target, so later
    // clears and draws are logged and skipped while the other commands still run.
    if (target) return true;
    Debug::LogError("CommandList '" + name_ + "': " + what + " without a render target");
    return false;
  };
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::SetTarget:
        target = c.target;
        break;
      case Kind::SetMatrices:
        // The view applies first, so it stands on the right. A bit-exact identity view skips the
        // product.
        viewProjection = c.a.IsIdentityBits() ? c.b : c.b * c.a;
        break;
      case Kind::Clear:
        if (c.flag && needTarget("clear")) Graphics::ClearRenderTarget(*target, c.color);
        break;
      case Kind::Draw:
        if (c.mesh && c.material && needTarget("draw"))
          Graphics::DrawMesh(*target, *c.mesh, c.a, viewProjection, *c.material);
        break;
      case Kind::Blit:
        // Blit names its own destination, so it neither needs nor changes the current target; a
        // null on either side skips it silently.
        if (c.source && c.target) Graphics::Blit(c.source, *c.target);
        break;
    }
  }
}

}  // namespace platform
