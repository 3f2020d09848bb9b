#pragma once
// What a scratch card needs to know about the object that shows its picture, whatever
// kind of drawing component it has.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace scratch_detail {

struct SurfaceInfo {
  platform::Ref<platform::Component> renderer;  // any drawing component
  platform::Ref<platform::Component> mesh;      // a mesh component
  platform::Ref<platform::Component> sprite;    // a sprite component
  platform::Ref<platform::Component> rect;      // an interface rectangle
  platform::Vector2 textureSize;                // main texture of the renderer's material, pixels
  float textureDensity = 1.0f;                  // that texture's texels per reference pixel
  platform::Vector2 meshLocalSize;              // the mesh's own bounds
  platform::Vector2 spriteLocalSize;            // the sprite's own bounds
  platform::Vector2 worldBoundsSize;            // the renderer's world-space box
  platform::Vector2 rectSize;                   // the interface rectangle, interface units
  bool onCanvas = false;                        // a canvas on the surface or a parent
  bool canvasOverlay = false;                   // that canvas draws as a screen overlay
};

/// Looks at the surface object's components.
SurfaceInfo ProbeSurface(platform::Transform& surface);

}  // namespace scratch_detail
