/*
 * Connects the touch tracker, the mask painter and the surface that shows the picture. Init
 * measures the surface first, because the mask target and the mapping triangle are built from the
 * sizes it finds. Each Update reports the mask changes left by the previous step, reads the
 * fingers, carries out a pending clear and lets the tracker scratch. The tracker's events return
 * to the card, which maps positions and passes dabs and lines to the painter. The painter's
 * IsScratched flag carries a change from one step to the next.
 */
#include "scratch/scratch_card.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/gpu/graphics.h"
#include "scratch/surface_probe.h"

using namespace platform;
using ScratchAsset::Core::SCR_ScratchCardInput;
using ScratchAsset::Core::SCR_ScratchCardRenderer;
using ScratchAsset::Core::Data::SCR_Triangle;

SCR_ScratchCard::~SCR_ScratchCard() {
  ReleaseResources();
}

void SCR_ScratchCard::Mode(ScratchMode mode) {
  // Stored before the material check, so the mode is kept without an Eraser; the blend operation
  // then waits for another call.
  _mode = mode;
  if (!Eraser) {
    Debug::LogError("ScratchCard: the mode was set before the card has an Eraser material");
    return;
  }
  Eraser->SetInt(BlendOpShaderParam, mode == ScratchMode::Erase ? 0 : 2);
}

bool SCR_ScratchCard::IsScratching() const {
  return cardInput && cardInput->IsScratching();
}

bool SCR_ScratchCard::IsScratched() const {
  return cardRenderer && cardRenderer->IsScratched;
}

void SCR_ScratchCard::SetScratched(bool value) {
  if (cardRenderer) cardRenderer->IsScratched = value;
}

void SCR_ScratchCard::FillInstantly() {
  if (cardRenderer) cardRenderer->FillMaskWithColor(Color::White());
  SetScratched(true);
}

void SCR_ScratchCard::ClearInstantly() {
  if (cardRenderer) cardRenderer->FillMaskWithColor(Color::Clear());
  SetScratched(true);
}

// Only marks the clear as pending; the mask keeps its contents until Update fills it.
void SCR_ScratchCard::Clear() {
  isFirstFrame = true;
  SetScratched(true);
}

// The old target is released before the painter makes its replacement. Without a painter only the
// pending clear and its flag are touched.
void SCR_ScratchCard::ResetMaskTarget() {
  if (cardRenderer) {
    if (MaskTarget && MaskTarget->IsCreated()) MaskTarget->Release();
    cardRenderer->CreateMaskTarget();
  }
  isFirstFrame = true;
  SetScratched(true);
}

void SCR_ScratchCard::ScratchHole(Vector2 position) {
  if (cardRenderer) cardRenderer->ScratchHole(position);
  SetScratched(true);
}

void SCR_ScratchCard::ScratchLine(Vector2 startPosition, Vector2 endPosition) {
  if (cardRenderer) cardRenderer->ScratchLine(startPosition, endPosition);
  SetScratched(true);
}

std::shared_ptr<Texture> SCR_ScratchCard::GetScratchTexture() {
  if (!MaskTarget) {
    Debug::LogError("ScratchCard: there is no mask to copy");
    return nullptr;
  }
  std::shared_ptr<RenderTarget> previous = RenderTarget::Active();
  auto texture = std::make_shared<Texture>(MaskTarget->Width(), MaskTarget->Height(), true);
  // ReadPixels takes its data from the active target, so the mask is made active for the copy and
  // the previous target restored afterwards.
  RenderTarget::Active(MaskTarget);
  texture->ReadPixels(
      Rect(0, 0, static_cast<float>(MaskTarget->Width()), static_cast<float>(MaskTarget->Height())),
      0, 0);
  texture->Apply();
  RenderTarget::Active(previous);
  return texture;
}

void SCR_ScratchCard::SetScratchTexture(const std::shared_ptr<Texture>& texture) {
  Init();
  // Cleared first, so a null texture leaves an untouched mask.
  if (cardRenderer) cardRenderer->FillMaskWithColor(Color::Clear());
  if (texture && MaskTarget) Graphics::Blit(texture, *MaskTarget);
  // The mask now holds the copy: a first-frame clear still pending would wipe it.
  isFirstFrame = false;
  SetScratched(true);
}

