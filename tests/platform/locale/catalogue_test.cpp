// The catalogue reads PO files as translators write them, picks plural forms by each file's
// own rule, falls back to English for anything missing or empty, and names the file and line
// of a malformed one.

#include <gtest/gtest.h>

#include "platform/engine/asset.h"
#include "platform/locale/catalogue.h"
#include "platform/locale/language.h"

using namespace platform;

namespace {

// Parses a text that is meant to be valid. On failure it records the parser's message as a test
// failure but does not stop the test: the caller gets an empty catalogue, whose lookups answer
// with the English source.
Catalogue Read(const std::string& po) {
  std::string error;
  auto catalogue = Catalogue::Parse(po, "test.po", error);
  EXPECT_TRUE(catalogue) << error;
  return catalogue ? *catalogue : Catalogue();
}

// Builds the header entry, the one with an empty msgid, around the given Plural-Forms value. The
// value goes in unchecked, so the malformed cases can use it too, and the blank line at the end
// lets a caller append entries directly.
std::string Header(const std::string& plurals) {
  return "msgid \"\"\n"
         "msgstr \"\"\n"
         "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
         "\"Plural-Forms: " +
         plurals + "\\n\"\n\n";
}

TEST(Catalogue, TranslatesBySourceAndContextAndFallsBackToEnglish) {
  const Catalogue fr = Read(Header("nplurals=2; plural=(n > 1);") +
                            "#: content/scenes/SCN_MainMenu.json\n"
                            "msgid \"Play\"\n"
                            "msgstr \"Jouer\"\n"
                            "\n"
                            "msgctxt \"shop\"\n"
                            "msgid \"Buy\"\n"
                            "msgstr \"Acheter\"\n"
                            "msgid \"Multi\"\n"  // no blank line between entries
                            "msgstr \"\"\n"
                            "\"ligne une\\n\"\n"
                            "\"ligne \\\"deux\\\"\"\n"
                            "\n"
                            "msgid \"Untranslated\"\n"
                            "msgstr \"\"\n"
                            "\n"
                            "#, fuzzy\n"
                            "msgid \"Guess\"\n"
                            "msgstr \"Devinette\"\n");
  EXPECT_EQ(fr.Translate("Play"), "Jouer");
  EXPECT_EQ(fr.Translate("Buy", "shop"), "Acheter");
  // The entry is stored with the context "shop", so a lookup without a context misses it and gives
  // back the source text.
  EXPECT_EQ(fr.Translate("Buy"), "Buy") << "a context is part of the key";
  // The msgstr starts empty and goes on over two quoted lines. They are joined with nothing
  // between them, and the escapes \n and \" become a real line break and a real quote.
  EXPECT_EQ(fr.Translate("Multi"), "ligne une\nligne \"deux\"");
  EXPECT_EQ(fr.Translate("Untranslated"), "Untranslated") << "an empty msgstr is English";
  EXPECT_EQ(fr.Translate("Guess"), "Guess") << "fuzzy entries are not used";
  EXPECT_EQ(fr.Translate("Never heard of"), "Never heard of");
  // A default catalogue has no entries, so each lookup falls back to its source.
  EXPECT_EQ(Catalogue().Translate("Play"), "Play");
}

TEST(Catalogue, PicksPluralFormsByTheFilesRule) {
  // The forms stand in msgstr index order, and expected pairs a count with the form chosen for it.
  // The %d stays in the text, since TranslatePlural only picks a form and does not fill in the
  // number.
  struct Case {
    std::string rule;
    std::vector<std::string> forms;
    std::vector<std::pair<uint64_t, std::string>> expected;
  };
  // In the three-form rule, 21 gives form 0 because 21%10 is 1 and 21%100 is not 11. 11 fails that
  // test and its last digit is not 2 to 4, so it gets form 2. 13 ends in 3, but 13%100 is neither
  // below 10 nor at least 20, so it also gets form 2.
  const std::vector<Case> cases = {
      // French: 0 and 1 are singular.
      {"nplurals=2; plural=(n > 1);",
       {"%d pièce", "%d pièces"},
       {{0, "%d pièce"}, {1, "%d pièce"}, {2, "%d pièces"}, {100, "%d pièces"}}},
      // Spanish, German, Italian: like English.
      {"nplurals=2; plural=n != 1;",
       {"%d moneda", "%d monedas"},
       {{0, "%d monedas"}, {1, "%d moneda"}, {2, "%d monedas"}}},
      // Indonesian and Vietnamese: one form for every count.
      {"nplurals=1; plural=0;", {"%d koin"}, {{0, "%d koin"}, {1, "%d koin"}, {7, "%d koin"}}},
      // A three-form rule exercises ?:, %, && and ||.
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
       "(n%100<10 || n%100>=20) ? 1 : 2);",
       {"one", "few", "many"},
       {{1, "one"}, {21, "one"}, {11, "many"}, {3, "few"}, {13, "many"}, {25, "many"}}},
  };
  for (const Case& c : cases) {
    // The forms are numbered from 0 without gaps, because the parser refuses a msgstr[N] that
    // comes out of order.
    std::string entry = "msgid \"%d coin\"\nmsgid_plural \"%d coins\"\n";
    for (size_t i = 0; i < c.forms.size(); ++i)
      entry += "msgstr[" + std::to_string(i) + "] \"" + c.forms[i] + "\"\n";
    const Catalogue catalogue = Read(Header(c.rule) + entry);
    for (const auto& [n, form] : c.expected)
      EXPECT_EQ(catalogue.TranslatePlural("%d coin", "%d coins", n), form) << c.rule << " n=" << n;
  }
  // Missing entries and empty forms follow English.
  const Catalogue fr = Read(Header("nplurals=2; plural=(n > 1);") +
                            "msgid \"%d star\"\nmsgid_plural \"%d stars\"\n"
                            "msgstr[0] \"%d étoile\"\nmsgstr[1] \"\"\n");
  // 5 > 1 picks form 1, which is empty. The answer is then the English plural, not the filled
  // French form 0.
  EXPECT_EQ(fr.TranslatePlural("%d star", "%d stars", 5), "%d stars");
  EXPECT_EQ(fr.TranslatePlural("%d star", "%d stars", 1), "%d étoile");
  EXPECT_EQ(fr.TranslatePlural("%d life", "%d lives", 1), "%d life");
  // With no entry the English rule decides, not the file's: 0 takes the plural here, although the
  // French rule would make it singular.
  EXPECT_EQ(fr.TranslatePlural("%d life", "%d lives", 0), "%d lives");
}

