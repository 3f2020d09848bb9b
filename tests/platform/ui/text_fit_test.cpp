// A one-line text that would run out of its rectangle is shown smaller, down to a limit, and
// back at its own size once it fits again.

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "platform/ui/text_fit.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

class TextFitting : public rubout_test::UiTest {
 protected:
  TextFitting() {
    RectTransform& box = Box("Amount", 0, 0, 170, 60);
    text = box.gameObject().AddComponent<Text>();
    text->fontSize = 52;
    text->wrap = false;
    text->outlineWidth = 4;
    fit = box.gameObject().AddComponent<TextFit>();
    fit->minFontSize = 20;
  }
  // The width of content at size, outline included, in canvas units.
  float WidthAt(const std::string& content, int size) {
    return static_cast<float>(MeasureText(*text->UsedFont(), size, content, 0, false).width) +
           2 * text->outlineWidth;
  }
  Text* text = nullptr;
  TextFit* fit = nullptr;
};

}  // namespace

TEST_F(TextFitting, ShrinksOnlyWhatWouldRunOutAndGrowsBackWhenItFits) {
  struct Case {
    const char* content;
    bool shrinks;
  } cases[] = {{"420", false}, {"1234567", true}, {"99", false}, {"12345678901234567890", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    text->SetText(c.content);
    world.Step();
    if (!c.shrinks) {
      EXPECT_EQ(text->fontSize, 52);
      continue;
    }
    EXPECT_LT(text->fontSize, 52);
    EXPECT_GE(text->fontSize, fit->minFontSize);
    if (text->fontSize > fit->minFontSize) {
      EXPECT_LE(WidthAt(c.content, text->fontSize), 170.0f) << "fits";
      EXPECT_GT(WidthAt(c.content, text->fontSize + 1), 170.0f) << "as large as fits";
    } else {
      EXPECT_GT(WidthAt(c.content, fit->minFontSize), 170.0f) << "only too long for any size";
    }
  }
}
