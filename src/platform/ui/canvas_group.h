#pragma once
// Fades everything drawn on and below an object together: a popup fading in with its dim,
// card and texts. Groups nest by multiplying. Hit testing is unchanged, so a group faded
// out still takes the presses of its controls (switch the object off to stop them).

#include "platform/engine/component.h"

namespace platform {

class CanvasGroup : public Component {
 public:
  /// Multiplies the alpha of every graphic on and below this object, 0 … 1.
  float alpha = 1;

  void Visit(FieldVisitor& v) override {
    Component::Visit(v);
    v.Field("alpha", alpha);
  }
};

}  // namespace platform
