// The level's name as the player reads it: "Level N" in the player's language, while the
// name itself stays the key the rules and the telemetry use.
#include <gtest/gtest.h>

#include "level/level.h"
#include "platform/locale/catalogue.h"

namespace {

TEST(LevelName, IsShownInThePlayersLanguageWithItsNumber) {
  std::string error;
  auto fr = platform::Catalogue::Parse(
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
      "msgid \"Level {0}\"\nmsgstr \"Niveau {0}\"\n\n"
      "msgid \"Bonus round\"\nmsgstr \"Manche bonus\"\n",
      "fr.po", error);
  ASSERT_TRUE(fr) << error;
  platform::Catalogue::SetCurrent(std::move(*fr));
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"Level 12", "Niveau 12"},
      {"Level 100", "Niveau 100"},
      {"Level 12 ", "Level 12 "},  // not a number: a text of its own, untranslated here
      {"Level ", "Level "},
      {"Levels 3", "Levels 3"},
      {"Bonus round", "Manche bonus"},  // a name of words is looked up whole
  };
  for (const auto& c : cases) {
    SCR_Level level;
    level.level = c.name;
    EXPECT_EQ(level.ShownName(), c.shown) << '"' << c.name << '"';
    EXPECT_EQ(level.level, c.name) << "the key is kept";
  }
  platform::Catalogue::SetCurrent(platform::Catalogue());
}

}  // namespace
