#pragma once
// The base of every component the frame renderer draws: sprites, meshes, lines, particles
// and sprite masks. A renderer is drawn while it is enabled on an active object.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"
#include "platform/gpu/render_target.h"

namespace platform {

/// What a renderer draws with during one frame: the target, the camera and the mask stencil.
/// Lives for one Render() call; never keep it.
class RenderContext {
 public:
  /// A context drawing into target through camera; mask is the stencil of the active sprite
  /// masks (null when none is active).
  RenderContext(RenderTarget& target, const Camera& camera,
                const std::shared_ptr<RenderTarget>& mask);

  /// The frame's back buffer (or the mask stencil while masks draw).
  RenderTarget& Target() const { return *target_; }
  /// The camera the frame is drawn through.
  const Camera& ViewCamera() const { return *camera_; }
  /// World to clip space of the camera.
  const Matrix4x4& ViewProjection() const { return viewProjection_; }
  /// The camera's world position.
  Vector3 CameraPosition() const { return cameraPosition_; }
  /// The camera's right direction in world space (for camera-facing quads).
  Vector3 CameraRight() const { return cameraRight_; }
  /// The camera's up direction in world space.
  Vector3 CameraUp() const { return cameraUp_; }
  /// The stencil of the active sprite masks: red 255 where a mask covers the pixel. Null when
  /// no mask is active, which hides every sprite visible only inside a mask.
  const std::shared_ptr<RenderTarget>& MaskStencil() const { return mask_; }

  /// Draws mesh with the model matrix and material into Target() now.
  void DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material) const;
  /// Switches drawing to another target (the frame renderer uses it for the mask stencil).
  void RetargetTo(RenderTarget& target) { target_ = &target; }

 private:
  RenderTarget* target_;
  const Camera* camera_;
  std::shared_ptr<RenderTarget> mask_;
  Matrix4x4 viewProjection_;
  Vector3 cameraPosition_;
  Vector3 cameraRight_;
  Vector3 cameraUp_;
};

/// A component the frame renderer draws. Renderers are kept in draw order by sorting layer
/// (lower first), then sorting order (lower first), then — for a perspective camera — distance
/// from the camera (farther first), then the order in which they were switched on.
class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  /// Sorting layer; lower layers draw first.
  int SortingLayer() const { return sortingLayer_; }
  /// Sets the sorting layer.
  void SortingLayer(int layer) { sortingLayer_ = layer; }
  /// Order within the layer; lower draws first.
  int SortingOrder() const { return sortingOrder_; }
  /// Sets the order within the layer.
  void SortingOrder(int order) { sortingOrder_ = order; }

  /// The material the renderer draws with (null when it has none).
  virtual std::shared_ptr<Material> SharedMaterial() const { return nullptr; }
  /// The world-space box the renderer covers.
  virtual Bounds WorldBounds() const;
  /// Whether this renderer writes the mask stencil instead of the back buffer.
  virtual bool IsMask() const { return false; }
  /// Whether drawing now would change no pixel (a particle system with no particles): such a
  /// renderer leaves a frame still, where any other kind the frame renderer cannot compare does
  /// not.
  virtual bool DrawsNothing() const { return false; }
  /// Draws the renderer for this frame. Called by the frame renderer, in draw order.
  virtual void Draw(RenderContext& context) = 0;

  /// Registration order key (later switched on, larger).
  uint64_t RenderSequence() const { return renderSequence_; }

  void OnEnable() final;
  void OnDisable() final;
  void Visit(FieldVisitor& v) override;

 protected:
  /// Called when the renderer starts being drawn (derived types hook here, not in OnEnable).
  virtual void OnRendererEnable() {}
  /// Called when the renderer stops being drawn.
  virtual void OnRendererDisable() {}

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  uint64_t renderSequence_ = 0;
};

namespace detail {
/// Calls fn for every renderer currently switched on, in registration order. Used by the frame
/// renderer; does not allocate.
template <class Fn>
void ForEachEnabledRenderer(Fn&& fn);
/// The registry behind ForEachEnabledRenderer.
struct RendererRegistry {
  /// The switched-on renderers (entries of destroyed ones read empty and are skipped).
  static std::vector<Ref<Renderer>>& Entries();
};
template <class Fn>
void ForEachEnabledRenderer(Fn&& fn) {
  for (const Ref<Renderer>& r : RendererRegistry::Entries())
    if (Renderer* p = r.Get()) fn(*p);
}
}  // namespace detail

}  // namespace platform
