/*
 * Gathers the drawing components and sizes of a surface object into one SurfaceInfo. The renderer
 * part fills texture, mesh, sprite and world-box values; the rectangle part is tested separately,
 * so an object may fill both. Whatever is not found keeps its default.
 */
#include "scratch/surface_probe.h"

#include "platform/engine/game_object.h"
#include "platform/gpu/material.h"
#include "platform/gpu/sprite.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace scratch_detail {

using namespace platform;

namespace {
Vector2 XY(Vector3 v) {
  return {v.x, v.y};
}
}  // namespace

SurfaceInfo ProbeSurface(Transform& surface) {
  SurfaceInfo info;
  GameObject& go = surface.gameObject();
  if (auto* renderer = go.GetComponent<Renderer>()) {
    info.renderer = renderer;
    std::shared_ptr<Texture> texture;
    if (auto material = renderer->SharedMaterial()) texture = material->MainTexture();
    auto* sprite = go.GetComponent<SpriteRenderer>();
    // The material's main texture wins; the sprite's own texture serves only when the material is
    // missing or has none.
    if (!texture && sprite && sprite->GetSprite()) texture = sprite->GetSprite()->GetTexture();
    if (texture) {
      info.textureSize = {static_cast<float>(texture->Width()),
                          static_cast<float>(texture->Height())};
      info.textureDensity = texture->Density();
    }
    info.worldBoundsSize = XY(renderer->WorldBounds().Size());
    // Mesh and sprite are looked up only beside a renderer; without one they stay null.
    if (auto* mesh = go.GetComponent<MeshFilter>()) {
      info.mesh = mesh;
      if (auto m = mesh->SharedMesh()) info.meshLocalSize = XY(m->GetBounds().Size());
    }
    if (sprite) {
      info.sprite = sprite;
      info.spriteLocalSize = XY(sprite->LocalBounds().Size());
    }
  }
  if (auto* rect = dynamic_cast<RectTransform*>(&surface)) {
    info.rect = rect;
    info.rectSize = rect->GetRect().Size();
    if (Canvas* canvas = Canvas::Of(go)) {
      info.onCanvas = true;
      // The mode comes from the root canvas, not from a nested one.
      info.canvasOverlay = canvas->RootCanvas().renderMode == RenderMode::ScreenSpaceOverlay;
    }
  }
  return info;
}

}  // namespace scratch_detail
