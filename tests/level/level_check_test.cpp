// The level template check: the test level passes; each broken variant is named.
#include <gtest/gtest.h>

#include "level/level_check.h"
#include "level_fixture.h"

using namespace platform;
using level_test::LevelWorld;
using level_test::Mentions;

namespace {

TEST(LevelCheck, TheTestLevelIsSound) {
  LevelWorld w;
  auto level = w.Load<Template>("test_level.json");
  EXPECT_EQ(CheckLevelTemplate(*level->Root()), std::vector<std::string>{});
}

TEST(LevelCheck, BrokenTemplatesAreNamed) {
  struct Case {
    const char* what;
    void (*breakIt)(SCR_Level&);
    const char* expected;
  } cases[] = {
      {"more parts counted than there are", [](SCR_Level& l) { l.amoutMask = 3; },
       "amoutMask is 3 but the template has 2 parts to erase"},
      {"a chain too short for the count",
       [](SCR_Level& l) {
         // A count of 3 needs a chain of at least 3 - 1 = 2 entries, and the resize leaves one.
         // The count also exceeds the template's 2 parts, so this case can bring more than one
         // problem.
         l.amoutMask = 3;
         l.listObOverlap.resize(1);
       },
       "listObOverlap holds 1 entries; amoutMask 3 needs at least 2"},
      {"a hint part without a picture",
       [](SCR_Level& l) { l.HintObjects[0]->HintObject = nullptr; },
       "HintObjects[0] ('Cloud') has no HintObject"},
      {"a part without its surface", [](SCR_Level& l) { l.HintObjects[1]->ScratchCard = nullptr; },
       "'Rug' (SCR_Erase): ScratchCard is not set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelWorld w;
    // The break writes into the template itself, so each case takes a fresh one and leaves nothing
    // behind for the next.
    auto level = w.FreshTemplate();
    ASSERT_TRUE(level);
    c.breakIt(*level->Root()->GetComponent<SCR_Level>());
    auto problems = CheckLevelTemplate(*level->Root());
    // The expected text may be one of several problems. On failure the first of them is printed,
    // or nothing when the list is empty, since front() needs an element.
    EXPECT_TRUE(Mentions(problems, c.expected)) << (problems.empty() ? "" : problems.front());
  }
}

}  // namespace
