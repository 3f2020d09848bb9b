#include "platform/ui/canvas_renderer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/engine/engine.h"
#include "platform/gpu/graphics.h"
#include "platform/gpu/render_target.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

struct ClipVertex {
  Vector2 p;
  Vector2 uv;
};

// A quad after clipping by up to four edges: at most eight corners.
struct Polygon {
  ClipVertex v[8];
  int n = 0;
};

// Sutherland–Hodgman against one edge: keep where inside(v) >= 0.
template <class Inside>
Polygon ClipEdge(const Polygon& in, Inside inside) {
  Polygon out;
  for (int i = 0; i < in.n; ++i) {
    const ClipVertex& a = in.v[i];
    const ClipVertex& b = in.v[(i + 1) % in.n];
    float da = inside(a.p), db = inside(b.p);
    if (da >= 0 && out.n < 8) out.v[out.n++] = a;
    if ((da >= 0) != (db >= 0) && out.n < 8) {
      float t = da / (da - db);
      out.v[out.n++] = {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
    }
  }
  return out;
}

// An axis-aligned rectangle (corners lower-left, upper-left, upper-right, lower-right) cut to
// the clip rectangle directly, texture coordinates cut in proportion: still four corners, so
// the device draws it as one quad. False when the quad is not axis-aligned.
bool ClipRectangle(Polygon& poly, const Rect& clip) {
  ClipVertex* c = poly.v;
  if (poly.n != 4 || c[0].p.x != c[1].p.x || c[2].p.x != c[3].p.x || c[0].p.y != c[3].p.y ||
      c[1].p.y != c[2].p.y || c[0].uv.x != c[1].uv.x || c[2].uv.x != c[3].uv.x ||
      c[0].uv.y != c[3].uv.y || c[1].uv.y != c[2].uv.y)
    return false;
  const float x0 = c[0].p.x, x1 = c[2].p.x, y0 = c[0].p.y, y1 = c[1].p.y;
  if (!(x0 < x1) || !(y0 < y1)) return false;
  const float cx0 = std::max(x0, clip.XMin()), cx1 = std::min(x1, clip.XMax());
  const float cy0 = std::max(y0, clip.YMin()), cy1 = std::min(y1, clip.YMax());
  if (!(cx0 < cx1) || !(cy0 < cy1)) {
    poly.n = 0;
    return true;
  }
  auto u = [&](float x) { return c[0].uv.x + (c[2].uv.x - c[0].uv.x) * (x - x0) / (x1 - x0); };
  auto v = [&](float y) { return c[0].uv.y + (c[1].uv.y - c[0].uv.y) * (y - y0) / (y1 - y0); };
  const float u0 = u(cx0), u1 = u(cx1), v0 = v(cy0), v1 = v(cy1);
  c[0] = {{cx0, cy0}, {u0, v0}};
  c[1] = {{cx0, cy1}, {u0, v1}};
  c[2] = {{cx1, cy1}, {u1, v1}};
  c[3] = {{cx1, cy0}, {u1, v0}};
  return true;
}

class Context : public UiDrawContext {
 public:
  Context(RenderTarget& target, const Camera* camera, std::shared_ptr<Material> fallback,
          std::vector<CanvasRenderer::Record>& records)
      : camera_(camera), fallback_(std::move(fallback)), records_(records) {
    const float sw = static_cast<float>(std::max(1, Screen::Width()));
    const float sh = static_cast<float>(std::max(1, Screen::Height()));
    scale_ = {target.Width() / sw, target.Height() / sh};
  }

  void Clip(const Rect& r, bool on) {
    clip_ = r;
    clipped_ = on;
  }
  /// Multiplies the alpha of the quads drawn next (their canvas groups' alpha).
  void Alpha(float alpha) { alpha_ = alpha; }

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
    Color color = q.color;
    color.a *= alpha_;
    if (color.a <= 0) return;
    const Vector2 uvs[4] = {{q.uv.XMin(), q.uv.YMin()},
                            {q.uv.XMin(), q.uv.YMax()},
                            {q.uv.XMax(), q.uv.YMax()},
                            {q.uv.XMax(), q.uv.YMin()}};
    Polygon poly;
    for (int i = 0; i < 4; ++i)
      poly.v[poly.n++] = {ToPixels(q.corners[i]), uvs[i]};
    if (clipped_ && !ClipRectangle(poly, clip_)) {
      poly = ClipEdge(poly, [&](Vector2 p) { return p.x - clip_.XMin(); });
      if (poly.n) poly = ClipEdge(poly, [&](Vector2 p) { return clip_.XMax() - p.x; });
      if (poly.n) poly = ClipEdge(poly, [&](Vector2 p) { return p.y - clip_.YMin(); });
      if (poly.n) poly = ClipEdge(poly, [&](Vector2 p) { return clip_.YMax() - p.y; });
    }
    if (poly.n < 3) return;
    // Noted here, drawn by DrawRecords once every canvas is laid out.
    CanvasRenderer::Record& r = records_.emplace_back();
    for (int i = 0; i < poly.n; ++i) {
      r.positions[i] = {poly.v[i].p.x, poly.v[i].p.y, 0};
      r.uv[i] = poly.v[i].uv;
    }
    r.n = poly.n;
    r.color = color;
    r.material = q.material ? q.material.get() : fallback_.get();
    r.texture = q.texture;
    r.ownMaterial = q.material != nullptr;
  }

 private:
  const Camera* camera_;
  std::shared_ptr<Material> fallback_;
  std::vector<CanvasRenderer::Record>& records_;
  Vector2 scale_{1, 1};
  Rect clip_;
  bool clipped_ = false;
  float alpha_ = 1;
};

}  // namespace

