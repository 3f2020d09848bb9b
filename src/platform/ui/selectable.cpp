#include "platform/ui/selectable.h"

#include "platform/engine/game_object.h"
#include "platform/gpu/gpu_assets.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace platform {

void Selectable::Interactable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressed_ = false;
  ApplyLook();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled();
}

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
  pressed_ = false;
  ApplyLook();
}

void Selectable::LateUpdate() {
  ApplyLook();
}

void SpriteState::Visit(FieldVisitor& v) {
  for (auto [name, sprite] :
       {std::pair{"pressedSprite", &pressedSprite}, std::pair{"selectedSprite", &selectedSprite},
        std::pair{"disabledSprite", &disabledSprite}}) {
    auto asset = SpriteAsset::Wrap(*sprite);
    v.Field(name, asset);
    if (v.Writes()) *sprite = Unwrap(asset);
  }
}

void Selectable::ApplyLook() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (transition == Transition::SpriteSwap) {
    g->Tint(Color::White());
    auto* image = dynamic_cast<Image*>(g);
    if (!image) return;
    switch (CurrentState()) {
      case SelectionState::Normal:
        image->OverrideSprite(nullptr);
        break;
      case SelectionState::Pressed:
        image->OverrideSprite(spriteState.pressedSprite);
        break;
      case SelectionState::Selected:
        image->OverrideSprite(spriteState.selectedSprite);
        break;
      case SelectionState::Disabled:
        image->OverrideSprite(spriteState.disabledSprite);
        break;
    }
    return;
  }
  switch (CurrentState()) {
    case SelectionState::Normal:
      g->Tint(colors.normalColor);
      break;
    case SelectionState::Pressed:
      g->Tint(colors.pressedColor);
      break;
    case SelectionState::Selected:
      g->Tint(colors.selectedColor);
      break;
    case SelectionState::Disabled:
      g->Tint(colors.disabledColor);
      break;
  }
}

void Selectable::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("interactable", interactable_);
  v.Field("targetGraphic", targetGraphic);
  v.Field("transition", transition);
  v.Field("colors", colors);
  v.Field("spriteState", spriteState);
}

void Button::Press() {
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
