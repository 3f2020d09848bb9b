#include "platform/ui/canvas_renderer.h"

#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/gpu/graphics.h"
#include "platform/gpu/render_target.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

struct ClipVertex {
  Vector2 p;
  Vector2 uv;
};

// Sutherland–Hodgman against one edge: keep where inside(v) >= 0.
template <class Inside>
std::vector<ClipVertex> ClipEdge(const std::vector<ClipVertex>& in, Inside inside) {
  std::vector<ClipVertex> out;
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const ClipVertex& a = in[i];
    const ClipVertex& b = in[(i + 1) % n];
    float da = inside(a.p), db = inside(b.p);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      float t = da / (da - db);
      out.push_back({a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t});
    }
  }
  return out;
}

class Context : public UiDrawContext {
 public:
  Context(RenderTarget& target, const Camera* camera, std::shared_ptr<Material> fallback,
          Mesh& mesh)
      : target_(target), camera_(camera), fallback_(std::move(fallback)), mesh_(mesh) {
    const float sw = static_cast<float>(std::max(1, Screen::Width()));
    const float sh = static_cast<float>(std::max(1, Screen::Height()));
    scale_ = {target.Width() / sw, target.Height() / sh};
    viewProjection_ = Matrix4x4::Ortho(0, static_cast<float>(target.Width()), 0,
                                       static_cast<float>(target.Height()), -1, 1);
  }

  void Clip(const Rect& r, bool on) {
    clip_ = r;
    clipped_ = on;
  }

  Vector2 ToPixels(Vector3 world) const {
    Vector2 s = RectTransformUtility::WorldToScreenPoint(camera_, world);
    return {s.x * scale_.x, s.y * scale_.y};
  }

  float PixelsPerUnit(Vector3 world) const override {
    if (!camera_) return scale_.y;
    Vector3 up = camera_->transform().Up();
    return (ToPixels(world + up) - ToPixels(world)).Magnitude();
  }

  void DrawQuad(const UiQuad& q) override {
    if (q.color.a <= 0) return;
    const Vector2 uvs[4] = {{q.uv.XMin(), q.uv.YMin()},
                            {q.uv.XMin(), q.uv.YMax()},
                            {q.uv.XMax(), q.uv.YMax()},
                            {q.uv.XMax(), q.uv.YMin()}};
    std::vector<ClipVertex> poly;
    for (int i = 0; i < 4; ++i)
      poly.push_back({ToPixels(q.corners[i]), uvs[i]});
    if (clipped_) {
      poly = ClipEdge(poly, [&](Vector2 p) { return p.x - clip_.XMin(); });
      if (!poly.empty()) poly = ClipEdge(poly, [&](Vector2 p) { return clip_.XMax() - p.x; });
      if (!poly.empty()) poly = ClipEdge(poly, [&](Vector2 p) { return p.y - clip_.YMin(); });
      if (!poly.empty()) poly = ClipEdge(poly, [&](Vector2 p) { return clip_.YMax() - p.y; });
    }
    if (poly.size() < 3) return;
    std::vector<Vector3> positions;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (const ClipVertex& v : poly) {
      positions.push_back({v.p.x, v.p.y, 0});
      uv.push_back(v.uv);
      colors.push_back(q.color);
    }
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
      triangles.push_back(0);
      triangles.push_back(i);
      triangles.push_back(i + 1);
    }
    mesh_.Clear();
    mesh_.Vertices(positions);
    mesh_.Uv(uv);
    mesh_.Colors(colors);
    mesh_.Triangles(triangles);
    Material* material = q.material ? q.material.get() : fallback_.get();
    // The graphic's picture is the material's main texture; a custom material that brings
    // its own (a scratch surface's picture) keeps it when the graphic has none.
    if (!q.material || (q.texture && material->MainTexture() != q.texture))
      material->MainTexture(q.texture);
    Graphics::DrawMesh(target_, mesh_, Matrix4x4::Identity(), viewProjection_, *material);
  }

 private:
  RenderTarget& target_;
  const Camera* camera_;
  std::shared_ptr<Material> fallback_;
  Mesh& mesh_;
  Vector2 scale_{1, 1};
  Matrix4x4 viewProjection_;
  Rect clip_;
  bool clipped_ = false;
};

}  // namespace

CanvasRenderer::CanvasRenderer()
    : defaultMaterial_(std::make_shared<Material>(ShaderNames::Sprite)) {}

void CanvasRenderer::DrawFrame(FrameContext& frame) {
  Canvas::ForceUpdateCanvases();
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
    DrawCanvas(*canvas, frame.target);
}

void CanvasRenderer::DrawCanvas(Canvas& canvas, RenderTarget& target) {
  if (!target.IsCreated() && !target.Create()) return;
  const Camera* camera = canvas.EventCamera();
  Context context(target, camera, defaultMaterial_, mesh_);
  for (Graphic* g : canvas.GraphicsInDrawOrder()) {
    // The clip rectangle: the intersection of every mask above, in target pixels.
    bool clipped = false;
    Rect clip;
    for (GameObject* o = &g->gameObject(); o; o = o->Parent()) {
      auto* rect = dynamic_cast<RectTransform*>(&o->transform());
      for (RectMask2D* mask : o->GetComponents<RectMask2D>()) {
        if (!mask->IsActiveAndEnabled() || !rect) continue;
        Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
        for (Vector3 c : rect->GetWorldCorners()) {
          Vector2 p = context.ToPixels(c);
          mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
          mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
        }
        Rect r = Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
        if (clipped) {
          r = Rect::MinMax(std::max(r.XMin(), clip.XMin()), std::max(r.YMin(), clip.YMin()),
                           std::min(r.XMax(), clip.XMax()), std::min(r.YMax(), clip.YMax()));
          if (r.width < 0 || r.height < 0) r = {};
        }
        clip = r;
        clipped = true;
      }
      if (o == &canvas.gameObject()) break;
    }
    context.Clip(clip, clipped);
    Engine* engine = Engine::CurrentOrNull();
    if (engine)
      engine->Guarded(*g, "Draw", [&] { g->Draw(context); });
    else
      g->Draw(context);
  }
}

}  // namespace platform
