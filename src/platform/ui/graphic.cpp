#include "platform/ui/graphic.h"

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
  if (sprite_) return sprite_->GetTexture();
  if (GetMaterial()) return GetMaterial()->MainTexture();
  return nullptr;
}

Rect Image::DrawnRect() const {
  RectTransform* rect = GetRectTransform();
  if (!rect) return {};
  Rect r = rect->GetRect();
  if (!preserveAspect || !sprite_) return r;
  Rect tr = sprite_->TextureRect();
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

void Image::Draw(UiDrawContext& context) {
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  UiQuad q = FullQuad();
  Rect r = DrawnRect();
  Matrix4x4 m = rect->LocalToWorldMatrix();
  q.corners = {
      m.MultiplyPoint3x4({r.XMin(), r.YMin(), 0}), m.MultiplyPoint3x4({r.XMin(), r.YMax(), 0}),
      m.MultiplyPoint3x4({r.XMax(), r.YMax(), 0}), m.MultiplyPoint3x4({r.XMax(), r.YMin(), 0})};
  if (sprite_) q.uv = sprite_->UvRect();
  context.DrawQuad(q);
}

void Image::Visit(FieldVisitor& v) {
  Graphic::Visit(v);
  v.Field("sprite", sprite_);
  v.Field("preserveAspect", preserveAspect);
}

}  // namespace platform
