/*
 * Logs events and user properties through the analytics service into two sinks, one in memory and
 * one writing JSON lines to a file, then reads the file back and compares it with what was logged.
 * A fake clock makes the time stamps exact. Further tests give the reader damaged lines and run
 * the dependency check, which answers on a worker thread.
 */
#include "platform/services/analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <future>
#include <limits>
#include <thread>

#include "platform/services/analytics_sinks.h"
#include "temp_dir.h"

namespace platform {
namespace {

using testing::TempDir;

// Values that a lossy sink would mangle: an integer-looking float, a large int64, text that
// looks like a number, blanks and quotes.
std::vector<AnalyticsParameter> MixedParameters() {
  // 3.0 must come back as a float, not as the integer 3, and "12" must stay text. 9007199254740993
  // is 2^53 + 1: passed through a double it would turn into 9007199254740992. The empty text must
  // be kept as a value, not dropped.
  return {{"source", std::string("ads-sim")},
          {"price", 3.0},
          {"current_stage", std::int64_t{9007199254740993}},  // not representable as a double
          {"stage_number", std::string("12")},
          {"point", -0.25},
          {"error_code", std::string("game_auto_timeout \"quoted\"\n")},
          {"user_id", std::string("")}};
}

// Members are built in the order written: the service needs the clock, and the file sink's path
// needs the folder. Both sinks are attached before each test, so every record goes to both.
class Analytics : public ::testing::Test {
 protected:
  FakeClock clock{*DateTime::FromFields(2024, 5, 6, 7, 8, 9)};
  AnalyticsService service{clock};
  std::shared_ptr<CaptureAnalyticsSink> capture = std::make_shared<CaptureAnalyticsSink>();
  TempDir dir;
  std::shared_ptr<JsonLinesAnalyticsSink> file =
      std::make_shared<JsonLinesAnalyticsSink>(AnalyticsLogPath(dir / "state/rubout"));
  void SetUp() override {
    service.AddSink(capture);
    service.AddSink(file);
  }
};

TEST_F(Analytics, KeepsParameterOrderAndValueTypesInMemoryAndInTheFile) {
  service.LogEvent("Iap_pack_purchased", MixedParameters());
  // Moves the stamp from 07:08:09 to 07:08:10, which shows that the time is read when each record
  // is logged.
  clock.Advance(TimeSpan::FromSeconds(1));
  service.SetUserProperty("coin", "120");
  service.LogEvent("ads_click");

  const auto records = capture->Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].name, "Iap_pack_purchased");
  EXPECT_EQ(records[0].time, "2024-05-06 07:08:09");
  EXPECT_EQ(records[0].parameters, MixedParameters());
  EXPECT_TRUE(std::holds_alternative<double>(records[0].parameters[1].value));
  EXPECT_EQ(records[1].kind, AnalyticsRecord::Kind::UserProperty);
  EXPECT_EQ(records[1].value, "120");
  EXPECT_EQ(records[1].time, "2024-05-06 07:08:10");
  EXPECT_TRUE(records[2].parameters.empty());

  // The file reads back to the same records: same order, same types, same values.
  const auto log = ReadAnalyticsLog(file->Path());
  EXPECT_TRUE(log.errors.empty());
  // The in-memory records are the reference, so a value that changed type or lost digits in the
  // file fails here.
  EXPECT_EQ(log.records, records);
}

TEST_F(Analytics, CollectionSwitchDropsRecordsWhileOff) {
  service.SetCollectionEnabled(false);
  EXPECT_FALSE(service.CollectionEnabled());
  service.LogEvent("setting", {{"sound", std::string("True")}});
  service.SetUserProperty("coin", "1");
  EXPECT_TRUE(capture->Records().empty());
  service.SetCollectionEnabled(true);
  // Only this event is counted afterwards: the two calls made while collection was off are
  // dropped, not held back for later.
  service.LogEvent("setting");
  EXPECT_EQ(capture->Records().size(), 1u);
}

