/*
 * Feeds JSON texts and files to the configuration reader and checks both halves of its result: the
 * settings and the list of problems. A rejected setting keeps its default and adds a problem that
 * starts with the source name, line and column, while a text that cannot be read as a whole leaves
 * the defaults in place. Most tests call ParseConfiguration on a text in memory; the loading test
 * goes through LoadConfiguration and the captured log. The last test parses the example in the
 * documentation and compares it with the built-in defaults.
 */
#include "platform/services/configuration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/engine/log.h"
#include "temp_dir.h"

namespace platform {
namespace {

// Gives an empty text when the file cannot be opened, which is why the caller checks for emptiness
// before it searches the text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Configuration, AFileAppliesItsSettingsOverTheDefaults) {
  const auto result = ParseConfiguration(R"({
    "ads": {"bannerUnitId": "b", "testDeviceIds": ["one"]},
    // comments are allowed
    "connectivityProbeUrl": "http://127.0.0.1:8080/ping",
    "offline": true,
    "webRequestTimeoutSeconds": 2.5,
    "adSimulation": {"fillRate": 0, "viewer": "watch", "seed": 5,
                     "units": {"u": {"fillRate": 0.25, "noFillMessage": "none for u"}}}
  })",
                                         "config.json");
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list. The same pattern is used in the tests below.
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  const GameConfiguration& c = result.configuration;
  // A default-constructed configuration holds the built-in defaults, so settings left out of the
  // text are compared with it instead of with copied literals.
  const GameConfiguration defaults;
  EXPECT_EQ(c.bannerUnitId, "b");
  EXPECT_EQ(c.interstitialUnitId, defaults.interstitialUnitId);
  EXPECT_EQ(c.testDeviceIds, std::vector<std::string>{"one"});
  EXPECT_EQ(c.connectivityProbeUrl, "http://127.0.0.1:8080/ping");
  EXPECT_TRUE(c.offline);
  EXPECT_EQ(c.privacyPolicyUrl, defaults.privacyPolicyUrl);
  EXPECT_EQ(c.webRequestTimeoutSeconds, 2.5);
  // 0 is the lower end of the accepted range 0..1 and must be kept as a real value, not taken for
  // "not set".
  EXPECT_EQ(c.adSimulation.fillRate, 0.0);
  EXPECT_EQ(c.adSimulation.viewer, AdViewerMode::WatchToEnd);
  EXPECT_EQ(c.adSimulation.seed, 5u);
  EXPECT_EQ(c.adSimulation.units.at("u").fillRate, 0.25);
  EXPECT_EQ(c.adSimulation.units.at("u").noFillMessage, "none for u");
  // A unit holds only what its own section names. Nothing was given for this rate, so the optional
  // stays empty instead of being filled with a number.
  EXPECT_FALSE(c.adSimulation.units.at("u").showFailureRate.has_value());
}

TEST(Configuration, NoProbeAddressIsTheDefaultAndMayBeWrittenAsTheEmptyText) {
  EXPECT_EQ(GameConfiguration().connectivityProbeUrl, "");
  EXPECT_FALSE(GameConfiguration().offline);
  // The empty text is accepted for this key although it is not a web address; the same value for
  // "privacyPolicyUrl" is refused in the table of bad settings below.
  const auto result = ParseConfiguration(R"({"connectivityProbeUrl": ""})", "c");
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  EXPECT_EQ(result.configuration.connectivityProbeUrl, "");
}

TEST(Configuration, MalformedJsonIsReportedWithItsLineAndEveryDefaultStays) {
  const auto result = ParseConfiguration(
      "{\n  \"ads\": {\"bannerUnitId\": \"b\"},\n  \"privacyPolicyUrl\": \"https://x.org\"\n"
      "  \"webRequestTimeoutSeconds\": 3\n}\n",
      "cfg.json");
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].rfind("cfg.json:4:28: not valid JSON", 0), 0u) << result.problems[0];
  EXPECT_EQ(result.configuration.bannerUnitId, GameConfiguration().bannerUnitId);
  EXPECT_EQ(result.configuration.privacyPolicyUrl, GameConfiguration().privacyPolicyUrl);
}

