// The level's name as the player reads it: "Level N" in the player's language, shown again
// when the language changes, while the name itself stays the key the rules and the telemetry
// use.
#include <gtest/gtest.h>

#include "level/level.h"
#include "platform/locale/catalogue.h"
#include "platform/ui/text.h"

namespace {

platform::Catalogue French() {
  std::string error;
  auto fr = platform::Catalogue::Parse(
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
      "msgid \"Level {0}\"\nmsgstr \"Niveau {0}\"\n\n"
      "msgid \"Bonus round\"\nmsgstr \"Manche bonus\"\n",
      "fr.po", error);
  EXPECT_TRUE(fr) << error;
  return fr ? *fr : platform::Catalogue();
}

TEST(LevelName, IsShownInThePlayersLanguageWithItsNumber) {
  platform::Catalogue::SetCurrent(French());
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
    platform::Text label;
    level.ShowName(label);
    EXPECT_EQ(label.ShownText(), c.shown) << '"' << c.name << '"';
    EXPECT_EQ(level.level, c.name) << "the key is kept";
  }
  platform::Catalogue::SetCurrent(platform::Catalogue());
}

TEST(LevelName, FollowsALanguageChosenWhileItIsShown) {
  SCR_Level level;
  level.level = "Level 7";
  platform::Text label;
  level.ShowName(label);
  EXPECT_EQ(label.ShownText(), "Level 7");
  platform::Catalogue::SetCurrent(French());
  EXPECT_EQ(label.ShownText(), "Niveau 7");
  platform::Catalogue::SetCurrent(platform::Catalogue());
  EXPECT_EQ(label.ShownText(), "Level 7");
  label.SetText("Score");
  EXPECT_EQ(label.ShownText(), "Score") << "a plain text drops the values";
}

}  // namespace