CanvasRenderer::CanvasRenderer()
    : defaultMaterial_(std::make_shared<Material>(ShaderNames::Sprite)) {}

bool CanvasRenderer::Prepare(FrameContext& frame) {
  Canvas::ForceUpdateCanvases();
  records_.clear();
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
    RecordCanvas(*canvas, frame.target);
  preparedFor_ = &frame.target;
  preparedFrame_ = frame.frame;
  // What each quad draws, as words, against last frame's.
  std::swap(words_, lastWords_);
  std::swap(wordEnds_, lastWordEnds_);
  words_.clear();
  wordEnds_.clear();
  auto floats = [&](const float* f, int n) { AppendFloatBits(words_, f, static_cast<size_t>(n)); };
  words_.push_back(reinterpret_cast<uintptr_t>(&frame.target));
  words_.push_back(static_cast<uint64_t>(frame.target.Width()) << 32 |
                   static_cast<uint32_t>(frame.target.Height()));
  for (const Record& r : records_) {
    words_.push_back(static_cast<uint64_t>(r.n));
    floats(&r.positions[0].x, 3 * r.n);
    floats(&r.uv[0].x, 2 * r.n);
    floats(&r.color.r, 4);
    words_.push_back(r.texture ? r.texture->Id() : 0);
    words_.push_back(r.texture ? r.texture->Version() : 0);
    words_.push_back(r.texture ? static_cast<uint64_t>(r.texture->Filter()) << 8 |
                                     static_cast<uint64_t>(r.texture->Wrap())
                               : 0);
    // The default material only carries each quad's picture (set when it is drawn); a
    // graphic's own material brings its values.
    if (r.ownMaterial) r.material->AppendState(words_);
    wordEnds_.push_back(words_.size());
  }
  return words_ == lastWords_;
}

size_t CanvasRenderer::StillQuads() const {
  // The frame-wide words (target) first, then each record's.
  constexpr size_t kFrameWords = 2;
  if (lastWords_.size() < kFrameWords ||
      !std::equal(words_.begin(), words_.begin() + kFrameWords, lastWords_.begin()))
    return 0;
  return LeadingRecordsUnchanged(words_, wordEnds_, lastWords_, lastWordEnds_, kFrameWords);
}

void CanvasRenderer::DrawFrame(FrameContext& frame) {
  // Quads noted by Prepare in this very frame are drawn as they are; otherwise noted now.
  if (preparedFor_ != &frame.target || preparedFrame_ != frame.frame || frame.frame == 0)
    Prepare(frame);
  preparedFor_ = nullptr;
  RenderTarget& target = frame.target;
  const size_t still = StillQuads();
  const size_t texels = static_cast<size_t>(target.Width()) * target.Height();
  size_t from = 0;
  keptQuads_ = 0;
  if (frame.belowUnchanged && keptCount_ > 0 && keptCount_ <= still && keptFor_ == &target &&
      kept_->Width() == target.Width() && kept_->Height() == target.Height()) {
    std::copy(kept_->Data(), kept_->Data() + texels, target.Data());
    target.Touch();
    from = keptCount_;
    keptQuads_ = static_cast<int>(keptCount_);
  } else {
    keptCount_ = 0;
  }
  if (still > from && frame.belowUnchanged) {
    // More quads stand still than are kept, over a target that stood still too: draw them and
    // keep the target after them (over a target that changes every frame a copy would never
    // be used).
    DrawRecords(target, from, still);
    if (!kept_ || kept_->Width() != target.Width() || kept_->Height() != target.Height())
      kept_ = std::make_shared<RenderTarget>(target.Width(), target.Height());
    if (!kept_->IsCreated()) kept_->Create();
    std::copy(target.Data(), target.Data() + texels, kept_->Data());
    kept_->Touch();
    keptFor_ = &target;
    keptCount_ = still;
    from = still;
  }
  DrawRecords(target, from, records_.size());
}