void SCR_ScratchCard::Start() {
  Init();
}

void SCR_ScratchCard::Init() {
  GetScratchBounds();
  InitVariables();
  InitTriangle();
}

// Picks the size that GetScratchPosition needs. For a mesh or sprite, a perspective camera uses
// the local size, since the hit point is compared with the triangle in local space; otherwise the
// world size is used, since the local point is multiplied by the surface's scale.
void SCR_ScratchCard::GetScratchBounds() {
  Transform* surface = Surface.Get();
  scratch_detail::SurfaceInfo info;
  if (surface) info = scratch_detail::ProbeSurface(*surface);
  surfaceRenderer = info.renderer;
  surfaceMesh = info.mesh;
  surfaceSprite = info.sprite;
  surfaceRect = info.rect;
  const bool perspective = MainCamera && !MainCamera->orthographic;
  if (info.renderer) {
    imageSize = info.textureSize;
    imageDensity = info.textureDensity;
    if (info.mesh)
      boundsSize = perspective ? info.meshLocalSize : info.worldBoundsSize;
    else if (info.sprite)
      boundsSize = perspective ? info.spriteLocalSize : info.worldBoundsSize;
    else
      boundsSize = info.worldBoundsSize;
  } else if (info.rect) {
    imageSize = info.rectSize;
    imageDensity = 1.0f;
    if (perspective) {
      boundsSize = imageSize;
    } else {
      Vector3 s = surface->LossyScale();
      // A 200 × 100 rectangle at scale 0.5 gives bounds of 100 × 50, while imageSize stays 200 ×
      // 100.
      boundsSize = {info.rectSize.x * s.x, info.rectSize.y * s.y};
    }
    if (info.onCanvas) isCanvasOverlay = info.canvasOverlay;
  } else {
    Debug::LogError("Can't find Renderer or RectTransform Component!");
  }
}

// Replaces the tracker and painter, so pointers taken earlier from Tracker() or Painter() are no
// longer valid after this.
void SCR_ScratchCard::InitVariables() {
  cardInput = std::make_unique<SCR_ScratchCardInput>(*this);
  inputConnections.clear();
  inputConnections.push_back(
      cardInput->OnScratchStart.Connect(this, &SCR_ScratchCard::OnScratchStart));
  inputConnections.push_back(
      cardInput->OnScratchHole.Connect(this, &SCR_ScratchCard::OnScratchHole));
  inputConnections.push_back(
      cardInput->OnScratchLine.Connect(this, &SCR_ScratchCard::OnScratchLine));
  // This handler returns a value: through it the tracker's screen position becomes picture units.
  inputConnections.push_back(
      cardInput->OnScratch.Connect(this, &SCR_ScratchCard::GetScratchPosition));

  if (cardRenderer) cardRenderer->Release();
  // The painter does not own the mask target, so the card frees the old one itself before a new
  // one is made.
  if (MaskTarget && MaskTarget->IsCreated()) MaskTarget->Release();
  cardRenderer = std::make_unique<SCR_ScratchCardRenderer>(*this);
  // Must come before CreateMaskTarget, which divides this size by the mask quality.
  cardRenderer->SetImageSize(imageSize, imageDensity);
  cardRenderer->CreateMaskTarget();
}

void SCR_ScratchCard::InitTriangle() {
  const float bx = boundsSize.x, by = boundsSize.y;
  // Three corners of a rectangle centred on the surface's origin, each paired with its mask
  // coordinates. Bounds of 4 × 2 give (-2, -1), (-2, 1) and (2, 1).
  triangle = std::make_unique<SCR_Triangle>(Vector3{-bx / 2, -by / 2, 0},
                                            Vector3{-bx / 2, by / 2, 0}, Vector3{bx / 2, by / 2, 0},
                                            Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1});
}