// Four threads write 200 events each to the same file, 800 lines in total. Lines of different
// threads may alternate freely, but none may be split or lost.
TEST_F(Analytics, FileIsOwnerOnlyAndEveryLineStaysWholeUnderConcurrentLogging) {
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        service.LogEvent("ads_show", {{"thread", std::int64_t{t}}, {"i", std::int64_t{i}}});
    });
  for (auto& thread : threads)
    thread.join();

  struct stat info {};
  ASSERT_EQ(::stat(file->Path().c_str(), &info), 0);
  // The mask removes the file type bits; 0600 is read and write for the owner and nothing for
  // group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const auto log = ReadAnalyticsLog(file->Path());
  EXPECT_TRUE(log.errors.empty());
  ASSERT_EQ(log.records.size(), static_cast<std::size_t>(kThreads * kEach));
  // Each thread's events keep their order in the file.
  std::vector<std::int64_t> next(kThreads, 0);
  // The next number expected from each thread is kept in its own slot. Together with the total of
  // 800 this rules out gaps, repeats and swaps within a thread.
  for (const auto& record : log.records) {
    const auto t = std::get<std::int64_t>(record.parameters[0].value);
    EXPECT_EQ(std::get<std::int64_t>(record.parameters[1].value), next[t]++);
  }
}

// JSON has no number form for infinity or NaN, so the sink has to write them in a way the reader
// turns back into floats. NaN never equals itself, hence the isnan check.
TEST_F(Analytics, NonFiniteFloatsStayReadable) {
  const double inf = std::numeric_limits<double>::infinity();
  service.LogEvent("rate_the_game", {{"a", inf}, {"b", -inf}, {"c", std::nan("")}});
  const auto log = ReadAnalyticsLog(file->Path());
  ASSERT_EQ(log.records.size(), 1u);
  EXPECT_EQ(std::get<double>(log.records[0].parameters[0].value), inf);
  EXPECT_EQ(std::get<double>(log.records[0].parameters[1].value), -inf);
  EXPECT_TRUE(std::isnan(std::get<double>(log.records[0].parameters[2].value)));
}

TEST(AnalyticsLog, UnreadableLinesAreNamedAndSkipped) {
  TempDir dir;
  const std::string path = dir / "analytics.jsonl";
  AnalyticsRecord good{AnalyticsRecord::Kind::Event, "2024-01-01 00:00:00", "hint_use", {}, {}};
  {
    std::ofstream out(path);
    out << AnalyticsRecordToJsonLine(good) << "\n"
        << "{\"type\":\"event\",\"time\":\"x\",\"na\n"  // cut short by a crash
        << "[1,2]\n"
        << "{\"type\":\"event\",\"time\":\"x\",\"name\":\"n\",\"params\":[{\"name\":\"p\"}]}\n"
        << AnalyticsRecordToJsonLine(good) << "\n";
  }
  const auto log = ReadAnalyticsLog(path);
  EXPECT_EQ(log.records.size(), 2u);
  ASSERT_EQ(log.errors.size(), 3u);
  // Only the path and line number are compared, as the rest of the message describes the parse
  // failure.
  EXPECT_EQ(log.errors[0].rfind(path + ":2: ", 0), 0u) << log.errors[0];
  EXPECT_EQ(log.errors[1], path + ":3: not a JSON object");
  // The line is valid JSON, but one parameter without a value is enough to reject the whole
  // record.
  EXPECT_EQ(log.errors[2], path + ":4: parameter \"p\" has no string, float or int value");
  // A file that does not exist reads as an empty log.
  EXPECT_TRUE(ReadAnalyticsLog(dir / "missing.jsonl").records.empty());
}

TEST(AnalyticsDependencyCheck, CompletesOnAWorkerThreadWithTheResult) {
  struct Case {
    const char* name;
    bool writable;
    DependencyStatus expected;
  };
  for (const Case c : {Case{"writable", true, DependencyStatus::Available},
                       Case{"blocked", false, DependencyStatus::Unavailable}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // A regular file stands where a folder would be needed, so the log cannot be created below it,
    // whatever the user's permissions.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    FakeClock clock;
    AnalyticsService service(clock);
    // The sink is built and added for the blocked path as well; the problem shows up in the result
    // of the check.
    service.AddSink(std::make_shared<JsonLinesAnalyticsSink>(
        c.writable ? dir / "state/analytics.jsonl" : dir / "blocker/analytics.jsonl"));
    std::promise<std::pair<DependencyStatus, std::thread::id>> result;
    service.CheckDependenciesAsync([&](DependencyStatus status) {
      result.set_value({status, std::this_thread::get_id()});
    });
    auto future = result.get_future();
    // The callback refers to the promise on this stack frame, so the test must wait for it before
    // the loop moves on.
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto [status, thread] = future.get();
    EXPECT_EQ(status, c.expected);
    EXPECT_NE(thread, std::this_thread::get_id());
  }
}

}  // namespace
}  // namespace platform