TEST(Configuration, BadSettingsAreNamedWithTheirLineAndKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Line and column count from 1 and point at the opening quote of the key. In the second row
  // "adSimulation" with its quotes takes columns 1 to 14, then come colon, blank and brace, so
  // "fillRate" starts at 18. A tab counts as one column. In the row with the escaped key, the name
  // is decoded to "ads" for the lookup, while the column still counts the six characters of the
  // escape as written, giving 15.
  const Case cases[] = {
      {"{\n\"webRequestTimeoutSeconds\": \"ten\"}",
       "c:2:1: \"webRequestTimeoutSeconds\" must be a number; keeping the default"},
      {"{\n\n\"adSimulation\": {\"fillRate\": 1.5}}",
       "c:3:18: \"fillRate\" is 1.5, outside 0..1; keeping the default"},
      {"{\"privacyPolicyUrl\": \"javascript:alert(1)\"}",
       "c:1:2: \"privacyPolicyUrl\" must be an http or https address, not \"javascript:alert(1)\"; "
       "keeping the default"},
      {"{\"connectivityProbeUrl\": \"file:///etc/passwd\"}",
       "c:1:2: \"connectivityProbeUrl\" must be an http or https address, not "
       "\"file:///etc/passwd\"; keeping the default"},
      {"{\"offline\": \"yes\"}", "c:1:2: \"offline\" must be true or false; keeping the default"},
      // The empty text is the privacy page's address as little as any other text.
      {"{\"privacyPolicyUrl\": \"\"}",
       "c:1:2: \"privacyPolicyUrl\" must be an http or https address, not \"\"; keeping the "
       "default"},
      {"{\"ads\": {\"testDeviceIds\": [\"a\", 3]}}",
       "c:1:10: \"testDeviceIds\" must be a list of non-empty texts; keeping the default"},
      {"{\"adSimulation\": {\"viewer\": \"sometimes\"}}",
       "c:1:19: \"viewer\" must be one of \"manual\", \"watch\", \"close\", \"tap\"; keeping the "
       "default"},
      {"{\"ads\": {\n\"bannerUnitID\": \"x\"}}",
       "c:2:1: unknown setting \"bannerUnitID\" in ads (ignored)"},
      {"{\"ads\": []}", "c:1:2: \"ads\" must be an object; its settings keep their defaults"},
      // The line and column of the key the parser read, not of the first text that looks like
      // it.
      {"{\"adSimulation\": {\n  \"units\": {\"u\": {\"fillRate\": 0.5}},\n"
       "  \"noFillMessage\": \"fillRate\",\n  \"fillRate\": 7}}",
       "c:4:3: \"fillRate\" is 7, outside 0..1; keeping the default"},
      {"{\"adSimulation\": {\"units\": {\"u\": {\n\t\"fillRate\": 2}}}}",
       "c:2:2: \"fillRate\" is 2, outside 0..1; keeping the default"},
      {"{\"ads\": {}, /* \"x\": 1 */ \"privacyPolicyUrl\": \"ftp://a\"}",
       "c:1:26: \"privacyPolicyUrl\" must be an http or https address, not \"ftp://a\"; keeping "
       "the default"},
      {"{\"ad\\u0073\": {\"b\u00e9\": 1}}", "c:1:15: unknown setting \"b\u00e9\" in ads (ignored)"},
      // Text the reader cannot hold refuses the document with where and why.
      {"{\n  \"webRequestTimeoutSeconds\": 1e999}",
       "c:2:31: not valid JSON (number overflow parsing '1e999'); using the built-in defaults for "
       "every setting"},
      {"[1, 2]",
       "c:1:1: the configuration must be a JSON object; using the built-in defaults for "
       "every setting"},
  };
  for (const Case& c : cases) {
    const auto result = ParseConfiguration(c.text, "c");
    // Stops the test here on a different count, because the next line indexes the first problem.
    ASSERT_EQ(result.problems.size(), 1u) << c.text;
    EXPECT_EQ(result.problems[0], c.problem);
    // These four are compared for each row, whichever setting the row is about, so a bad value
    // must neither get through nor disturb another setting.
    const GameConfiguration defaults;
    EXPECT_EQ(result.configuration.webRequestTimeoutSeconds, defaults.webRequestTimeoutSeconds);
    EXPECT_EQ(result.configuration.adSimulation.fillRate, defaults.adSimulation.fillRate);
    EXPECT_EQ(result.configuration.privacyPolicyUrl, defaults.privacyPolicyUrl);
    EXPECT_EQ(result.configuration.testDeviceIds, defaults.testDeviceIds);
  }
  // A bad setting does not stop the good ones next to it.
  const auto mixed =
      ParseConfiguration("{\"pushInboxPollSeconds\": -1, \"webRequestTimeoutSeconds\": 4}", "c");
  // -1 is refused for the poll interval and gives the one problem; the 4 beside it is applied.
  EXPECT_EQ(mixed.problems.size(), 1u);
  EXPECT_EQ(mixed.configuration.webRequestTimeoutSeconds, 4.0);
}

