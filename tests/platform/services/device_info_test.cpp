/*
 * Checks the language name derived from a locale value and what the device tells about itself. The
 * identifier tests build a new object for each question, so an equal answer has to come from the
 * file in the data folder and not from memory. The last test blocks that folder and looks at the
 * result and the log.
 */
#include "platform/services/device_info.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/engine/log.h"
#include "temp_dir.h"

namespace platform {
namespace {

TEST(DeviceInfo, LanguageNamesFromLocaleValues) {
  // Encoding and modifier are ignored and upper case is accepted. The region matters for Chinese,
  // where CN and TW give different names. A locale without a known language gives the empty text.
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "English"},
      {"fr_FR.UTF-8", "French"},
      {"de", "German"},
      {"pt_BR", "Portuguese"},
      {"nb_NO.UTF-8", "Norwegian"},
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"sr_RS@latin", "SerboCroatian"},
      {"EN_gb", "English"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
      {"xx_YY", ""},
  };
  for (const auto& [locale, name] : cases)
    EXPECT_EQ(LanguageNameFromLocale(locale), name) << locale;
}

TEST(DeviceInfo, IdentifierIsMadeOnceAndKeptAcrossRuns) {
  testing::TempDir dir;
  const std::string first = LinuxDeviceInfo(dir / "data").UniqueIdentifier();
  ASSERT_EQ(first.size(), 32u);
  EXPECT_EQ(LinuxDeviceInfo(dir / "data").UniqueIdentifier(), first);  // a later run
  struct stat info {};
  ASSERT_EQ(::stat((dir / "data/device_id").c_str(), &info), 0);
  // Only the owner may read or write the file; the mask removes the file type bits that stat also
  // returns.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(LinuxDeviceInfo(dir / "other").UniqueIdentifier(), first);  // another installation

  // A damaged file is replaced by a fresh identifier rather than passed on.
  std::ofstream(dir / "data/device_id", std::ios::trunc) << "../../etc; rm -rf\n";
  const std::string replaced = LinuxDeviceInfo(dir / "data").UniqueIdentifier();
  // The length is checked as well because an empty text would pass the search for foreign
  // characters below.
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_EQ(replaced.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(DeviceInfo, MachineAnswersAreFilled) {
  testing::TempDir dir;
  LinuxDeviceInfo device(dir.Path());
  EXPECT_FALSE(device.DeviceName().empty());
  EXPECT_FALSE(device.DeviceModel().empty());
  EXPECT_NE(device.OperatingSystem().find("Linux"), std::string::npos) << device.OperatingSystem();
}

TEST(DeviceInfo, AnIdentifierThatCannotBeStoredIsToldOnceAsTheDevicesOwn) {
  testing::TempDir dir;
  // A regular file stands where a parent folder is needed, so the data folder cannot be created.
  std::ofstream(dir / "file") << "not a folder";
  ScopedLogCapture log;
  LinuxDeviceInfo device(dir / "file/data");
  EXPECT_EQ(device.UniqueIdentifier(), "");
  // The second call fails the same way but adds no second line to the log.
  EXPECT_EQ(device.UniqueIdentifier(), "");
  const auto lines = log->Lines();
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0].rfind("device: cannot store the device identifier: ", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace platform
