// The catalogue rules: each broken catalogue is reported, naming the eraser and the field.
#include "profile/eraser_check.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gpu/sprite.h"

namespace {

// The picture is a fresh 4 by 4 texture; the checks here only tell a sprite from a null pointer.
std::shared_ptr<platform::Sprite> Picture() {
  return platform::Sprite::Create(std::make_shared<platform::Texture>(4, 4));
}

Eraser Entry(std::string id, int price, TypeGetEraser type) {
  return {std::move(id), Picture(), price, "an eraser", type};
}

// Keeps the rules the cases below break: ids are numerals starting at 0000, and the bought erasers
// rise in price 0, 100, 250. The advertisement eraser costs 0 in between without counting as a
// fall.
SCR_EraserInfo Sound() {
  SCR_EraserInfo info;
  info.erasers = {Entry("0000", 0, TypeGetEraser::BUY), Entry("0001", 100, TypeGetEraser::BUY),
                  Entry("0002", 0, TypeGetEraser::ADS), Entry("0003", 250, TypeGetEraser::BUY)};
  return info;
}

// Answers yes for any path, so a missing brush cannot add a second message to a case about another
// field.
bool EveryBrush(const std::string&) {
  return true;
}

}  // namespace

TEST(EraserCatalogueCheck, ASoundCatalogueHasNoProblem) {
  EXPECT_TRUE(CheckEraserCatalogue(Sound(), EveryBrush).empty());
  EXPECT_EQ(EraserBrushPath("0003"), "art/erasers/brush_0003.png");
}

// Some cases touch two rules yet must give one message. Swapping the first two also puts price 0
// after price 100, and a price of 0 for 0001 no longer exceeds that of 0000.
TEST(EraserCatalogueCheck, EachBrokenRuleIsNamed) {
  struct Case {
    const char* what;
    std::function<void(SCR_EraserInfo&)> spoil;
    const char* expected;  // a part of the one message
  } cases[] = {
      {"first is not 0000", [](SCR_EraserInfo& c) { std::swap(c.erasers[0], c.erasers[1]); },
       "the first eraser is '0001', not \"0000\" (id)"},
      {"id not a numeral", [](SCR_EraserInfo& c) { c.erasers[1].id = "star"; },
       "eraser 'star': the id is not a decimal numeral (id)"},
      {"same number twice", [](SCR_EraserInfo& c) { c.erasers[3].id = "01"; },
       "eraser '01': the id reads as the same number as '0001' (id)"},
      {"no picture", [](SCR_EraserInfo& c) { c.erasers[2].image = nullptr; },
       "eraser '0002': has no picture (image)"},
      {"no description", [](SCR_EraserInfo& c) { c.erasers[1].description.clear(); },
       "eraser '0001': has no description (description)"},
      {"advertisement with a price", [](SCR_EraserInfo& c) { c.erasers[2].price = 40; },
       "eraser '0002': is unlocked by an advertisement but costs 40 (price)"},
      {"bought for nothing", [](SCR_EraserInfo& c) { c.erasers[1].price = 0; },
       "eraser '0001': is bought with coins but costs 0 (price)"},
      {"price falls", [](SCR_EraserInfo& c) { c.erasers[3].price = 100; },
       "eraser '0003': costs 100, not more than '0001' before it (100) (price)"},
  };
  // In the last case 250 becomes 100, equal to 0001, so equal prices fail too. The comparison
  // passes over 0002, the advertisement eraser between them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SCR_EraserInfo catalogue = Sound();
    c.spoil(catalogue);
    auto problems = CheckEraserCatalogue(catalogue, EveryBrush);
    // Stops the test unless there is exactly one message, because the next line reads problems[0].
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
  }
}

TEST(EraserCatalogueCheck, MissingBrushesAndAnEmptyCatalogueAreReported) {
  // The predicate refuses one full path, so the single message shows which path was asked for
  // 0002.
  auto problems = CheckEraserCatalogue(
      Sound(), [](const std::string& path) { return path != "art/erasers/brush_0002.png"; });
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "eraser '0002': has no brush texture 'art/erasers/brush_0002.png'");
  EXPECT_EQ(CheckEraserCatalogue(SCR_EraserInfo{}, EveryBrush),
            std::vector<std::string>{"the catalogue has no eraser (erasers)"});
}
