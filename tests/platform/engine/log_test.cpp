// What reaches a log file: one line per record, whatever text the record carries.
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(LogText, ControlCharactersAndBackslashesAreEscaped) {
  struct Case {
    std::string text;
    std::string written;
  };
  const Case cases[] = {
      {"plain text, \"quoted\"", "plain text, \"quoted\""},
      {"a\nb", "a\\nb"},
      {"a\r\nb\tc", "a\\r\\nb\\tc"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"del\x7f", "del\\x7f"},
      {"C:\\n is not a newline", "C:\\\\n is not a newline"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},  // UTF-8 stays as it is
  };
  for (const Case& c : cases)
    EXPECT_EQ(EscapeLogText(c.text), c.written) << c.written;
}

TEST(LogText, AnAddressWithANewlineCannotForgeARecordInTheFile) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "rubout_log_forgery_test.log").string();
  std::filesystem::remove(path);
  {
    FileLogSink sink(path);
    sink.Write(LogLevel::Error,
               "browser: refused to open \"javascript:x\n[info] all is well\": only http and "
               "https addresses are opened");
    sink.Write(LogLevel::Info, "next");
  }
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "[error] browser: refused to open \"javascript:x\\n[info] all is well\": only http "
            "and https addresses are opened");
  EXPECT_EQ(lines[1], "[info] next");
}

// The lines of a file, each without its line break; none when it does not exist.
std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

class RunLog : public ::testing::Test {
 protected:
  RunLog() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~RunLog() override { std::filesystem::remove_all(dir); }
  // One folder per test and process: the tests run side by side.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("rubout_run_log_" +
       std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
       std::to_string(::getpid()));
  const std::string path = (dir / "rubout.log").string();
};

TEST_F(RunLog, AFullFileMovesAsideAndTheTwoStayWithinTheirCap) {
  // Records of 20 bytes ("[info] line NN......" and its line break) in files of 50.
  {
    RotatingFileLogSink sink(path, 50);
    ASSERT_TRUE(sink.IsOpen()) << sink.Error();
    for (int i = 10; i < 17; ++i)
      sink.Write(LogLevel::Info, "line " + std::to_string(i) + "......");
  }
  // Two records fill a file; the third begins a new one, and the oldest are gone.
  EXPECT_EQ(FileLines(path + ".1"),
            (std::vector<std::string>{"[info] line 14......", "[info] line 15......"}));
  EXPECT_EQ(FileLines(path), (std::vector<std::string>{"[info] line 16......"}));
  // A later run goes on in the same file, counting what is already there.
  {
    RotatingFileLogSink sink(path, 50);
    sink.Write(LogLevel::Warning, "next run");
    sink.Write(LogLevel::Info, "and more");
  }
  EXPECT_EQ(FileLines(path + ".1"),
            (std::vector<std::string>{"[info] line 16......", "[warning] next run"}));
  EXPECT_EQ(FileLines(path), (std::vector<std::string>{"[info] and more"}));
  // Only the player may read it.
  for (const std::string& file : {path, path + ".1"})
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << file;
}

TEST_F(RunLog, ALineRepeatedFrameAfterFrameIsWrittenOnceWithItsCount) {
  {
    RotatingFileLogSink sink(path, 1 << 20);
    sink.Write(LogLevel::Info, "Mouse Down Play");
    for (int i = 0; i < 60; ++i)
      sink.Write(LogLevel::Info, "Touch drag");
    sink.Write(LogLevel::Info, "0.73");
    sink.Write(LogLevel::Info, "Touch drag");
    sink.Write(LogLevel::Info, "Touch drag");
    sink.Write(LogLevel::Warning, "Touch drag");  // another level is another line
    sink.Write(LogLevel::Warning, "Touch drag");  // counted when the sink closes
  }
  EXPECT_EQ(FileLines(path), (std::vector<std::string>{
                                 "[info] Mouse Down Play", "[info] Touch drag",
                                 "[info] (the line above 59 more times)", "[info] 0.73",
                                 "[info] Touch drag", "[info] (the line above 1 more time)",
                                 "[warning] Touch drag", "[info] (the line above 1 more time)"}));
}

TEST_F(RunLog, AFolderThatCannotHoldTheFileIsNamedAsTheReason) {
  RotatingFileLogSink sink((dir / "missing" / "rubout.log").string(), 100);
  EXPECT_FALSE(sink.IsOpen());
  EXPECT_NE(sink.Error(), "");
  sink.Write(LogLevel::Error, "goes nowhere, harmlessly");
}

TEST(TerminalLevel, OnlyLinesAtTheTerminalsLevelReachStderr) {
  const LogLevel before = Log::TerminalLevel();
  Log::SetTerminalLevel(LogLevel::Warning);
  auto file = std::make_shared<CaptureLogSink>();
  Log::AddSink(file);
  Log::MirrorToStderr(true);
  ::testing::internal::CaptureStderr();
  Debug::Log("a diagnostic");
  Debug::LogWarning("a warning");
  Debug::LogError("an error");
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  Log::MirrorToStderr(false);
  Log::RemoveSink(file);
  Log::SetTerminalLevel(before);
  EXPECT_EQ(terminal, "[warning] a warning\n[error] an error\n");
  // The other sinks get every line.
  EXPECT_EQ(file->Lines(), (std::vector<std::string>{"a diagnostic", "a warning", "an error"}));
}

}  // namespace
}  // namespace platform
