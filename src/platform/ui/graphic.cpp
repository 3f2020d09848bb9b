#include "platform/ui/graphic.h"

#include <algorithm>
#include <array>

#include "platform/engine/game_object.h"
#include "platform/gpu/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace platform {

RectTransform* Graphic::GetRectTransform() const {
  return dynamic_cast<RectTransform*>(&gameObject().transform());
}

Canvas* Graphic::GetCanvas() const {
  return Canvas::Of(gameObject());
}

void Graphic::Awake() {
  if (!GetRectTransform()) gameObject().AddComponent<RectTransform>();
}

UiQuad Graphic::FullQuad() const {
  UiQuad q;
  if (RectTransform* rect = GetRectTransform()) q.corners = rect->GetWorldCorners();
  q.color = color * tint_;
  q.texture = MainTexture();
  q.material = material_;
  return q;
}

void Graphic::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
  v.Field("material", material_);
}

std::shared_ptr<Texture> Image::MainTexture() const {
  if (const auto& sprite = ActiveSprite()) return sprite->GetTexture();
  if (GetMaterial()) return GetMaterial()->MainTexture();
  return nullptr;
}

Rect Image::DrawnRect() const {
  RectTransform* rect = GetRectTransform();
  if (!rect) return {};
  Rect r = rect->GetRect();
  const auto& sprite = ActiveSprite();
  if (!preserveAspect || imageType != ImageType::Simple || !sprite) return r;
  Rect tr = sprite->TextureRect();
  if (tr.width <= 0 || tr.height <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float aspect = tr.width / tr.height;
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

bool Image::AcceptsLocalPoint(Vector2 local) const {
  if (!preserveAspect) return true;
  Rect r = DrawnRect();
  return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

namespace {

// The corners of a local rectangle placed in the world.
std::array<Vector3, 4> Corners(const Matrix4x4& m, Rect r) {
  return {m.MultiplyPoint3x4({r.XMin(), r.YMin(), 0}), m.MultiplyPoint3x4({r.XMin(), r.YMax(), 0}),
          m.MultiplyPoint3x4({r.XMax(), r.YMax(), 0}), m.MultiplyPoint3x4({r.XMax(), r.YMin(), 0})};
}

// Splits [0, size] at two borders, shrunk evenly when they do not fit: {0, a, size - b, size}.
std::array<float, 4> Cuts(float size, float a, float b) {
  a = std::max(0.0f, a);
  b = std::max(0.0f, b);
  if (a + b > size && a + b > 0) {
    const float k = size / (a + b);
    a *= k;
    b *= k;
  }
  return {0, a, size - b, size};
}

}  // namespace

void Image::Draw(UiDrawContext& context) {
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  UiQuad q = FullQuad();
  const auto& sprite = ActiveSprite();
  if (imageType == ImageType::Sliced && sprite) {
    DrawSliced(context, q, *sprite);
    return;
  }
  q.corners = Corners(rect->LocalToWorldMatrix(), DrawnRect());
  if (sprite) q.uv = sprite->UvRect();
  context.DrawQuad(q);
}

void Image::DrawSliced(UiDrawContext& context, const UiQuad& base, const Sprite& sprite) {
  RectTransform* rect = GetRectTransform();
  const Rect r = rect->GetRect();
  const Rect tr = sprite.TextureRect();
  const Rect uv = sprite.UvRect();
  if (tr.width <= 0 || tr.height <= 0) return;
  // The borders are reference pixels, density texels each; borders cannot be wider than the
  // picture itself. A corner is drawn at its reference size, so the same button rendered
  // denser looks the same, only sharper.
  const float density = sprite.Density();
  const auto texX = Cuts(tr.width, border.x * density, border.z * density);
  const auto texY = Cuts(tr.height, border.y * density, border.w * density);
  const auto posX = Cuts(r.width, texX[1] / density, (tr.width - texX[2]) / density);
  const auto posY = Cuts(r.height, texY[1] / density, (tr.height - texY[2]) / density);
  const Matrix4x4 m = rect->LocalToWorldMatrix();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const float w = posX[col + 1] - posX[col], h = posY[row + 1] - posY[row];
      const float tw = texX[col + 1] - texX[col], th = texY[row + 1] - texY[row];
      // A piece of the picture with no size (borders meeting) stretches the line where they
      // meet, so a rectangle taller or wider than the picture has no hole.
      if (w <= 0 || h <= 0) continue;
      UiQuad q = base;
      q.corners = Corners(m, Rect(r.x + posX[col], r.y + posY[row], w, h));
      q.uv = Rect(uv.x + uv.width * texX[col] / tr.width, uv.y + uv.height * texY[row] / tr.height,
                  uv.width * tw / tr.width, uv.height * th / tr.height);
      context.DrawQuad(q);
    }
  }
}

void Image::Visit(FieldVisitor& v) {
  Graphic::Visit(v);
  v.Field("sprite", sprite_);
  v.Field("preserveAspect", preserveAspect);
  v.Field("imageType", imageType);
  v.Field("border", border);
}

}  // namespace platform
