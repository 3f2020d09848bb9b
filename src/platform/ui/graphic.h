#pragma once
// The base of every drawn interface element: colour, material, whether it takes presses.

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/ui/ui_draw.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  /// Colour and alpha, multiplied into what is drawn.
  Color color = Color::White();
  /// Whether presses land on this element (false: they pass through to what is below).
  bool raycastTarget = true;

  /// The material drawn with (null: the default sprite material).
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  /// Sets the material; a scratch surface draws its picture through its own material.
  void SetMaterial(AssetHandle<Material> material) { material_ = std::move(material); }
  /// The state tint a control applies over the colour (white when none).
  Color Tint() const { return tint_; }
  /// Sets the state tint (controls do, for their normal, pressed and disabled looks).
  void Tint(Color tint) { tint_ = tint; }
  /// The texture the graphic shows (null: plain colour).
  virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }

  /// The object's interface rectangle (added in Awake when missing), or null.
  RectTransform* GetRectTransform() const;
  /// The nearest canvas above (null when not under a canvas).
  Canvas* GetCanvas() const;
  /// Whether a press at this local point lands here (the rectangle test is done already).
  virtual bool AcceptsLocalPoint(Vector2 /*local*/) const { return true; }
  /// Emits the graphic's quads.
  virtual void Draw(UiDrawContext& context) = 0;

  /// A quad over the whole rectangle in this graphic's colour and material.
  UiQuad FullQuad() const;

  void Awake() override;
  void Visit(FieldVisitor& v) override;

 private:
  AssetHandle<Material> material_;
  Color tint_ = Color::White();
};

}  // namespace platform