TEST(Catalogue, CountedTextsShowTheNumberInTheCurrentLanguage) {
  // Both source texts are the same, so the wording stays "50 coin". This first check needs an
  // empty current catalogue, which is why the tests that set one put an empty one back.
  EXPECT_EQ(TrCount("You get %d coin", "You get %d coin", 50), "You get 50 coin")
      << "English keeps the line as the game has always said it";
  Catalogue::SetCurrent(
      Read(Header("nplurals=2; plural=(n > 1);") +
           "msgid \"You get %d coin\"\nmsgid_plural \"You get %d coin\"\n"
           "msgstr[0] \"Tu gagnes %d pièce\"\nmsgstr[1] \"Tu gagnes %d pièces\"\n"));
  EXPECT_EQ(TrCount("You get %d coin", "You get %d coin", 0), "Tu gagnes 0 pièce");
  EXPECT_EQ(TrCount("You get %d coin", "You get %d coin", 1), "Tu gagnes 1 pièce");
  EXPECT_EQ(TrCount("You get %d coin", "You get %d coin", 250), "Tu gagnes 250 pièces");
  // This text has no entry in the French catalogue. Both places get the same count.
  EXPECT_EQ(TrCount("%d and %d", "%d and %d", 7), "7 and 7") << "every %d, untranslated too";
  // The current catalogue is shared by the whole program, so leaving the French one set would
  // change the results of later tests.
  Catalogue::SetCurrent(Catalogue());
}

