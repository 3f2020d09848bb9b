/*
 * Shrinks the Text on the same object until it fits the rectangle's width on one line. Each
 * LateUpdate compares the shown text and the width with those last fitted; only a difference
 * starts new measuring, whose result goes into the text's fontSize.
 */
#include "platform/ui/text_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

int TextFit::FittingSize(Text& text, const std::string& content, float width) const {
  const int largest = std::max(maxFontSize, minFontSize);
  std::shared_ptr<Font> font = text.UsedFont();
  if (!font || content.empty()) return largest;
  const float room = width - 2 * text.outlineWidth;
  // With limits 40 and 36 it measures 40, 39, 38 and 37; 36 is returned unmeasured, so it may
  // still run over.
  for (int size = largest; size > minFontSize; --size)
    if (MeasureText(*font, size, content, 0, false, text.lineSpacing).width <= room) return size;
  return minFontSize;
}

void TextFit::LateUpdate() {
  Text* text = GetComponent<Text>();
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  if (!text || !rect) return;
  // Taken before fontSize is overwritten below: a size already shrunk would otherwise become the
  // limit, and the text could not grow back.
  if (maxFontSize <= 0) maxFontSize = text->fontSize;
  const float width = rect->GetRect().width;
  if (text->ShownText() == fittedText_ && width == fittedWidth_) return;
  fittedText_ = text->ShownText();
  fittedWidth_ = width;
  text->fontSize = FittingSize(*text, fittedText_, width);
}

void TextFit::Visit(FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("maxFontSize", maxFontSize);
  v.Field("minFontSize", minFontSize);
}

}  // namespace platform
