#pragma once
// A push button: a press counts when the pointer goes down and comes up on the button
// without dragging away; then its press actions run.

#include "platform/ui/action_event.h"
#include "platform/ui/selectable.h"

namespace platform {

class Button : public Selectable, public PointerClickHandler {
 public:
  /// The press actions (data calls and run-time listeners).
  ActionEvent onClick;

  /// Runs the press actions as a click would (only when interactable).
  void Press();

  void OnPointerClick(PointerEventData& data) override;
  void Visit(FieldVisitor& v) override;
};

}  // namespace platform