TEST(Catalogue, FormattedTextsPlaceTheirValuesWhereTheTranslationPutsThem) {
  Catalogue::SetCurrent(
      Read(Header("nplurals=2; plural=(n > 1);") + "msgid \"{0}d {1}\"\nmsgstr \"{1} ({0} j)\"\n"));
  // In the third row the single value is itself "{1}". It replaces {0}, and the result is not
  // scanned again; the {1} of the source has no value and stays as written, which gives "Level {1}
  // of {1}".
  const struct {
    std::string source;
    std::initializer_list<std::string_view> values;
    std::string shown, what;
  } cases[] = {
      {"{0}d {1}", {"2", "03:04"}, "03:04 (2 j)", "the translation reorders the values"},
      {"Level {0}", {"12"}, "Level 12", "untranslated: English, filled in"},
      {"Level {0} of {1}", {"{1}"}, "Level {1} of {1}", "a value is not filled in again"},
      {"{0}{0}", {"x"}, "xx", "a placeholder used twice"},
      {"100% {", {}, "100% {", "braces that are no placeholder stay"},
      {"ends {", {"x"}, "ends {", "an open brace at the end"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrFormat(c.source, c.values), c.shown) << c.what;
  Catalogue::SetCurrent(Catalogue());
}

TEST(Catalogue, NamesTheFileLineAndFaultOfAMalformedFile) {
  // The error is compared as a whole, so the wording, the file name given to Parse and the line
  // number are all part of what the test fixes.
  struct Case {
    const char* what;
    std::string po;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"plural rule with code in it", Header("nplurals=2; plural=exit(1);"),
       "test.po:1: Plural-Forms: unexpected 'e' in the plural expression"},
      {"plural rule cut short", Header("nplurals=2; plural=(n > ;"),
       "test.po:1: Plural-Forms: the plural expression ends too early"},
      {"too many forms", Header("nplurals=9; plural=n;"),
       "test.po:1: Plural-Forms: nplurals must be a number from 1 to 6, not '9'"},
      {"no nplurals", Header("plural=n != 1;"),
       "test.po:1: Plural-Forms needs 'nplurals=N; plural=EXPR;', not ' plural=n != 1;'"},
      {"unclosed quote", "msgid \"Play\nmsgstr \"Jouer\"\n",
       "test.po:1: msgid: a quoted text without its closing quote"},
      {"unknown keyword", "msgid \"Play\"\nmsgtsr \"Jouer\"\n",
       "test.po:2: unknown keyword 'msgtsr'"},
      {"msgid without msgstr", "msgid \"Play\"\n\nmsgid \"Stop\"\nmsgstr \"Arrêt\"\n",
       "test.po:1: msgid without msgstr"},
      {"bad escape", "msgid \"Play\"\nmsgstr \"Jo\\uer\"\n",
       "test.po:2: msgstr: unknown escape '\\u'"},
      {"forms out of order", "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"x\"\n",
       "test.po:3: msgstr[1] out of order"},
      {"forms that do not match the rule",
       Header("nplurals=2; plural=(n > 1);") +
           "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[0] \"x\"\nmsgstr[1] \"y\"\nmsgstr[2] \"z\"\n",
       "test.po: the entry 'a' has 3 plural forms where Plural-Forms names 2"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Catalogue::Parse(c.po, "test.po", error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
  std::string error;
  EXPECT_FALSE(Catalogue::Load("/nonexistent/fr.po", error));
  // Nothing was read, so the message has the path but no line number.
  EXPECT_EQ(error, "/nonexistent/fr.po: cannot be read");
}

TEST(PluralRule, RefusesHostileNesting) {
  std::string error;
  // 5000 open brackets go past the parser's nesting limit, and it must answer with an error
  // instead of following them down. The 5000 '!' signs below show that the limit covers prefix
  // operators as well as brackets.
  EXPECT_FALSE(PluralRule::Parse(
      "nplurals=2; plural=" + std::string(5000, '(') + "n" + std::string(5000, ')') + ";", error));
  EXPECT_EQ(error, "Plural-Forms: the plural expression nests too deeply");
  EXPECT_FALSE(PluralRule::Parse("nplurals=2; plural=" + std::string(5000, '!') + "n;", error));
  // Division by zero in a rule picks the first form rather than crashing.
  auto rule = PluralRule::Parse("nplurals=2; plural=n / (n - n);", error);
  ASSERT_TRUE(rule) << error;
  // The rule parses, because the divisor n - n only becomes zero once a count is put in. For n = 3
  // it is 3 / 0, and the answer is 0, an index that exists in a file with at least one form.
  EXPECT_EQ(rule->FormFor(3), 0);
}

TEST(GameLanguage, MatchesLocalesToTheShippedLanguages) {
  // An empty code means that no shipped language fits. The rows show that the encoding after '.'
  // and the modifier after '@' are ignored, that case and '-' against '_' make no difference, and
  // that another region still matches by language: pt_PT gives pt_BR and es_419 gives es.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fr_FR.UTF-8", "fr"},
      {"fr_CA", "fr"},
      {"fr-CA", "fr"},
      {"pt_BR.UTF-8", "pt_BR"},
      {"pt-br", "pt_BR"},
      {"pt_PT", "pt_BR"},
      {"pt", "pt_BR"},
      {"de_AT@euro", "de"},
      {"EN-us", "en"},
      {"vi_VN", "vi"},
      {"id", "id"},
      {"ja_JP.UTF-8", ""},
      {"C", ""},
      {"POSIX", ""},
      {"", ""},
      {"es_419", "es"},
  };
  for (const auto& [locale, code] : cases)
    EXPECT_EQ(MatchGameLanguage(locale), code) << locale;
}

TEST(GameLanguage, EveryShippedLanguageHasACatalogueTheGameReads) {
  for (std::string_view code : GameLanguages()) {
    if (code == "en") continue;  // the source texts
    std::string error;
    const auto catalogue = Catalogue::Load(
        std::string(RUBOUT_CONTENT_DIR) + "/locale/" + std::string(code) + ".po", error);
    // Must be an ASSERT, since the next line dereferences the catalogue.
    ASSERT_TRUE(catalogue) << error;
    // The Language header has to repeat the code that the file is named after; a copied file with
    // the old header would fail here.
    EXPECT_EQ(catalogue->Language(), code) << "the pictures that show words follow this header";
  }
}

TEST(Catalogue, TheCurrentOneNamesTheLanguageOfThePicturesThatShowWords) {
  // Each header is a quoted continuation line of the header entry's msgstr. Spaces around the code
  // are dropped, so "  de " gives "de", while "../../x" is refused and leaves the language empty.
  const struct {
    std::string header, language;
  } cases[] = {
      {"\"Language: pt_BR\\n\"\n", "pt_BR"},
      {"\"Language:  de \\n\"\n", "de"},
      {"", ""},                            // no header: English pictures
      {"\"Language: ../../x\\n\"\n", ""},  // a code that is no code names none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    // With the empty header the text still holds an empty msgid and msgstr, which Read accepts as
    // a valid file that names no language.
    Catalogue::SetCurrent(Read("msgid \"\"\nmsgstr \"\"\n" + c.header + "\n"));
    EXPECT_EQ(PictureLanguage(), c.language);
  }
  Catalogue::SetCurrent(Catalogue());
  EXPECT_EQ(PictureLanguage(), "") << "English again";
}

}  // namespace
