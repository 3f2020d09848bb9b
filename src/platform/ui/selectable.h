#pragma once
// The base of interface controls: interactable or not, with a look per state, and
// selectable through the event system (a press selects it).

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/ui/event_handlers.h"

namespace platform {

class Graphic;
class RectTransform;

/// The tints a control gives its target graphic in each state.
struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor = Color::White();
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void Visit(FieldVisitor& v) {
    v.Field("normalColor", normalColor);
    v.Field("pressedColor", pressedColor);
    v.Field("selectedColor", selectedColor);
    v.Field("disabledColor", disabledColor);
  }
};

/// The pictures a control shows on its target image in each state (null: the image's own).
struct SpriteState {
  AssetHandle<Sprite> pressedSprite;
  AssetHandle<Sprite> selectedSprite;
  AssetHandle<Sprite> disabledSprite;

  void Visit(FieldVisitor& v);
};

/// How a control shows its state.
enum class Transition {
  /// Tints the target graphic (`colors`).
  ColorTint = 0,
  /// Swaps the target image's picture (`spriteState`), untinted: a button whose pressed
  /// face is drawn lower, without its lip, and a grey disabled face.
  SpriteSwap = 1,
};

/// The look a control shows.
enum class SelectionState { Normal = 0, Pressed = 1, Selected = 2, Disabled = 3 };

class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
 public:
  /// The graphic tinted by state (the object's own graphic when empty at Awake).
  Ref<Graphic> targetGraphic;
  /// How the state is shown.
  Transition transition = Transition::ColorTint;
  /// The tints per state (ColorTint).
  ColorBlock colors;
  /// The pictures per state (SpriteSwap).
  SpriteState spriteState;
  /// Moved by `pressedContentOffset` for as long as the control is pressed: a button's label,
  /// so it goes down with a face drawn lower when pressed. Empty: nothing moves.
  Ref<RectTransform> pressedContent;
  /// How far the pressed content moves (canvas units; (0, -8) for the kit's buttons).
  Vector2 pressedContentOffset{0, 0};
  /// The share of its rest scale the control shrinks to while pressed, eased in and out
  /// over `kPressSeconds` (1: it keeps its size).
  float pressedScale = 1;
  static constexpr float kPressSeconds = 0.08f;

  /// Whether the control takes presses.
  bool Interactable() const { return interactable_; }
  /// Switches the control on or off; off shows the disabled look at once.
  void Interactable(bool on);
  /// Interactable, and active and enabled.
  bool IsInteractable() const;
  /// The state shown now.
  SelectionState CurrentState() const;
  /// Whether this is the event system's selected control.
  bool IsSelected() const { return selected_; }
  /// Makes this the selected control.
  void Select();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Visit(FieldVisitor& v) override;

 protected:
  /// Applies the current state's look to the target graphic and the pressed content.
  void ApplyLook();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool selected_ = false;
  bool contentShifted_ = false;
  bool scaledDown_ = false;
  float pressFactor_ = 1;
  Vector3 restScale_ = Vector3::One();
  RoutineHandle pressMotion_;

  void ShiftPressedContent(bool pressed);
  void ScaleForPress(bool pressed);
  void ApplyPressFactor(float factor);
};

}  // namespace platform
