/*
 * Keeps an editable text with a caret counted in code points, and shows it through a text
 * component and a placeholder. Selection drives it: OnSelect turns focus on, OnUpdateSelected
 * applies the frame's keys and typed text while focused, and submit or deselection ends the edit.
 * Typing decodes text_, changes the code points and encodes them back.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"

namespace platform {

void InputField::SetText(const std::string& text) {
  std::u32string chars = DecodeUtf8(text);
  if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit)
    chars.resize(static_cast<size_t>(characterLimit));
  std::string value = EncodeUtf8(chars);
  // Set before the comparison, so assigning the same text still moves the caret to the end, though
  // without onValueChanged.
  caret_ = static_cast<int>(chars.size());
  if (value == text_) {
    Refresh();
    return;
  }
  text_ = std::move(value);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::CaretPosition(int position) {
  caret_ = Mathf::Clamp(position, 0, static_cast<int>(DecodeUtf8(text_).size()));
}

void InputField::OnSelect(BaseEventData& data) {
  Selectable::OnSelect(data);
  if (IsInteractable()) {
    focused_ = true;
    CaretPosition(static_cast<int>(DecodeUtf8(text_).size()));
  }
  Refresh();
}

void InputField::OnDeselect(BaseEventData& data) {
  Selectable::OnDeselect(data);
  EndEdit();
}

void InputField::OnPointerClick(PointerEventData&) {
  if (IsInteractable() && !focused_) Select();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the callback, so the deselection that follows a submit finds the edit ended and
  // onEndEdit fires once.
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnUpdateSelected(BaseEventData& data) {
  if (!focused_ || !IsInteractable()) return;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  const InputSnapshot& in = engine->InputData();
  std::u32string chars = DecodeUtf8(text_);
  bool changed = false;
  caret_ = Mathf::Clamp(caret_, 0, static_cast<int>(chars.size()));
  // With abc and the caret at 2, backspace removes b and leaves the caret at 1; delete removes c
  // and leaves it at 2. Keys are applied before typed text, whatever their order within the frame.
  for (const std::string& key : in.keysDown) {
    if (key == "backspace" && caret_ > 0) {
      chars.erase(static_cast<size_t>(caret_ - 1), 1);
      --caret_;
      changed = true;
    } else if (key == "delete" && caret_ < static_cast<int>(chars.size())) {
      chars.erase(static_cast<size_t>(caret_), 1);
      changed = true;
    } else if (key == "left") {
      caret_ = std::max(0, caret_ - 1);
    } else if (key == "right") {
      caret_ = std::min(static_cast<int>(chars.size()), caret_ + 1);
    } else if (key == "home") {
      caret_ = 0;
    } else if (key == "end") {
      caret_ = static_cast<int>(chars.size());
    }
  }
  for (char32_t c : DecodeUtf8(in.typedText)) {
    if (c < 0x20 || c == 0x7F) continue;  // control characters are keys, not text
    if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) break;
    chars.insert(chars.begin() + caret_, c);
    ++caret_;
    changed = true;
  }
  if (changed) {
    text_ = EncodeUtf8(chars);
    Refresh();
    onValueChanged.Invoke(text_);
  }
  bool submit = std::any_of(in.keysDown.begin(), in.keysDown.end(), [](const std::string& k) {
    return k == "return" || k == "enter" || k == "keypad enter";
  });
  if (submit) {
    data.used = true;
    onSubmit.Invoke(text_);
    EndEdit();
    // A submit or end-edit listener may have selected another control, so the selection is cleared
    // only while it is still this object.
    if (EventSystem* es = EventSystem::Current();
        es && es->CurrentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  }
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->SetText(text_);
  if (Text* p = placeholder.Get()) p->Enabled(text_.empty() && !focused_);
}

// Visit hands text_ over without a Refresh, so a text loaded that way is first shown here.
void InputField::Start() {
  Refresh();
}

void InputField::Visit(FieldVisitor& v) {
  Selectable::Visit(v);
  v.Field("textComponent", textComponent);
  v.Field("placeholder", placeholder);
  v.Field("characterLimit", characterLimit);
  v.Field("text", text_);
}

}  // namespace platform
