#pragma once
// Canvases: the roots of interface hierarchies. A root canvas decides where its
// rectangle lies — over the screen, on a plane in front of a camera, or anywhere in the
// world — and everything below it is drawn and hit-tested in hierarchy order (later
// siblings on top).

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace platform {

class Graphic;
class RectTransform;

/// Where a root canvas is placed.
enum class RenderMode {
  ScreenSpaceOverlay = 0,  ///< over everything; world units are screen pixels
  ScreenSpaceCamera = 1,   ///< on a plane in front of a camera, filling its view
  WorldSpace = 2,          ///< a rectangle in the scene like any other object
};

class Canvas : public Behaviour {
 public:
  /// How the canvas is placed.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// The camera of a camera or world canvas (the main camera when empty).
  Ref<Camera> worldCamera;
  /// Distance of a camera canvas's plane in front of its camera.
  float planeDistance = 100.0f;
  /// Canvases of the same kind draw in increasing order (and are hit-tested the other way).
  int sortingOrder = 0;

  /// Whether no canvas sits above this one.
  bool IsRootCanvas() const;
  /// The topmost canvas at or above this one.
  Canvas& RootCanvas();
  /// Pixels per canvas unit, from a CanvasScaler on the root (1 without one).
  float ScaleFactor() const;
  /// The camera that sees this canvas; null for a screen overlay.
  Camera* EventCamera() const;
  /// Places a root screen canvas's rectangle over the screen or the camera view. Called by
  /// the event system every frame and by the renderer before drawing.
  void UpdatePlacement();

  /// The active, enabled graphics below this canvas, depth first: the drawing order
  /// (later ones on top).
  std::vector<Graphic*> GraphicsInDrawOrder() const;

  /// The canvas an interface object belongs to (its nearest canvas above), or null.
  static Canvas* Of(const GameObject& object);
  /// Every live root canvas, in the order they are drawn.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  /// Updates placements and layouts of every canvas now.
  static void ForceUpdateCanvases();

  void Awake() override;
  void Visit(FieldVisitor& v) override;
};

}  // namespace platform
