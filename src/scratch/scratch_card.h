#pragma once
// Makes one picture of a level scratchable. The card points at the object that shows the
// picture (the surface: a textured mesh, a sprite or an interface image), owns the mask in
// which scratched areas are recorded, and joins a touch tracker to a mask painter: each
// frame the tracker reads the fingers, the card maps screen positions onto the picture,
// and the painter stamps dabs and lines into the mask. The surface material draws the
// picture through the mask, so what is stamped vanishes from view.
//
// Mask contract: transparent black is untouched, opaque white is fully scratched away;
// mask coordinates run from (0, 0) at the picture's lower-left to (1, 1) at its
// upper-right.

#include <memory>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/events.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/gpu/material.h"
#include "platform/gpu/render_target.h"
#include "platform/gpu/texture.h"
#include "scratch/ScratchAsset/Core/Data/triangle.h"
#include "scratch/ScratchAsset/Core/scratch_card_input.h"
#include "scratch/ScratchAsset/Core/scratch_card_renderer.h"

class SCR_ScratchCard : public platform::Behaviour {
 public:
  /// Divisor of the mask size and of the dab spacing along a line.
  enum class Quality { Low = 4, Medium = 2, High = 1 };
  enum class ScratchMode { Erase = 0, Restore = 1 };

  static constexpr const char* BlendOpShaderParam = "_BlendOpValue";

  // Set in data or by the card manager before the card starts.
  platform::Ref<platform::Camera> MainCamera;
  platform::Ref<platform::Transform> Surface;
  Quality MaskQuality = Quality::High;
  // The brush, the meter's and the surface's materials: made by the card manager, or
  // brought by the card (named in data, or carried over when the card is copied).
  platform::AssetHandle<platform::Material> Eraser;
  platform::AssetHandle<platform::Material> Progress;
  platform::AssetHandle<platform::Material> ScratchSurface;
  std::shared_ptr<platform::RenderTarget> MaskTarget;
  platform::Vector2 BrushScale{1, 1};
  bool InputEnabled = true;

  ~SCR_ScratchCard() override;

  ScratchMode Mode() const { return _mode; }
  /// Stores the mode and sets the brush's blend operation: 0 adds, 2 subtracts.
  void Mode(ScratchMode mode);
  /// True while any finger slot is scratching.
  bool IsScratching() const;
  /// True in the frames in which the mask changed.
  bool IsScratched() const;
  /// Raised by the card's frame step when the mask changed since the previous one (the
  /// flag IsScratched reads is set), before the step reads the fingers and clears the
  /// flag: the meters measure here, so every change reaches them whatever runs first.
  platform::Event<> OnMaskChanged;
  /// Whether the painter exists (after start-up).
  bool HasPainter() const { return cardRenderer != nullptr; }

  /// Fills the whole mask with opaque white at once (everything scratched away).
  void FillInstantly();
  /// Fills the whole mask with transparent black at once (the picture whole again).
  void ClearInstantly();
  /// Clears the mask in the next frame step.
  void Clear();
  /// Makes a new mask target, cleared by the next frame step.
  void ResetMaskTarget();
  /// Stamps one dab at a picture position.
  void ScratchHole(platform::Vector2 position);
  /// Stamps a line of dabs between two picture positions.
  void ScratchLine(platform::Vector2 startPosition, platform::Vector2 endPosition);
  /// A new CPU texture holding a copy of the mask; the caller owns it.
  std::shared_ptr<platform::Texture> GetScratchTexture();
  /// Starts the card over, then copies texture into the mask (scaled to the mask's size).
  void SetScratchTexture(const std::shared_ptr<platform::Texture>& texture);

  /// Maps a screen position (pixels, y up) to picture units, origin lower-left.
  platform::Vector2 GetScratchPosition(platform::Vector2 position);

  /// The painter and tracker, for the meter and tests (null before start-up).
  ScratchAsset::Core::SCR_ScratchCardRenderer* Painter() const { return cardRenderer.get(); }
  ScratchAsset::Core::SCR_ScratchCardInput* Tracker() const { return cardInput.get(); }
  platform::Vector2 ImageSize() const { return imageSize; }
  /// Picture units per reference pixel (the surface picture's density; 1 on an interface
  /// rectangle, whose units are reference pixels).
  float ImageDensity() const { return imageDensity; }
  platform::Vector2 BoundsSize() const { return boundsSize; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Visit(platform::FieldVisitor& v) override;

 private:
  void Init();
  void GetScratchBounds();
  void InitVariables();
  void InitTriangle();
  void SetScratched(bool value);
  void ReleaseResources();

  void OnScratchStart();
  void OnScratchHole(platform::Vector2 position);
  void OnScratchLine(platform::Vector2 startPosition, platform::Vector2 endPosition);

  ScratchMode _mode = ScratchMode::Erase;
  std::unique_ptr<ScratchAsset::Core::SCR_ScratchCardRenderer> cardRenderer;
  std::unique_ptr<ScratchAsset::Core::SCR_ScratchCardInput> cardInput;
  std::vector<platform::Connection> inputConnections;  // this card's handlers on cardInput
  std::unique_ptr<ScratchAsset::Core::Data::SCR_Triangle> triangle;
  // The surface's drawing components, as found at start-up.
  platform::Ref<platform::Component> surfaceRenderer;
  platform::Ref<platform::Component> surfaceMesh;
  platform::Ref<platform::Component> surfaceSprite;
  platform::Ref<platform::Component> surfaceRect;
  platform::Vector2 boundsSize;
  platform::Vector2 imageSize;
  float imageDensity = 1.0f;
  bool isCanvasOverlay = false;
  bool isFirstFrame = true;
  int lastFrameId = 0;
};