TEST(Configuration, EveryUnknownKeyIsReportedOnceAtItsOwnLine) {
  std::string text = "{\n";
  constexpr int kKeys = 5000;
  for (int i = 0; i < kKeys; ++i)
    text += "\"k" + std::to_string(i) + "\": 1,\n";
  text += "\"pushInboxPollSeconds\": 2}";
  const auto result = ParseConfiguration(text, "c");
  ASSERT_EQ(result.problems.size(), static_cast<std::size_t>(kKeys));
  std::set<std::string> seen(result.problems.begin(), result.problems.end());
  // The set drops duplicates, so equal sizes mean that no problem was reported twice.
  EXPECT_EQ(seen.size(), result.problems.size());
  EXPECT_TRUE(seen.count("c:2:1: unknown setting \"k0\" in the configuration (ignored)"));
  EXPECT_TRUE(seen.count("c:5001:1: unknown setting \"k4999\" in the configuration (ignored)"));
  // The known setting after 5000 unknown ones is still applied.
  EXPECT_EQ(result.configuration.pushInboxPollSeconds, 2.0);
}

TEST(Configuration, UnknownKeysAreFoundAtTheirPlaceAfterCommentsTextAndNesting) {
  // Positions are counted in one walk through the file; what the walk jumps over (comments,
  // texts with characters of several bytes, nested objects) still counts towards them.
  const std::string text =
      "{ /* a comment\n over two lines */ \"privacyPolicyUrl\": \"https://example.com/é\", "
      "\"zz\": 1,\n"
      "  \"adSimulation\": { \"units\": { \"u\": { \"fillRate\": 1, \"x\": 2 } } },\n"
      "  // \"commented\": 1,\n"
      "  \"ünknown\": 3 }";
  const auto result = ParseConfiguration(text, "c");
  // Collected in a set because the order in which the problems are listed is not part of what is
  // checked.
  const std::set<std::string> problems(result.problems.begin(), result.problems.end());
  EXPECT_EQ(problems, (std::set<std::string>{
                          "c:2:65: unknown setting \"zz\" in the configuration (ignored)",
                          "c:3:54: unknown setting \"x\" in u (ignored)",
                          "c:5:3: unknown setting \"ünknown\" in the configuration (ignored)"}));
}

TEST(Configuration, DeepNestingIsRefused) {
  // The brackets are balanced, so the text is valid JSON apart from its depth, and the refusal can
  // only come from the nesting limit.
  const std::string text = "{\"ads\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
  const auto result = ParseConfiguration(text, "c");
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].find("nested deeper than"), std::string::npos) << result.problems[0];
}

