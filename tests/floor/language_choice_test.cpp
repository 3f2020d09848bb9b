// The language follows the device at first start and is kept; --lang tries one without
// keeping it; a kept value or a code the game lacks never leaves the player without text, and
// a broken catalogue leaves the game in English with the file and line in the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "floor/language_choice.h"
#include "platform/engine/log.h"
#include "platform/locale/catalogue.h"
#include "platform/services/memory_settings_store.h"

namespace {

TEST(LanguageChoice, FollowsTheDeviceOnceThenTheProfileAndTriesWithoutKeeping) {
  struct Case {
    const char* what;
    const char* kept;  // null: no key
    const char* tried;
    const char* locale;
    const char* chosen;
    const char* keptAfter;
  };
  const Case cases[] = {
      {"first start, French Canadian device", nullptr, "", "fr_CA.UTF-8", "fr", "fr"},
      {"first start, a language the game lacks", nullptr, "", "ja_JP.UTF-8", "en", "en"},
      {"first start, no locale", nullptr, "", "", "en", "en"},
      {"kept choice wins over the device", "de", "", "fr_FR", "de", "de"},
      {"--lang is tried, not kept", "de", "vi", "fr_FR", "vi", "de"},
      {"--lang with a region", nullptr, "pt-BR", "en_US", "pt_BR", ""},
      {"unknown --lang is passed over", "it", "xx", "fr_FR", "it", "it"},
      {"a kept value that is not ours is chosen again", "klingon", "", "es_MX", "es", "es"},
  };
  for (const Case& c : cases) {
    platform::MemorySettingsStore settings;
    if (c.kept) {
      ASSERT_TRUE(settings.SetString(kLanguageKey, c.kept));
    }
    platform::ScopedLogCapture log;
    EXPECT_EQ(ChooseLanguage(settings, c.tried, c.locale), c.chosen) << c.what;
    EXPECT_EQ(settings.GetString(kLanguageKey), c.keptAfter) << c.what;
  }
}

TEST(LanguageChoice, ABrokenCatalogueLeavesTheGameInEnglish) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "language_choice" / "locale";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "fr.po") << "msgid \"Play\"\nmsgstr \"Jouer\"\n";
  std::ofstream(dir / "de.po") << "msgid \"Play\"\nmsgstr \"Spielen\n";
  const std::string content = dir.parent_path().string();

  ASSERT_TRUE(UseLanguage("fr", content));
  EXPECT_EQ(platform::Tr("Play"), "Jouer");
  platform::ScopedLogCapture log;
  EXPECT_FALSE(UseLanguage("de", content));
  EXPECT_EQ(platform::Tr("Play"), "Play");
  EXPECT_TRUE(log->Contains("Language: " + (dir / "de.po").string() +
                            ":2: msgstr: a quoted text without its closing quote; the game "
                            "goes on in English"));
  EXPECT_FALSE(UseLanguage("it", content)) << "a missing file";
  EXPECT_EQ(platform::Tr("Play"), "Play");
  ASSERT_TRUE(UseLanguage("en", content));
  platform::Catalogue::SetCurrent(platform::Catalogue());
}

}  // namespace
