/*
 * Turns pointer, selection and enabling events into flags, reduces those to one state, and has
 * ApplyLook show it as a tint or sprite, a shifted content and an eased scale. LateUpdate applies
 * the look again each time it runs, so changes to the public settings show without a setter. That
 * repetition works because the shift and scale steps remember what they last did and act only on a
 * change. Button adds a click event on top.
 */
#include "platform/ui/selectable.h"

#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void Selectable::Interactable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  // Otherwise a control switched off in mid-press would look pressed when switched on again.
  if (!on) pressed_ = false;
  ApplyLook();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled();
}

// The order of the tests is the precedence: a pressed control that is also selected shows Pressed,
// then Selected after release.
SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (!IsInteractable() || data.used) return;
  // Set before Select, so a look applied from OnSelect during that call already shows the press.
  pressed_ = true;
  Select();
  ApplyLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyLook();
}

void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  ApplyLook();
}

void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  ApplyLook();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  ApplyLook();
}

void Selectable::OnDisable() {
  // Cleared before ApplyLook so the content shift is undone. ApplyLook may still start an easing
  // back to rest, which is why the motion is stopped after it and not before.
  pressed_ = false;
  ApplyLook();
  // No motion runs on a switched-off control: it is back at its rest size at once.
  StopRoutine(pressMotion_);
  ApplyPressFactor(1);
}

void Selectable::LateUpdate() {
  ApplyLook();
}

void SpriteState::Visit(FieldVisitor& v) {
  v.Field("pressedSprite", pressedSprite);
  v.Field("selectedSprite", selectedSprite);
  v.Field("disabledSprite", disabledSprite);
}

namespace {

// The entry of a per-state set that belongs to state.
template <class T>
const T& ForState(SelectionState state, const T& normal, const T& pressed, const T& selected,
                  const T& disabled) {
  switch (state) {
    case SelectionState::Pressed:
      return pressed;
    case SelectionState::Selected:
      return selected;
    case SelectionState::Disabled:
      return disabled;
    case SelectionState::Normal:
      break;
  }
  return normal;
}

}  // namespace

void Selectable::ApplyLook() {
  const SelectionState state = CurrentState();
  // Shift and scale come before the graphic is looked up, so they work on a control without one.
  ShiftPressedContent(state == SelectionState::Pressed);
  ScaleForPress(state == SelectionState::Pressed);
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (transition == Transition::ColorTint) {
    g->Tint(ForState(state, colors.normalColor, colors.pressedColor, colors.selectedColor,
                     colors.disabledColor));
    return;
  }
  g->Tint(Color::White());
  static const std::shared_ptr<Sprite> kOwnSprite;
  if (auto* image = dynamic_cast<Image*>(g))
    image->OverrideSprite(ForState(state, kOwnSprite, spriteState.pressedSprite.Get(),
                                   spriteState.selectedSprite.Get(),
                                   spriteState.disabledSprite.Get()));
}

void Selectable::ShiftPressedContent(bool pressed) {
  if (pressed == contentShifted_) return;
  // Undone by subtracting, so a move made meanwhile by someone else is kept.
  if (RectTransform* content = pressedContent.Get())
    content->AnchoredPosition(content->AnchoredPosition() +
                              (pressed ? pressedContentOffset : -pressedContentOffset));
  contentShifted_ = pressed;
}

void Selectable::ScaleForPress(bool pressed) {
  if (pressed == scaledDown_) return;
  scaledDown_ = pressed;
  // The second test lets a control still shrunk return to rest after pressedScale was set to 1.
  if (pressedScale == 1 && pressFactor_ == 1) return;
  // Starting from the current factor avoids a jump when a press is cut short: released at 0.95, it
  // eases from 0.95 to 1.
  const float from = pressFactor_;
  const float to = pressed ? pressedScale : 1.0f;
  StopRoutine(pressMotion_);
  if (!IsActiveAndEnabled()) {
    ApplyPressFactor(to);
    return;
  }
  pressMotion_ = StartRoutine(Tween(kPressSeconds, [this, from, to](float t) {
    // The last step passes the exact target, because ApplyPressFactor recognises rest by comparing
    // with 1.
    ApplyPressFactor(t >= 1 ? to : Mathf::LerpUnclamped(from, to, Eased(Ease::OutQuad, t)));
  }));
}

void Selectable::ApplyPressFactor(float factor) {
  if (factor == pressFactor_) return;
  Transform& t = transform();
  // The rest size is read each time the control leaves it, so a size given while it was at
  // rest is kept.
  if (pressFactor_ == 1) restScale_ = t.LocalScale();
  pressFactor_ = factor;
  // Scales from the stored rest size, so repeated presses add no rounding error: a rest scale of 2
  // becomes 1.8 at factor 0.9, then exactly 2 again.
  t.LocalScale(factor == 1 ? restScale_ : restScale_ * factor);
}

void Selectable::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("interactable", interactable_);
  v.Field("targetGraphic", targetGraphic);
  v.Field("transition", transition);
  v.Field("colors", colors);
  v.Field("spriteState", spriteState);
  v.Field("pressedContent", pressedContent);
  v.Field("pressedContentOffset", pressedContentOffset);
  v.Field("pressedScale", pressedScale);
}

void Button::Press() {
  // Checked here and not in OnPointerClick, so direct calls from code obey it too.
  if (!IsInteractable()) return;
  onClick.Invoke(gameObject().Name());
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.used) return;
  Press();
}

void Button::Visit(FieldVisitor& v) {
  Selectable::Visit(v);
  v.Field("onClick", onClick);
}

}  // namespace platform
