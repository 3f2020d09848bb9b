/*
 * Sizes and places root canvases on the screen or in front of a camera, and lists canvases and
 * graphics in draw order. Scale and event camera come from the topmost canvas above an object, so
 * nested canvases follow their root's settings. ForceUpdateCanvases places the roots first, then
 * runs screen fitting and layout, which can then work from the new canvas sizes. CanvasScaler
 * supplies the pixels per canvas unit that the placement divides and multiplies by.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_fit.h"

namespace platform {

namespace {
RectTransform& EnsureRect(GameObject& object) {
  if (auto* r = dynamic_cast<RectTransform*>(&object.transform())) return *r;
  return *object.AddComponent<RectTransform>();
}
}  // namespace

void Canvas::Awake() {
  EnsureRect(gameObject());
}

bool Canvas::IsRootCanvas() const {
  for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

// The walk goes on to the top of the hierarchy, past parents without a canvas, so the last canvas
// found is the outermost one.
Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
    if (auto* c = p->GetComponent<Canvas>()) root = c;
  return *root;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = this;
  for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
    if (auto* c = p->GetComponent<Canvas>()) root = c;
  // A world canvas has no tie to the screen size, so a scaler on it is ignored.
  if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
  auto* scaler = root->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->IsActiveAndEnabled()) return 1.0f;
  return scaler->ScaleFactorFor(static_cast<float>(Screen::Width()),
                                static_cast<float>(Screen::Height()));
}

Camera* Canvas::EventCamera() const {
  const Canvas* root = this;
  for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
    if (auto* c = p->GetComponent<Canvas>()) root = c;
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* cam = root->worldCamera.Get()) return cam;
  return Camera::Main();
}

void Canvas::UpdatePlacement() {
  if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  RectTransform& rect = EnsureRect(gameObject());
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  const float scale = ScaleFactor();
  rect.AnchorMin({0, 0});
  rect.AnchorMax({0, 0});
  rect.Pivot({0.5f, 0.5f});
  // The size is in canvas units: a 1920 by 1080 screen at scale 1.5 gives 1280 by 720, which the
  // local scale below turns back into the full screen.
  rect.SizeDelta({w / scale, h / scale});
  Camera* camera = renderMode == RenderMode::ScreenSpaceCamera ? EventCamera() : nullptr;
  Transform* parent = rect.Parent();
  Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
  // Takes the parent's scale out, so the canvas ends up at the wanted overall scale: 1.5 under a
  // parent scaled by 2 becomes 0.75. An axis where the parent's scale is almost zero is left
  // undivided.
  auto divide = [](Vector3 s, Vector3 by) {
    auto d = [](float a, float b) { return std::fabs(b) > Mathf::Epsilon ? a / b : a; };
    return Vector3{d(s.x, by.x), d(s.y, by.y), d(s.z, by.z)};
  };
  if (!camera) {
    // Overlay (or a camera canvas without a camera): canvas units × scale = pixels.
    rect.Rotation(Quaternion::Identity());
    rect.Position({w * 0.5f, h * 0.5f, 0});
    rect.LocalScale(divide({scale, scale, 1}, parentScale));
    return;
  }
  const float d = planeDistance;
  // World height visible at the canvas plane. An orthographic view has the same height at any
  // distance; a perspective one grows with it: a 60 degree field of view at distance 100 shows
  // about 115.5 units, or 0.107 per pixel on a screen 1080 pixels high.
  const float viewHeight = camera->orthographic
                               ? 2.0f * camera->ViewHalfHeight()
                               : 2.0f * d * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float unitsPerPixel = h > 0 ? viewHeight / h : 1.0f;
  const Transform& ct = camera->transform();
  rect.Rotation(ct.Rotation());
  rect.Position(ct.Position() + ct.Forward() * d);
  // World units per canvas unit. The size above was divided by scale, so scale cancels out and the
  // canvas fills the view's height whatever the scaler says.
  const float s = unitsPerPixel * scale;
  rect.LocalScale(divide({s, s, s}, parentScale));
}

namespace {
// Depth first, parents before children and siblings in order, so later entries draw over earlier
// ones. An inactive object drops its whole subtree, while a disabled graphic drops only itself.
void CollectGraphics(const GameObject& o, std::vector<Graphic*>& out) {
  if (!o.IsAlive() || !o.ActiveInHierarchy()) return;
  for (Graphic* g : o.GetComponents<Graphic>())
    if (g->Enabled()) out.push_back(g);
  for (GameObject* child : o.Children())
    CollectGraphics(*child, out);
}
}  // namespace

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  CollectGraphics(gameObject(), out);
  return out;
}

Canvas* Canvas::Of(const GameObject& object) {
  return object.GetComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> roots;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return roots;
  for (Canvas* c : engine->FindObjectsOfType<Canvas>())
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
  // Camera and world canvases first, overlays over them; then by sorting order.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay;
    bool bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
    if (ao != bo) return !ao;
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : RootCanvasesInDrawOrder())
    c->UpdatePlacement();
  ScreenFit::UpdateAll();
  Layout::UpdateAll();
}

void Canvas::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("renderMode", renderMode);
  v.Field("worldCamera", worldCamera);
  v.Field("planeDistance", planeDistance);
  v.Field("sortingOrder", sortingOrder);
}

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
  // A scale of zero or less falls back to 1, because UpdatePlacement divides by the result.
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
      screenHeight <= 0)
    return 1.0f;
  // With a reference of 800 by 600 and a screen of 1600 by 600, rw is 2 and rh is 1. Expand gives
  // 1, so the canvas is at least the reference size on both axes; Shrink gives 2, so it is at most
  // that size.
  const float rw = screenWidth / referenceResolution.x, rh = screenHeight / referenceResolution.y;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(rw, rh);
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(rw, rh);
  const float lw = std::log2(rw);
  const float lh = std::log2(rh);
  // Blending logarithms treats doubling and halving as equal steps: ratios 2 and 0.5 matched
  // halfway give 1, where a plain average would give 1.25.
  return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("uiScaleMode", uiScaleMode);
  v.Field("referenceResolution", referenceResolution);
  v.Field("screenMatchMode", screenMatchMode);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("scaleFactor", scaleFactor);
}

}  // namespace platform
