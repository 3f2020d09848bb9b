#include "platform/services/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/engine/log.h"
#include "temp_dir.h"

namespace platform {
namespace {

TEST(Browser, OnlyHttpAndHttpsAddressesAreWebAddresses) {
  const std::pair<const char*, bool> cases[] = {
      {"https://www.example.com/rubout/privacy", true},
      {"http://127.0.0.1:8080/a?b=c#d", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"https://x.org/$(reboot)';`id`", true},  // odd but harmless: no shell ever sees it
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
      {"--help", false},
      {"example.com", false},
      {"", false},
  };
  for (const auto& [text, valid] : cases)
    EXPECT_EQ(IsWebAddress(text), valid) << text;
}

TEST(Browser, TheOpenerGetsTheAddressAsOneVerbatimArgument) {
  testing::TempDir dir;
  // A stand-in opener that records its arguments, one per line.
  const std::string opener = dir / "opener";
  const std::string record = dir / "args";
  // The script writes to a .tmp name and renames it at the end, so the record shows up only once
  // it is complete and the wait below cannot read half of it.
  std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << record
                        << ".tmp\nmv " << record << ".tmp " << record << "\n";
  ::chmod(opener.c_str(), 0700);
  SystemBrowser browser(opener);
  const std::string address = "https://x.org/;touch%20" + dir / "pwned" + "&$(id)";
  ASSERT_TRUE(browser.OpenUrl(address));
  // The record may appear after OpenUrl has returned, so look for it up to 500 times, 10 ms apart:
  // about 5 seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(record);
  std::string line, all;
  int lines = 0;
  while (std::getline(in, line)) {
    all = line;
    ++lines;
  }
  // The script prints one line per argument, so an address split in two would give 2 here.
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(all, address);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(Browser, RefusalsAndMissingOpenersAreLogged) {
  ScopedLogCapture log;
  SystemBrowser browser("/nonexistent/opener");
  EXPECT_FALSE(browser.OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(log->Contains(
      "browser: refused to open \"file:///etc/passwd\": only http and https addresses are opened"));
  EXPECT_FALSE(browser.OpenUrl("https://example.com"));
  // The refusal was logged before this, so the failed start is the last line.
  EXPECT_NE(log->Lines().back().find("browser: cannot start /nonexistent/opener"),
            std::string::npos);

  RecordingBrowser recording;
  EXPECT_TRUE(recording.OpenUrl("https://example.com/privacy"));
  EXPECT_FALSE(recording.OpenUrl("mailto:someone@example.com"));
  EXPECT_EQ(recording.Opened(), std::vector<std::string>{"https://example.com/privacy"});
}

}  // namespace
}  // namespace platform
