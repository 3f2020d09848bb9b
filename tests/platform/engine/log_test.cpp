// What reaches a log file: one line per record, whatever text the record carries.
#include "platform/engine/log.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
