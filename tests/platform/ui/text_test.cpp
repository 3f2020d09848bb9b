#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gpu/texture.h"
#include "ui_fixture.h"

using namespace platform;

namespace {

// The bounding box of covered texels (alpha > 64) of a coverage texture.
struct Ink {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
Ink InkOf(const Texture& t) {
  Ink ink;
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x)
      if (t.GetPixel32(x, y).a > 64) {
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y);
        ink.maxY = std::max(ink.maxY, y);
      }
  return ink;
}

class TextTest : public rubout_test::UiTest {
 protected:
  Text& MakeText(const std::string& s, TextAnchor align, float w = 300, float h = 100) {
    auto* t = Box("Text", 0, 0, w, h).gameObject().AddComponent<Text>();
    t->SetText(s);
    t->fontSize = 20;
    t->alignment = align;
    return *t;
  }
};

TEST_F(TextTest, AlignmentPlacesTheInkInTheRectangle) {
  struct Case {
    TextAnchor align;
    bool left, right, top, bottom;  // which edge the ink hugs
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, true, false, true, false},
      {TextAnchor::LowerRight, false, true, false, true},
      {TextAnchor::MiddleCenter, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    Text& t = MakeText("Level 12", c.align);
    auto tex = t.Render(1.0f);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 300);
    EXPECT_EQ(tex->Height(), 100);
    Ink ink = InkOf(*tex);
    ASSERT_GE(ink.maxX, 0);
    EXPECT_EQ(ink.minX < 10, c.left);
    EXPECT_EQ(ink.maxX > 290, c.right);
    EXPECT_EQ(ink.maxY > 80, c.top);     // rows run bottom-up
    EXPECT_EQ(ink.minY < 10, c.bottom);  // the descent leaves a few rows
    Destroy(t.gameObject());
    world.Step();
  }
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndGlyphsAreCached) {
  Text& t = MakeText("one two three four five six seven", TextAnchor::UpperLeft, 120, 200);
  auto wrapped = t.Render(1.0f);
  Ink many = InkOf(*wrapped);
  EXPECT_LT(many.minY, 200 - 3 * 20);  // at least three lines
  EXPECT_LE(many.maxX, 120);

  auto font = t.UsedFont();
  ASSERT_TRUE(font);
  const size_t glyphs = font->CachedGlyphCount();
  // Unwrapped in a place wide enough for one line (a text too wide for it would shrink, then
  // wrap all the same: ATextTooLongForItsPlaceShrinksThenWraps).
  t.wrap = false;
  t.GetRectTransform()->SizeDelta({400, 200});
  auto single = t.Render(1.0f);
  EXPECT_EQ(font->CachedGlyphCount(), glyphs);  // same characters: nothing rendered again
  EXPECT_GT(InkOf(*single).minY, 200 - 30);     // one line only
  EXPECT_EQ(t.Render(1.0f), single);            // unchanged text reuses its texture

  // Twice the pixel scale renders at twice the size.
  auto big = t.Render(2.0f);
  EXPECT_EQ(big->Width(), 800);
}

TEST_F(TextTest, BalancedLinesShareTheWordsWithoutAddingALine) {
  // Wrapped greedily this leaves "water?" alone on the second line.
  const std::string question = "Which glass holds the most water?";
  Text& greedy = MakeText(question, TextAnchor::UpperCenter, 330, 100);
  const Ink full = InkOf(*greedy.Render(1.0f));
  Text& balanced = MakeText(question, TextAnchor::UpperCenter, 330, 100);
  balanced.balanceLines = true;
  const Ink even = InkOf(*balanced.Render(1.0f));
  EXPECT_EQ(even.minY, full.minY) << "the same two lines";
  EXPECT_LT(even.maxX - even.minX, (full.maxX - full.minX) * 3 / 4) << "the first line gave words";
  EXPECT_GT(even.maxX - even.minX, (full.maxX - full.minX) / 2) << "still two lines";

  // A text that fits on one line is as it was.
  Text& shortText = MakeText("Find the key", TextAnchor::UpperCenter, 330, 100);
  Text& shortBalanced = MakeText("Find the key", TextAnchor::UpperCenter, 330, 100);
  shortBalanced.balanceLines = true;
  auto a = shortText.Render(1.0f), b = shortBalanced.Render(1.0f);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(std::equal(a->Data(), a->Data() + 330 * 100, b->Data()));
}

