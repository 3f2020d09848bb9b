/*
 * Runs the prefs and telemetry commands inside the test process and checks their exit status,
 * standard output and standard error. Each test works in a temporary folder of its own and goes
 * through Command, which turns a list of words into argc and argv and captures both streams. The
 * telemetry tests first write a log through an analytics service on a fake clock, so the times in
 * the expected text are fixed. The statuses tell failures apart: 2 for a command line that is
 * refused, 1 for a well-formed one that fails on what it finds, such as an absent key or a corrupt
 * log line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "commands.h"
#include "platform/services/analytics.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/settings_store.h"
#include "platform/services/temp_dir.h"

namespace {

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// The words are taken by value because argv needs writable char pointers. Those pointers lead into
// the strings of args, so args must not change until the command has returned.
CommandRun Command(int (*command)(int, char**), std::vector<std::string> args) {
  std::vector<char*> argv;
  argv.reserve(args.size());
  for (auto& arg : args)
    argv.push_back(arg.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = command(static_cast<int>(argv.size()), argv.data());
  // Both captures have to end here, before the next run: googletest allows one capture of a stream
  // at a time.
  std::string out = ::testing::internal::GetCapturedStdout();
  std::string err = ::testing::internal::GetCapturedStderr();
  return {status, out, err};
}

TEST(PrefsCommand, SetsListsGetsAndDeletesWithTypes) {
  platform::testing::TempDir dir;
  // Puts the program name, the command and the data folder in front, so that a call below gives
  // just its own words. The calls share one folder, so what one stores the next one sees, and
  // their order matters.
  auto prefs = [&](std::vector<std::string> words) {
    std::vector<std::string> args = {"rubout", "prefs", "--data-dir", dir.Path()};
    args.insert(args.end(), words.begin(), words.end());
    return Command(RunPrefsCommand, args);
  };
  // The value starts with a dash and must still be read as a value, not as an option.
  EXPECT_EQ(prefs({"set", "Coin", "int", "-5"}).status, 0);
  EXPECT_EQ(prefs({"set", "limitTimeshowInter", "float", "0.1"}).status, 0);
  EXPECT_EQ(prefs({"set", "user_id", "string", "a b\tc"}).status, 0);
  // Tab, newline, backslash and carriage return could each break the listing's columns or lines or
  // make its escapes ambiguous. This key is set last but listed before "user_id", so the listing
  // does not follow the order of setting.
  EXPECT_EQ(prefs({"set", "note\tkey", "string", "two\nlines \\ back\r"}).status, 0);
  // One entry a line and three columns, whatever the keys and values hold.
  EXPECT_EQ(prefs({"list"}).out,
            "Coin\tint\t-5\nlimitTimeshowInter\tfloat\t0.100000001\n"
            "note\\tkey\tstring\ttwo\\nlines \\\\ back\\r\nuser_id\tstring\ta b\\tc\n");
  // The float nearest to 0.1 is about 0.10000000149011612. JSON shows it with the 17 digits that
  // identify a double, while the plain list stops at nine, enough to identify a float.
  EXPECT_EQ(prefs({"list", "--json"}).out,
            "{\"key\":\"Coin\",\"type\":\"int\",\"value\":-5}\n"
            "{\"key\":\"limitTimeshowInter\",\"type\":\"float\",\"value\":0.10000000149011612}\n"
            "{\"key\":\"note\\tkey\",\"type\":\"string\",\"value\":\"two\\nlines \\\\ back\\r\"}\n"
            "{\"key\":\"user_id\",\"type\":\"string\",\"value\":\"a b\\tc\"}\n");
  // get prints the value alone, as stored, for scripts; --typed adds the type.
  EXPECT_EQ(prefs({"get", "Coin"}).out, "-5\n");
  EXPECT_EQ(prefs({"get", "user_id"}).out, "a b\tc\n");
  EXPECT_EQ(prefs({"get", "--typed", "Coin"}).out, "int\t-5\n");
  // The option is accepted after the key as well as before it.
  EXPECT_EQ(prefs({"get", "limitTimeshowInter", "--typed"}).out, "float\t0.100000001\n");
  // The key is given with its real tab, not in the escaped form that list prints.
  EXPECT_EQ(prefs({"delete", "note\tkey"}).status, 0);
  // The game reads what the command wrote, with its type.
  EXPECT_EQ(platform::OpenSettingsStore(dir.Path())->GetFloat("limitTimeshowInter"), 0.1f);

  // Each row holds the words, the expected status and a piece of text that standard error must
  // contain. 2147483648 is one more than the largest 32-bit int. Asking for a missing key gives 1
  // rather than 2, because the command itself is well formed.
  const struct {
    std::vector<std::string> words;
    int status;
    const char* err;
  } refused[] = {
      {{"set", "Coin", "int", "2147483648"}, 2, "\"2147483648\" is not an int"},
      {{"set", "Coin", "float", "nan"}, 2, "\"nan\" is not a finite float"},
      {{"set", "Coin", "bool", "1"}, 2, "unknown type \"bool\""},
      {{"clear"}, 2, "confirm with: clear --yes"},
      {{"get", "missing"}, 1, "no key \"missing\""},
      {{"frobnicate"}, 2, "unknown command \"frobnicate\""},
  };
  for (const auto& r : refused) {
    const CommandRun run = prefs(r.words);
    EXPECT_EQ(run.status, r.status) << r.words[0];
    EXPECT_NE(run.err.find(r.err), std::string::npos) << run.err;
  }
  EXPECT_EQ(prefs({"get", "Coin"}).out, "-5\n");  // refused sets changed nothing

  EXPECT_EQ(prefs({"delete", "Coin"}).status, 0);
  EXPECT_EQ(prefs({"get", "Coin"}).status, 1);
  // Two entries, "limitTimeshowInter" and "user_id", are still stored here, so the empty list that
  // follows shows that clear removed them.
  EXPECT_EQ(prefs({"clear", "--yes"}).status, 0);
  EXPECT_EQ(prefs({"list"}).out, "");
}

TEST(PrefsCommand, FailsWhenTheStoreCannotBeOpened) {
  // A value that would go only to memory is gone when the command exits: not a success.
  platform::testing::TempDir dir;
  // A regular file stands where a parent folder is needed, so "blocker/rubout" cannot be created
  // beneath it.
  std::ofstream(dir / "blocker") << "a file where the data folder should be";
  for (std::vector<std::string> words :
       {std::vector<std::string>{"set", "Coin", "int", "3"}, {"list"}, {"get", "Coin"}}) {
    std::vector<std::string> args = {"rubout", "prefs", "--data-dir", dir / "blocker/rubout"};
    args.insert(args.end(), words.begin(), words.end());
    const CommandRun run = Command(RunPrefsCommand, args);
    EXPECT_EQ(run.status, 1) << words[0];
    // The message matters for get: an absent key gives status 1 too, and only this text shows that
    // the store was the cause.
    EXPECT_NE(run.err.find("rubout prefs: cannot"), std::string::npos) << run.err;
  }
}

TEST(TelemetryCommand, PrintsRecordsReadablyAndFiltersByName) {
  platform::testing::TempDir dir;
  {
    platform::FakeClock clock(*platform::DateTime::FromFields(2024, 2, 3, 4, 5, 6));
    platform::AnalyticsService service(clock);
    service.AddSink(
        std::make_shared<platform::JsonLinesAnalyticsSink>(platform::AnalyticsLogPath(dir.Path())));
    // One parameter for each way of printing: text is quoted and escaped, 3.0 keeps its decimal
    // point, and the integer 5 has none.
    service.LogEvent("ads_show", {{"source", std::string("ads-sim")},
                                  {"price", 3.0},
                                  {"current_stage", std::int64_t{5}},
                                  {"error_code", std::string("say \"hi\"\n")}});
    service.SetUserProperty("coin", "120");
    service.LogEvent("button_click", {{"button_name", std::string("button_next")}});
  }
  const CommandRun all =
      Command(RunTelemetryCommand, {"rubout", "telemetry", "--state-dir", dir.Path()});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.out,
            "2024-02-03 04:05:06  ads_show source=\"ads-sim\" price=3.0 current_stage=5 "
            "error_code=\"say \\\"hi\\\"\\n\"\n"
            "2024-02-03 04:05:06  user property coin = \"120\"\n"
            "2024-02-03 04:05:06  button_click button_name=\"button_next\"\n");
  const CommandRun one = Command(RunTelemetryCommand, {"rubout", "telemetry", "--state-dir",
                                                       dir.Path(), "--name", "button_click"});
  EXPECT_EQ(one.out, "2024-02-03 04:05:06  button_click button_name=\"button_next\"\n");
  EXPECT_EQ(Command(RunTelemetryCommand, {"rubout", "telemetry", "--bogus"}).status, 2);

  // --json: the records in the log's own form, one a line, and --name=VALUE as well.
  const CommandRun json =
      Command(RunTelemetryCommand,
              {"rubout", "telemetry", "--json", "--state-dir=" + dir.Path(), "--name=coin"});
  EXPECT_EQ(json.status, 0);
  // The name filter matches user properties as well as events: "coin" is a property here.
  EXPECT_EQ(json.out,
            "{\"type\":\"user_property\",\"time\":\"2024-02-03 04:05:06\",\"name\":\"coin\","
            "\"value\":\"120\"}\n");
}

TEST(TelemetryCommand, LevelsSumsUpEachLevelsPlay) {
  platform::testing::TempDir dir;
  {
    // The service reads this clock at each event, so advancing it moves the time stamps from which
    // the report works out its seconds.
    platform::FakeClock clock(*platform::DateTime::FromFields(2024, 2, 3, 4, 0, 0));
    platform::AnalyticsService service(clock);
    service.AddSink(
        std::make_shared<platform::JsonLinesAnalyticsSink>(platform::AnalyticsLogPath(dir.Path())));
    const auto start = [&](const char* stage) {
      service.LogEvent("game_stage_start",
                       {{"stage_number", std::string(stage)}, {"try_number", std::string("0")}});
    };
    const auto solve = [&](const char* stage, const char* tries, const char* hint) {
      service.LogEvent("game_stage_end", {{"stage_number", std::string(stage)},
                                          {"try_number", std::string(tries)},
                                          {"eraser_type", std::string("classic")},
                                          {"was_use_hint", std::string(hint)}});
    };
    // Level 1 starts at 0 s and is solved at 15 s. Level 2 starts at 15 s and is solved at 110 s,
    // which gives 95.
    start("1");
    clock.Advance(platform::TimeSpan::FromSeconds(15));
    solve("1", "2", "False");
    start("2");
    clock.Advance(platform::TimeSpan::FromSeconds(95));
    solve("2", "5", "True");
    // A level started but never solved still gets a row. With no solves there is no average or
    // median, so the text shows "-" and the JSON null.
    start("3");
  }
  const CommandRun text =
      Command(RunTelemetryCommand, {"rubout", "telemetry", "levels", "--state-dir", dir.Path()});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            "level  starts  solves  tries/solve  hinted  median s to solve\n"
            "    1       1       1          2.0       0                 15\n"
            "    2       1       1          5.0       1                 95\n"
            "    3       1       0            -       0                  -\n");
  // The word "levels" may also follow the options.
  const CommandRun json = Command(
      RunTelemetryCommand, {"rubout", "telemetry", "--state-dir", dir.Path(), "levels", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out,
            "{\"level\":1,\"starts\":1,\"solves\":1,\"tries_per_solve\":2.00,"
            "\"hinted_solves\":0,\"median_seconds_to_solve\":15.0}\n"
            "{\"level\":2,\"starts\":1,\"solves\":1,\"tries_per_solve\":5.00,"
            "\"hinted_solves\":1,\"median_seconds_to_solve\":95.0}\n"
            "{\"level\":3,\"starts\":1,\"solves\":0,\"tries_per_solve\":null,"
            "\"hinted_solves\":0,\"median_seconds_to_solve\":null}\n");
  // The levels report refuses a name filter as a usage error.
  EXPECT_EQ(Command(RunTelemetryCommand,
                    {"rubout", "telemetry", "levels", "--name", "x", "--state-dir", dir.Path()})
                .status,
            2);
}

TEST(TelemetryCommand, ACorruptLineIsReportedAfterTheRestWithAFailingStatus) {
  platform::testing::TempDir dir;
  {
    platform::FakeClock clock(*platform::DateTime::FromFields(2024, 2, 3, 4, 5, 6));
    platform::AnalyticsService service(clock);
    service.AddSink(
        std::make_shared<platform::JsonLinesAnalyticsSink>(platform::AnalyticsLogPath(dir.Path())));
    service.LogEvent("first", {});
  }
  {
    platform::AnalyticsRecord last;
    last.time = "t";
    last.name = "last";
    std::ofstream log(platform::AnalyticsLogPath(dir.Path()), std::ios::app);
    // The log now has a good record, a line cut off inside its JSON, and another good record. The
    // time "t" is no real date, yet it is printed as it stands.
    log << "{\"type\":\"event\",\"time\n" << platform::AnalyticsRecordToJsonLine(last) << "\n";
  }
  // No record is named "x", so the first form shows that a filter does not hide the corrupt line.
  for (const char* form : {"--name=x", "--json"}) {
    SCOPED_TRACE(form);
    const CommandRun run =
        Command(RunTelemetryCommand, {"rubout", "telemetry", "--state-dir", dir.Path(), form});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("analytics.jsonl:2"), std::string::npos) << run.err;
  }
  const CommandRun run =
      Command(RunTelemetryCommand, {"rubout", "telemetry", "--state-dir", dir.Path()});
  EXPECT_EQ(run.out, "2024-02-03 04:05:06  first\nt  last\n");  // both sides of the bad line
}

}  // namespace