void CanvasRenderer::DrawRecords(RenderTarget& target, size_t from, size_t to) {
  const Matrix4x4 viewProjection = Matrix4x4::Ortho(0, static_cast<float>(target.Width()), 0,
                                                    static_cast<float>(target.Height()), -1, 1);
  for (size_t i = from; i < to; ++i) {
    const Record& r = records_[i];
    Color colors[8];
    int triangles[18];
    int count = 0;
    for (int i = 0; i < r.n; ++i)
      colors[i] = r.color;
    for (int i = 1; i + 1 < r.n; ++i) {
      triangles[count++] = 0;
      triangles[count++] = i;
      triangles[count++] = i + 1;
    }
    const size_t n = static_cast<size_t>(r.n);
    mesh_.Clear();
    mesh_.Vertices(std::span<const Vector3>(r.positions, n));
    mesh_.Uv(std::span<const Vector2>(r.uv, n));
    mesh_.Colors(std::span<const Color>(colors, n));
    mesh_.Triangles(std::span<const int>(triangles, static_cast<size_t>(count)));
    // The graphic's picture is the material's main texture; a custom material that brings
    // its own (a scratch surface's picture) keeps it when the graphic has none.
    if (!r.ownMaterial || (r.texture && r.material->MainTexture() != r.texture))
      r.material->MainTexture(r.texture);
    Graphics::DrawMesh(target, mesh_, Matrix4x4::Identity(), viewProjection, *r.material);
  }
}

namespace {

// The clip of an object: the intersection of the rectangles (target pixels) of every active
// RectMask2D on it and above it, up to the canvas, and the product of the alphas of the
// canvas groups there. Graphics come in hierarchy order, so neighbours share their parents:
// the last few answers are kept for the frame.
class ClipFinder {
 public:
  ClipFinder(const Context& context, const GameObject& canvas)
      : context_(context), canvas_(canvas) {}

  struct Clip {
    Rect rect;
    bool on = false;
    float alpha = 1;
  };

  Clip Of(const GameObject* o) {
    if (o == nullptr) return {};
    for (const Memo& m : memo_)
      if (m.object == o) return m.clip;
    Clip clip = o == &canvas_ ? Clip{} : Of(o->Parent());
    if (o->GetComponent<RectMask2D>() != nullptr) {
      if (auto* rect = dynamic_cast<const RectTransform*>(&o->transform())) {
        for (RectMask2D* mask : o->GetComponents<RectMask2D>())
          if (mask->IsActiveAndEnabled()) clip = Cut(clip, PixelRect(*rect));
      }
    }
    if (const auto* group = o->GetComponent<CanvasGroup>())
      clip.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    memo_[next_] = {o, clip};
    next_ = (next_ + 1) % kMemo;
    return clip;
  }

 private:
  Rect PixelRect(const RectTransform& rect) const {
    Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (Vector3 c : rect.GetWorldCorners()) {
      Vector2 p = context_.ToPixels(c);
      mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
      mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
  }
  static Clip Cut(Clip clip, Rect r) {
    if (clip.on) {
      r = Rect::MinMax(std::max(r.XMin(), clip.rect.XMin()), std::max(r.YMin(), clip.rect.YMin()),
                       std::min(r.XMax(), clip.rect.XMax()), std::min(r.YMax(), clip.rect.YMax()));
      if (r.width < 0 || r.height < 0) r = {};
    }
    return {r, true, clip.alpha};
  }

  struct Memo {
    const GameObject* object = nullptr;
    Clip clip;
  };
  static constexpr int kMemo = 8;
  const Context& context_;
  const GameObject& canvas_;
  Memo memo_[kMemo];
  int next_ = 0;
};

}  // namespace

void CanvasRenderer::DrawCanvas(Canvas& canvas, RenderTarget& target) {
  records_.clear();
  RecordCanvas(canvas, target);
  DrawRecords(target, 0, records_.size());
}

void CanvasRenderer::RecordCanvas(Canvas& canvas, RenderTarget& target) {
  if (!target.IsCreated() && !target.Create()) return;
  const Camera* camera = canvas.EventCamera();
  Context context(target, camera, defaultMaterial_, records_);
  ClipFinder clips(context, canvas.gameObject());
  Engine* engine = Engine::CurrentOrNull();
  for (Graphic* g : canvas.GraphicsInDrawOrder()) {
    const ClipFinder::Clip clip = clips.Of(&g->gameObject());
    context.Clip(clip.rect, clip.on);
    context.Alpha(clip.alpha);
    if (engine)
      engine->Guarded(*g, "Draw", [&] { g->Draw(context); });
    else
      g->Draw(context);
  }
}

}  // namespace platform
