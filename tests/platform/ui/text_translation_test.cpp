// A label shows its text in the player's language, follows a change of language without
// being set again, and keeps texts that opt out (numbers, diagnostics) exactly as written.

#include <gtest/gtest.h>

#include "platform/gpu/texture.h"
#include "platform/locale/catalogue.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

class TextTranslation : public rubout_test::UiTest {
 protected:
  // The current catalogue is shared by the whole process, so French left in place would reach
  // later tests.
  ~TextTranslation() override { Catalogue::SetCurrent(Catalogue()); }
  // A failed ASSERT_TRUE leaves only this helper, not the calling test. The catalogue knows a
  // single word, which lets "Stop" stand for an untranslated text.
  void UseFrench() {
    std::string error;
    auto fr = Catalogue::Parse("msgid \"Play\"\nmsgstr \"Jouer\"\n", "fr.po", error);
    ASSERT_TRUE(fr) << error;
    Catalogue::SetCurrent(*fr);
  }
};

TEST_F(TextTranslation, ShowsTheCurrentLanguageAndFollowsItsChanges) {
  Text* label = Box("Label", 0, 0, 200, 40).gameObject().AddComponent<Text>();
  Text* code = Box("Code", 0, 0, 200, 40).gameObject().AddComponent<Text>();
  label->SetText("Play");
  code->SetText("Play");
  code->translate = false;
  EXPECT_EQ(label->ShownText(), "Play");
  UseFrench();
  EXPECT_EQ(label->ShownText(), "Jouer");
  EXPECT_EQ(label->GetText(), "Play") << "the source text stays the key";
  EXPECT_EQ(code->ShownText(), "Play");
  label->SetText("Stop");
  EXPECT_EQ(label->ShownText(), "Stop") << "no translation: English";
  label->SetText("Play");
  EXPECT_EQ(label->ShownText(), "Jouer");
  // An empty catalogue brings the source text back without another SetText.
  Catalogue::SetCurrent(Catalogue());
  EXPECT_EQ(label->ShownText(), "Play");
}

TEST_F(TextTranslation, RendersTheTranslationNotTheSource) {
  // Both texts get the same box and settings, so their pictures can differ only by the word shown.
  auto make = [&](const char* name, const char* text) {
    Text* t = Box(name, 0, 0, 300, 40).gameObject().AddComponent<Text>();
    t->wrap = false;
    t->translate = false;
    t->SetText(text);
    return t;
  };
  Text* label = make("Label", "Play");
  Text* written = make("Written", "Jouer");
  label->translate = true;
  // Has to be drawn before the switch to French; the label's text is not set again, so the second
  // Render must notice the new language by itself.
  auto english = label->Render(1);
  UseFrench();
  auto french = label->Render(1);
  auto expected = written->Render(1);
  ASSERT_TRUE(english && french && expected);
  // Compares coverage only, not colour. Sizes are checked first because the loop indexes both
  // pictures by the first one's texel count.
  auto same = [](const Texture& a, const Texture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (size_t i = 0; i < static_cast<size_t>(a.Width()) * a.Height(); ++i)
      if (a.Data()[i].a != b.Data()[i].a) return false;
    return true;
  };
  EXPECT_TRUE(same(*french, *expected)) << "the label draws the French word";
  // Shows that the comparison can tell the two words apart.
  EXPECT_FALSE(same(*english, *expected));
}

}  // namespace