TEST_F(TextTest, AnOutlineRingsTheLettersInItsColourAndWidens) {
  // The same word plain and with a 3-unit ink outline: the outlined one covers more, its new
  // texels are ink, the letters keep their yellow, and the colours change the rendering.
  Text& plain = MakeText("Hi", TextAnchor::MiddleCenter, 120, 60);
  plain.fontSize = 36;
  plain.color = Color{1, 0.79f, 0.24f, 1};
  Text& outlined = MakeText("Hi", TextAnchor::MiddleCenter, 120, 60);
  outlined.fontSize = 36;
  outlined.color = plain.color;
  outlined.outlineWidth = 3;
  auto a = plain.Render(1), b = outlined.Render(1);
  ASSERT_TRUE(a && b);
  int grown = 0, inkRing = 0, yellowLetters = 0;
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x) {
      const Color32 p = a->GetPixel32(x, y), o = b->GetPixel32(x, y);
      EXPECT_GE(o.a, p.a);
      if (p.a == 0 && o.a == 255) {
        ++grown;
        inkRing += o.r < 60 && o.g < 50 && o.b < 80;
      }
      if (p.a == 255) yellowLetters += o.r > 240 && o.g > 190 && o.b < 80;
    }
  EXPECT_GT(grown, 100);
  EXPECT_EQ(inkRing, grown);
  EXPECT_GT(yellowLetters, 50);
  outlined.outlineColor = Color{1, 0, 0, 1};
  EXPECT_NE(outlined.Render(1), b);  // a new colour is a new rendering, not the cache
}

TEST_F(TextTest, TextsWithoutAFontShowTheChosenDefaultFace) {
  Text& text = MakeText("Hi", TextAnchor::MiddleCenter);
  const auto bundled = text.UsedFont();
  Font::SetDefaultFaces("fonts/Quicksand-Bold.ttf", "fonts/Quicksand-Bold.ttf");
  const auto chosen = text.UsedFont();
  text.bold = true;
  const auto chosenBold = text.UsedFont();
  Font::SetDefaultFaces("fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf");
  ASSERT_TRUE(bundled && chosen);
  EXPECT_NE(chosen, bundled);
  EXPECT_EQ(chosenBold, chosen);
  EXPECT_NE(chosen->LineHeight(40), bundled->LineHeight(40));  // another face, not a copy
  text.bold = false;
  EXPECT_EQ(text.UsedFont(), bundled);
}

