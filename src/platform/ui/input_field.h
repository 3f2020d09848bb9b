#pragma once
// A one-line text entry: selected by a press, it takes the keyboard (typed characters,
// backspace, left/right) until return submits it or another control is selected.

#include <string>

#include "platform/engine/events.h"
#include "platform/ui/selectable.h"

namespace platform {

class Text;

class InputField : public Selectable, public PointerClickHandler, public UpdateSelectedHandler {
 public:
  /// The text component that shows the value.
  Ref<Text> textComponent;
  /// Shown instead while the value is empty and the field is not being edited.
  Ref<Text> placeholder;
  /// Longest value in characters (0: no limit).
  int characterLimit = 0;
  /// Raised with the value at each change.
  Event<const std::string&> onValueChanged;
  /// Raised with the value when editing ends (return, or another control selected).
  Event<const std::string&> onEndEdit;
  /// Raised with the value when return is pressed.
  Event<const std::string&> onSubmit;

  /// The value (UTF-8).
  const std::string& GetText() const { return text_; }
  /// Sets the value (cut to the limit); the caret moves to the end.
  void SetText(const std::string& text);
  /// The caret, in characters from the start.
  int CaretPosition() const { return caret_; }
  /// Moves the caret (clamped to the value).
  void CaretPosition(int position);
  /// Whether the field has the keyboard.
  bool IsFocused() const { return focused_; }

  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnUpdateSelected(BaseEventData& data) override;
  void Start() override;
  void Visit(FieldVisitor& v) override;

 private:
  void Refresh();
  void EndEdit();

  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace platform