void SCR_ScratchCard::Update() {
  const int frame = Time::FrameCount();
  if (lastFrameId == frame) return;  // at most once per frame
  if (!cardInput || !cardRenderer) return;
  if (cardRenderer->IsScratched) OnMaskChanged.Invoke();
  if (!cardInput || !cardRenderer) return;  // a handler started the card over
  cardInput->Update();
  // The pending clear runs before Scratch, so whatever Scratch stamps in this frame is not wiped.
  if (isFirstFrame) {
    cardRenderer->FillMaskWithColor(Color::Clear());
    isFirstFrame = false;
  }
  // While a finger scratches, the flag stays as it is for the next step to report; otherwise it is
  // cleared here.
  if (cardInput->IsScratching())
    cardInput->Scratch();
  else
    cardRenderer->IsScratched = false;
  // Recorded only after a full step, so an early return above leaves this frame open to another
  // call.
  lastFrameId = frame;
}

Vector2 SCR_ScratchCard::GetScratchPosition(Vector2 position) {
  Transform* surface = Surface.Get();
  if (!surface) return {};
  const float bx = boundsSize.x, by = boundsSize.y;
  Camera* camera = MainCamera.Get();
  const bool perspective = camera && !camera->orthographic;
  if (isCanvasOverlay || !perspective) {
    if (bx == 0 || by == 0) return {};  // a surface without size has no picture positions
    Vector3 local;
    if (isCanvasOverlay || !camera)
      local = surface->InverseTransformPoint({position.x, position.y, 0});
    else
      local =
          surface->InverseTransformPoint(camera->ScreenToWorldPoint({position.x, position.y, 0}));
    const Vector3 s = surface->LossyScale();
    // The scaled point is measured from the surface's centre, so adding half the bounds moves the
    // origin to the lower left. With bounds 4 × 2, a 400 × 200 picture and scale 1, local (1, 0)
    // gives (1 + 2) × 400 / 4 = 300 and (0 + 1) × 200 / 2 = 100.
    return {(local.x * s.x + bx / 2) * imageSize.x / bx,
            (local.y * s.y + by / 2) * imageSize.y / by};
  }
  // Under perspective the screen position is a ray, so the picture position is where it meets the
  // surface's plane; a ray that misses yields (0, 0).
  Plane plane(surface->Forward(), surface->Position());
  Ray ray = camera->ScreenPointToRay({position.x, position.y, 0});
  auto distance = plane.Raycast(ray);
  if (!distance) return {};
  Vector3 local = surface->InverseTransformPoint(ray.GetPoint(*distance));
  Vector2 uv = triangle ? triangle->GetUV(local) : Vector2{};
  return {uv.x * imageSize.x, uv.y * imageSize.y};
}

void SCR_ScratchCard::OnScratchStart() {
  SetScratched(false);
}
// Unlike the public ScratchHole, the card does not set the flag itself here; that is left to the
// painter, which sets it when it draws.
void SCR_ScratchCard::OnScratchHole(Vector2 position) {
  if (cardRenderer) cardRenderer->ScratchHole(position);
}
void SCR_ScratchCard::OnScratchLine(Vector2 startPosition, Vector2 endPosition) {
  if (cardRenderer) cardRenderer->ScratchLine(startPosition, endPosition);
}

// Called from OnDestroy and again from the destructor; every pointer is reset, so the second call
// finds nothing to free.
void SCR_ScratchCard::ReleaseResources() {
  if (MaskTarget && MaskTarget->IsCreated()) MaskTarget->Release();
  MaskTarget.reset();
  if (cardRenderer) cardRenderer->Release();
  cardRenderer.reset();
  cardInput.reset();
}

void SCR_ScratchCard::OnDestroy() {
  ReleaseResources();
}

void SCR_ScratchCard::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("MainCamera", MainCamera);
  v.Field("Surface", Surface);
  v.Field("MaskQuality", MaskQuality);
  v.Field("BrushScale", BrushScale);
  v.Field("InputEnabled", InputEnabled);
  // Visits the field directly, so loading a mode does not write the brush's blend operation; that
  // takes a call to Mode.
  v.Field("Mode", _mode);
  v.Field("Eraser", Eraser);
  v.Field("Progress", Progress);
  v.Field("ScratchSurface", ScratchSurface);
}