// A text longer than its place is shown smaller down to its minimum, then on more lines; one
// that cannot fit even so says so (the languages' fit test names it).
TEST_F(TextTest, ATextTooLongForItsPlaceShrinksThenWraps) {
  const struct {
    const char* what;
    const char* text;
    float width, height;
    bool wrap;
    int size;
    bool wrapped, fits;
  } cases[] = {
      {"fits as it is", "Spin", 300, 60, false, 40, false, true},
      {"a little too wide: a little smaller", "TOURNER LA ROUE", 300, 60, false, 0, false, true},
      {"far too wide for one line: wrapped", "Tourner la roue encore une fois", 300, 120, false, 0,
       true, true},
      {"wrapped text too tall: smaller", "one two three four five six seven", 300, 100, true, 0,
       true, true},
      {"no room at all: runs over at the minimum", "Tourner la roue encore une fois maintenant",
       120, 40, false, 30, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Text& text = MakeText(c.text, TextAnchor::MiddleCenter, c.width, c.height);
    text.fontSize = 40;
    text.wrap = c.wrap;
    const Text::Fitting fit = text.Fit();
    if (c.size) {
      EXPECT_EQ(fit.size, c.size);
    }
    EXPECT_GE(fit.size, 30) << "never below three quarters";
    EXPECT_LE(fit.size, 40);
    EXPECT_EQ(fit.wrap, c.wrapped);
    EXPECT_EQ(fit.fits, c.fits) << fit.width << " x " << fit.height;
    if (!c.fits) continue;
    EXPECT_LE(fit.width, c.width);
    const auto rendered = text.Render(1);
    ASSERT_TRUE(rendered);
    const Ink ink = InkOf(*rendered);
    EXPECT_GT(ink.minX, 0) << "no letter cut at the left";
    EXPECT_LT(ink.maxX, rendered->Width() - 1) << "nor at the right";
  }
  Text& fixed = MakeText("TOURNER LA ROUE", TextAnchor::MiddleCenter, 300, 60);
  fixed.fontSize = 40;
  fixed.wrap = false;
  fixed.minFontSize = 40;
  EXPECT_TRUE(fixed.Fit().wrap) << "a minimum of its own size: straight to more lines";
}

// The lowest row with ink (alpha > 64) of a glyph's bitmap: where it meets the baseline.
int LowestInkRow(const Font::Glyph& g) {
  for (int y = g.height - 1; y >= 0; --y)
    for (int x = 0; x < g.width; ++x)
      if (g.alpha[static_cast<size_t>(y) * g.width + x] > 64) return y;
  return -1;
}

TEST_F(TextTest, ALetterTheFaceLacksIsDrawnFromTheFallbackOnTheSameBaseline) {
  const std::string face = std::string(RUBOUT_CONTENT_DIR) + "/fonts/Quicksand-Bold.ttf";
  std::string error;
  auto plain = Font::LoadFromFile(face, error);
  ASSERT_TRUE(plain) << error;
  constexpr char32_t kOmega = U'\u03A9', kStar = U'\u2605', kNowhere = U'\uE000';
  ASSERT_FALSE(plain->HasGlyph(kOmega)) << "the fixture needs a letter the face lacks";
  const Font::Glyph box = plain->GetGlyph(40, kNowhere);
  EXPECT_EQ(plain->GetGlyph(40, kOmega).alpha, box.alpha) << "no fallback: the face's box";

  Font::SetFallbackFace("fonts/DejaVuSans-Bold.ttf");
  auto withFallback = Font::LoadFromFile(face, error);
  ASSERT_TRUE(withFallback) << error;
  for (char32_t c : {kOmega, kStar}) {
    const Font::Glyph& g = withFallback->GetGlyph(40, c);
    EXPECT_NE(g.alpha, box.alpha) << static_cast<uint32_t>(c);
    EXPECT_GT(g.advance, 0);
    EXPECT_EQ(g.height, withFallback->GetGlyph(40, U'O').height) << "one line of this face";
  }
  // Omega and O both stand on the baseline (O overshoots it by a pixel or so).
  EXPECT_NEAR(LowestInkRow(withFallback->GetGlyph(40, kOmega)),
              LowestInkRow(withFallback->GetGlyph(40, U'O')), 2);
  EXPECT_EQ(withFallback->GetGlyph(40, kNowhere).alpha, box.alpha)
      << "a letter neither face has still shows the box";
  EXPECT_EQ(withFallback->GetGlyph(40, U'A').alpha, plain->GetGlyph(40, U'A').alpha)
      << "the face's own letters stay its own";
  EXPECT_EQ(withFallback->Fallback()->Fallback(), nullptr) << "the fallback asks no one";
  Font::SetFallbackFace("");
}

TEST(FontTest, ABadFileIsReportedByName) {
  std::string error;
  EXPECT_EQ(Font::LoadFromFile("/nonexistent/font.ttf", error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
  error.clear();
  EXPECT_EQ(
      Font::LoadFromFile(std::string(RUBOUT_CONTENT_DIR) + "/fonts/LICENSE-DejaVu.txt", error),
      nullptr);
  EXPECT_NE(error.find("LICENSE-DejaVu.txt"), std::string::npos);
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("aé€😀"), (std::u32string{U'a', U'é', U'€', U'😀'}));
  EXPECT_EQ(DecodeUtf8("a\xC3"), (std::u32string{U'a', U'\uFFFD'}));
  EXPECT_EQ(DecodeUtf8("\xFF"
                       "b"),
            (std::u32string{U'\uFFFD', U'b'}));
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("aé€😀")), "aé€😀");
}

}  // namespace
