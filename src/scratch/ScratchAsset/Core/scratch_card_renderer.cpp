/*
 * Stamps eraser dabs into the mask texture of a scratch card. CreateMaskTarget makes the texture
 * and hands it to the card's materials; until it has succeeded, draws and fills leave without
 * effect. ScratchHole and ScratchLine take picture positions, let DabRect turn each into a
 * rectangle in 0 to 1 mask coordinates, drop those IsInBounds rejects, and pass a mesh to
 * DrawIntoMask. Draws and fills share one command list, so each empties it before recording.
 */
#include "scratch/ScratchAsset/Core/scratch_card_renderer.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

#include "platform/gpu/material.h"
#include "scratch/ScratchAsset/Core/quad_layout.h"
#include "scratch/ScratchAsset/Tools/mesh_generator.h"
#include "scratch/scratch_card.h"

namespace ScratchAsset::Core {

using namespace platform;

namespace {
// The quality as a divisor; a value that is none of the three reads as High.
int QualityDivisor(SCR_ScratchCard::Quality quality) {
  int q = static_cast<int>(quality);
  return q == 1 || q == 2 || q == 4 ? q : 1;
}

// Maps the unit square of mask coordinates onto the whole target.
const Matrix4x4& MaskProjection() {
  static const Matrix4x4 projection = Matrix4x4::Ortho(0, 1, 0, 1, -1, 1);
  return projection;
}
}  // namespace

// The hole quad starts with collapsed corners because ScratchHole overwrites its vertices for
// every dab. The bounds are the unit square of mask coordinates, centred on (0.5, 0.5).
SCR_ScratchCardRenderer::SCR_ScratchCardRenderer(SCR_ScratchCard& card)
    : scratchCard(&card),
      meshHole(Tools::SCR_MeshGenerator::GenerateQuad({0, 0, 0}, {0, 0, 0})),
      drawList(std::make_unique<CommandList>("ScratchCardRenderer")),
      localBounds(Vector3{0.5f, 0.5f, 0}, Vector3{1, 1, 0}) {}

SCR_ScratchCardRenderer::~SCR_ScratchCardRenderer() {
  Release();
}

void SCR_ScratchCardRenderer::CreateMaskTarget() {
  SCR_ScratchCard* card = scratchCard.Get();
  if (!card) return;
  const float q = static_cast<float>(QualityDivisor(card->MaskQuality));
  // The cast drops the fraction: a picture 1023 wide at divisor 2 gets a mask 511 wide. One 3 wide
  // at divisor 4 comes to 0 and takes the branch without a mask.
  const int width = static_cast<int>(imageSize.x / q);
  const int height = static_cast<int>(imageSize.y / q);
  if (width < 1 || height < 1) {
    // A picture without size gets no mask: nothing is drawn into it, nothing is measured.
    Debug::LogWarning("ScratchCard '" + card->gameObject().Name() +
                      "': the picture has no size, so the card has no mask");
    card->MaskTarget.reset();
    // With the handle empty, DrawIntoMask and FillMaskWithColor return early instead of drawing
    // into an earlier target.
    targetHandle.reset();
    return;
  }
  auto target = std::make_shared<RenderTarget>(width, height);
  target->Create();
  card->MaskTarget = target;
  if (card->ScratchSurface) card->ScratchSurface->SetTexture(MaskTexProperty, target);
  if (card->Progress) {
    card->Progress->SetTexture(MainTexProperty, target);
    if (card->Progress->HasProperty(SourceTexProperty) && card->ScratchSurface)
      card->Progress->SetTexture(SourceTexProperty, card->ScratchSurface->MainTexture());
  }
  targetHandle = target;
}

Rect SCR_ScratchCardRenderer::DabRect(Vector2 c) const {
  const SCR_ScratchCard* card = scratchCard.Get();
  // The brush at its reference size in picture units: a brush and a picture rendered at
  // different densities still rub the same share of the picture.
  Vector2 brush;
  if (card && card->Eraser)
    if (auto tex = card->Eraser->MainTexture())
      brush = Vector2{static_cast<float>(tex->Width()), static_cast<float>(tex->Height())} *
              (imageDensity / tex->Density());
  const Vector2 scale = card ? card->BrushScale : Vector2{1, 1};
  // Centres the scaled brush on the point, then divides by the picture size. With a 200 by 100
  // picture, a 20 by 20 brush of equal density, scale 1 and centre (100, 50), the result is x
  // 0.45, y 0.4, width 0.1, height 0.2.
  return {(c.x - brush.x * 0.5f * scale.x) / imageSize.x,
          (c.y - brush.y * 0.5f * scale.y) / imageSize.y, scale.x * brush.x / imageSize.x,
          scale.y * brush.y / imageSize.y};
}

bool SCR_ScratchCardRenderer::IsInBounds(const Rect& rect) const {
  const Vector3 corners[4] = {{rect.XMin(), rect.YMax(), 0},
                              {rect.XMax(), rect.YMax(), 0},
                              {rect.XMin(), rect.YMin(), 0},
                              {rect.XMax(), rect.YMin(), 0}};
  // One corner inside is enough, and the dab is then drawn whole.
  for (const Vector3& c : corners)
    if (localBounds.Contains(c)) return true;
  return false;
}

void SCR_ScratchCardRenderer::DrawIntoMask(const std::shared_ptr<Mesh>& mesh) {
  SCR_ScratchCard* card = scratchCard.Get();
  if (!card || !targetHandle || !card->Eraser || !drawList || !mesh) return;
  drawList->Clear();
  drawList->SetViewProjectionMatrices(Matrix4x4::Identity(), MaskProjection());
  drawList->SetRenderTarget(targetHandle);
  drawList->DrawMesh(mesh, Matrix4x4::Identity(), card->Eraser);
  drawList->Execute();
}

void SCR_ScratchCardRenderer::ScratchHole(Vector2 position) {
  const Rect rect = DabRect(position);
  if (!IsInBounds(rect) || !meshHole) return;
  Vector3 corners[4];
  QuadLayout::Corners(rect, corners);
  meshHole->Vertices(corners);
  DrawIntoMask(meshHole);
  IsScratched = true;
}

void SCR_ScratchCardRenderer::ScratchLine(Vector2 startPosition, Vector2 endPosition) {
  const SCR_ScratchCard* card = scratchCard.Get();
  if (!card) return;
  const int q = QualityDivisor(card->MaskQuality);
  const float distance = Vector2::Distance(startPosition, endPosition);
  // The quality divisor spaces the dabs: a distance of 10.7 at divisor 2 gives 5 dabs, starting at
  // the start point and stopping one step short of the end. A count of 0 skips the loop, so the
  // division by count is never reached.
  const int count = static_cast<int>(distance) / q;

  lineVertices.clear();
  lineUv.clear();
  lineColors.clear();
  lineTriangles.clear();
  for (int i = 0; i < count; ++i) {
    const Vector2 centre = startPosition + (endPosition - startPosition) /
                                               static_cast<float>(count) * static_cast<float>(i);
    const Rect rect = DabRect(centre);
    if (!IsInBounds(rect)) continue;
    // Taken from the vertices kept so far, not from i, since skipped dabs add none. The second
    // kept quad has base 4 and triangles (4, 5, 6) and (6, 7, 4).
    const int base = static_cast<int>(lineVertices.size());
    Vector3 corners[4];
    QuadLayout::Corners(rect, corners);
    for (int k = 0; k < 4; ++k) {
      lineVertices.push_back(corners[k]);
      lineUv.push_back(QuadLayout::kUv[k]);
      lineColors.push_back(QuadLayout::kColors[k]);
    }
    for (int index : QuadLayout::kTriangles)
      lineTriangles.push_back(base + index);
  }
  // With no dab kept, neither the mask nor IsScratched changes.
  if (lineVertices.empty()) return;

  if (meshLine)
    meshLine->Clear(false);
  else
    meshLine = std::make_shared<Mesh>();
  meshLine->Vertices(lineVertices);
  meshLine->Uv(lineUv);
  meshLine->Triangles(lineTriangles);
  meshLine->Colors(lineColors);
  DrawIntoMask(meshLine);
  IsScratched = true;
}

void SCR_ScratchCardRenderer::FillMaskWithColor(Color color) {
  if (!targetHandle || !drawList) return;
  // The list is emptied first: replaying the last dab before a clear that overwrites the
  // whole target changes nothing, and repeated fills would otherwise grow the list.
  drawList->Clear();
  drawList->SetRenderTarget(targetHandle);
  drawList->ClearRenderTarget(false, true, color);
  drawList->Execute();
}

// Can run more than once, as the destructor calls it again. Afterwards the missing command list
// turns later draws and fills into no-ops; the mask target itself is left alone.
void SCR_ScratchCardRenderer::Release() {
  if (drawList) drawList->Release();
  drawList.reset();
  meshHole.reset();
  meshLine.reset();
}

}  // namespace ScratchAsset::Core
