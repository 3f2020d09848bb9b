#pragma once
// Paints into the mask of one scratch card: creates the mask target and hands it to the
// card's materials, stamps dabs (holes) and lines of dabs with the card's brush, fills
// the whole mask with one colour, and keeps the flag that tells the progress meter the
// mask changed.
//
// Positions come in picture units (origin at the picture's lower-left corner); all
// geometry is drawn in mask coordinates, the unit square of the mask target, so a dab
// covers the same share of the picture at every mask quality.

#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/gpu/command_list.h"
#include "platform/gpu/mesh.h"
#include "platform/gpu/render_target.h"

class SCR_ScratchCard;

namespace ScratchAsset::Core {

class SCR_ScratchCardRenderer {
 public:
  static constexpr const char* MaskTexProperty = "_MaskTex";
  static constexpr const char* MainTexProperty = "_MainTex";
  static constexpr const char* SourceTexProperty = "_SourceTex";

  /// Set when this painter drew into the mask, or by the card.
  bool IsScratched = false;

  explicit SCR_ScratchCardRenderer(SCR_ScratchCard& card);
  ~SCR_ScratchCardRenderer();
  SCR_ScratchCardRenderer(const SCR_ScratchCardRenderer&) = delete;
  SCR_ScratchCardRenderer& operator=(const SCR_ScratchCardRenderer&) = delete;

  /// The card's picture size, in picture units, and its picture units per reference pixel.
  void SetImageSize(platform::Vector2 size, float density = 1.0f) {
    imageSize = size;
    imageDensity = density > 0 ? density : 1.0f;
  }
  /// Makes a fresh mask target (picture size divided by the quality) for the card and
  /// binds it to the surface and progress materials.
  void CreateMaskTarget();
  /// Stamps one dab centred on a picture position, unless it lies wholly outside.
  void ScratchHole(platform::Vector2 position);
  /// Stamps dabs from start towards end, one per quality step, the end excluded.
  void ScratchLine(platform::Vector2 startPosition, platform::Vector2 endPosition);
  /// Overwrites the whole mask with one colour.
  void FillMaskWithColor(platform::Color color);
  /// Whether at least one corner of a rectangle in mask coordinates lies in the mask.
  bool IsInBounds(const platform::Rect& rect) const;
  /// Frees the command list and the meshes (not the mask target: the card owns it).
  void Release();

  /// The dab rectangle in mask coordinates for a centre in picture units.
  platform::Rect DabRect(platform::Vector2 centre) const;
  /// The line mesh (null until the first line with a dab in bounds).
  const std::shared_ptr<platform::Mesh>& LineMesh() const { return meshLine; }

 private:
  void DrawIntoMask(const std::shared_ptr<platform::Mesh>& mesh);

  platform::Ref<SCR_ScratchCard> scratchCard;
  std::shared_ptr<platform::Mesh> meshHole;
  std::shared_ptr<platform::Mesh> meshLine;
  std::unique_ptr<platform::CommandList> drawList;
  std::shared_ptr<platform::RenderTarget> targetHandle;
  platform::Bounds localBounds;
  platform::Vector2 imageSize;
  float imageDensity = 1.0f;

  // Reused buffers for the line mesh, so a stroke does not allocate per frame.
  std::vector<platform::Vector3> lineVertices;
  std::vector<platform::Vector2> lineUv;
  std::vector<platform::Color> lineColors;
  std::vector<int> lineTriangles;
};

}  // namespace ScratchAsset::Core