TEST(Configuration, LoadingLogsProblemsAndAMissingFileIsFine) {
  testing::TempDir dir;
  ScopedLogCapture log;
  auto missing = LoadConfiguration(dir / "none.json");
  // A missing file is no problem in the result; it shows only in the log, as the loop below
  // checks.
  EXPECT_TRUE(missing.problems.empty());
  EXPECT_EQ(missing.configuration.bannerUnitId, GameConfiguration().bannerUnitId);
  // The default place may hold no file; a file the player named must exist.
  for (const bool named : {false, true}) {
    // Empties the log so that the count of 1 covers this round's call alone.
    log->Clear();
    LoadConfiguration(dir / "none.json", named);
    ASSERT_EQ(log->Entries().size(), 1u);
    // The same missing file is a warning when it was named and mere information when it was not.
    EXPECT_EQ(log->Entries()[0].level, named ? LogLevel::Warning : LogLevel::Info)
        << log->Entries()[0].text;
    EXPECT_NE(log->Entries()[0].text.find(dir / "none.json"), std::string::npos);
  }
  log->Clear();

  std::ofstream(dir / "bad.json") << "{\n  \"ads\": {\n    \"bannerUnitId\": \"b\",\n  }\n";
  auto bad = LoadConfiguration(dir / "bad.json");
  ASSERT_EQ(bad.problems.size(), 1u);
  bool logged = false;
  // Looks through the whole log for an error with this prefix, so other entries may stand beside
  // it.
  for (const auto& entry : log->Entries())
    logged |=
        entry.level == LogLevel::Error &&
        entry.text.rfind("configuration: " + dir / "bad.json" + ":4:3: not valid JSON", 0) == 0;
  EXPECT_TRUE(logged) << bad.problems[0];
}

TEST(Configuration, TheDocumentedCompleteFileIsValidAndNamesEverySetting) {
  const std::string doc =
      ReadFile(std::string(RUBOUT_TEST_DATA_DIR) + "/../../../docs/configuration.md");
  ASSERT_FALSE(doc.empty());
  // The opening fence with its newline is 8 characters long, hence the 8 below. The search for the
  // closing fence has to start after them, or it would find the opening one again.
  const auto start = doc.find("```json\n");
  const auto end = doc.find("```", start + 8);
  ASSERT_NE(start, std::string::npos);
  // The length leaves out the opening fence, so the parser gets only the text between the two
  // fences.
  const auto result = ParseConfiguration(doc.substr(start + 8, end - start - 8), "doc");
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  // The documented defaults are the built-in ones.
  const GameConfiguration defaults;
  const GameConfiguration& documented = result.configuration;
  EXPECT_EQ(documented.bannerUnitId, defaults.bannerUnitId);
  EXPECT_EQ(documented.shopRewardedUnitId, defaults.shopRewardedUnitId);
  EXPECT_EQ(documented.testDeviceIds, defaults.testDeviceIds);
  EXPECT_EQ(documented.connectivityProbeUrl, defaults.connectivityProbeUrl);
  EXPECT_EQ(documented.privacyPolicyUrl, defaults.privacyPolicyUrl);
  EXPECT_EQ(documented.webRequestTimeoutSeconds, defaults.webRequestTimeoutSeconds);
  EXPECT_EQ(documented.adSimulation.loadLatencySeconds, defaults.adSimulation.loadLatencySeconds);
  EXPECT_EQ(documented.adSimulation.noFillMessage, defaults.adSimulation.noFillMessage);
  EXPECT_EQ(documented.adSimulation.showFailureMessage, defaults.adSimulation.showFailureMessage);
  EXPECT_EQ(documented.adSimulation.rewardType, defaults.adSimulation.rewardType);
  // Every key of the complete file has a row in the settings table.
  std::regex key("\"([A-Za-z]+)\":");
  // Walks over the example only, not the rest of the page. The pattern needs a colon right after
  // the closing quote, so text values are passed over. The iterators keep a pointer to the regex,
  // which is why it is a named variable that outlives them.
  for (std::sregex_iterator
           it(doc.begin() + static_cast<long>(start), doc.begin() + static_cast<long>(end), key),
       last;
       it != last; ++it) {
    const std::string name = (*it)[1];
    if (name == "ads" || name == "adSimulation" || name == "units") continue;  // sections
    // A row may name the setting with its section, ending in ".bannerUnitId` |", or alone as a
    // top-level one, as in "| `offline` |". The closing backtick keeps a name from matching a
    // longer one that merely begins with it.
    const bool documented = doc.find("." + name + "` |") != std::string::npos ||
                            doc.find("| `" + name + "` |") != std::string::npos;
    EXPECT_TRUE(documented) << name;
  }
}

}  // namespace
}  // namespace platform
