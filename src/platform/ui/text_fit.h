#pragma once
// Keeps a one-line text inside its rectangle: an amount that grows a digit too many (a coin
// total of a million) is shown smaller instead of running under what sits beside it.

#include <string>

#include "platform/engine/component.h"

namespace platform {

class Text;

/// On the object's Text: while the text at `maxFontSize` (its outline included) is wider than
/// the rectangle, it is shown at the largest whole size down to `minFontSize` that fits, and at
/// `minFontSize` when none does. Checked when the text or the width changes.
class TextFit : public Behaviour {
 public:
  /// The size a text that fits is shown at (0: the text's own size when first seen).
  int maxFontSize = 0;
  /// Never smaller than this.
  int minFontSize = 36;

  void LateUpdate() override;
  void Visit(FieldVisitor& v) override;

  /// The size that fits text in width canvas units, between the two limits.
  int FittingSize(Text& text, const std::string& content, float width) const;

 private:
  std::string fittedText_;
  float fittedWidth_ = -1;
};

}  // namespace platform
