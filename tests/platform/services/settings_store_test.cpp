#include "platform/services/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/engine/log.h"
#include "platform/services/data_paths.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/sqlite_settings_store.h"
#include "temp_dir.h"

namespace platform {
namespace {

using testing::TempDir;

// The behaviour both back ends share, run against each.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<SettingsStore>(const std::string& dir)> open;
  friend void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }
};

class SettingsContract : public ::testing::TestWithParam<Backend> {
 protected:
  TempDir dir;
  std::unique_ptr<SettingsStore> store = GetParam().open(dir.Path());
};

TEST_P(SettingsContract, ReadsDefaultsWhenAbsentAndValuesOnceSet) {
  EXPECT_EQ(store->GetInt("Coin", 7), 7);
  EXPECT_EQ(store->GetFloat("limitTimeshowInter", 19.0f), 19.0f);
  EXPECT_EQ(store->GetString("CurrentEraserID", "0000"), "0000");
  EXPECT_FALSE(store->HasKey("Coin"));

  ASSERT_TRUE(store->SetInt("Coin", -250));
  ASSERT_TRUE(store->SetFloat("limitTimeshowInter", 0.1f));
  ASSERT_TRUE(store->SetString("NextSpinnerClock", "2024-01-02 03:04:05"));
  ASSERT_TRUE(store->SetString("empty", ""));
  EXPECT_EQ(store->GetInt("Coin", 7), -250);
  EXPECT_EQ(store->GetFloat("limitTimeshowInter", 19.0f), 0.1f);  // exactly, not a near value
  EXPECT_EQ(store->GetString("NextSpinnerClock"), "2024-01-02 03:04:05");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "default"), "");
}

TEST_P(SettingsContract, KeepsTypesApart) {
  store->SetInt("PlayerLevel", 4);
  EXPECT_EQ(store->GetString("PlayerLevel", "none"), "none");
  EXPECT_EQ(store->GetFloat("PlayerLevel", -1.0f), -1.0f);
  EXPECT_EQ(store->TypeOf("PlayerLevel"), SettingType::Int);
  store->SetString("PlayerLevel", "4");  // a set with another type replaces the value
  EXPECT_EQ(store->GetInt("PlayerLevel", -1), -1);
  EXPECT_EQ(store->GetString("PlayerLevel"), "4");
  EXPECT_EQ(store->TypeOf("PlayerLevel"), SettingType::String);
}

TEST_P(SettingsContract, DeletesOneOrAllAndListsInKeyOrder) {
  store->SetInt("b", 2);
  store->SetString("a", "x y");
  store->SetFloat("c", 1.5f);
  auto entries = store->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[0].type, SettingType::String);
  EXPECT_EQ(entries[0].value, "x y");
  EXPECT_EQ(entries[1].value, "2");
  EXPECT_EQ(entries[2].value, "1.5");

  EXPECT_TRUE(store->DeleteKey("b"));
  EXPECT_TRUE(store->DeleteKey("never-set"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_TRUE(store->HasKey("a"));
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_EQ(store->GetInt("b", 9), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, SettingsContract,
    ::testing::Values(Backend{"Memory",
                              [](const std::string&) -> std::unique_ptr<SettingsStore> {
                                return std::make_unique<MemorySettingsStore>();
                              }},
                      Backend{"Sqlite",
                              [](const std::string& dir) { return OpenSettingsStore(dir); }}),
    [](const auto& info) { return std::string(info.param.name); });

class SqliteSettings : public ::testing::Test {
 protected:
  TempDir dir;
  std::string dataDir = dir / "share/rubout";
  std::string file = dataDir + "/settings.db";
};

TEST_F(SqliteSettings, CreatesFolderAndFileOwnerOnly) {
  auto store = OpenSettingsStore(dataDir);
  ASSERT_TRUE(store->SetInt("Coin", 1));
  struct stat info {};
  ASSERT_EQ(::stat(dataDir.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  for (const char* side : {"-wal", "-shm"})
    if (::stat((file + side).c_str(), &info) == 0) {
      EXPECT_EQ(info.st_mode & 0077, 0u) << side;
    }
}

TEST_F(SqliteSettings, ValuesSetBeforeASigkillAreThereAfterRestart) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = OpenSettingsStore(dataDir);
    for (int i = 0; i < 50; ++i)
      store->SetInt("EraserState_" + std::to_string(i), i);
    store->SetString("NextSpinnerClock", "2024-06-01 10:00:00");
    store->SetFloat("limitTimeshowInter", 2.5f);
    store->SetInt("Coin", 1234);
    // Killed at once: no destructor, no close, no checkpoint.
    ::kill(::getpid(), SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  ScopedLogCapture log;
  auto store = OpenSettingsStore(dataDir);
  EXPECT_EQ(store->GetInt("Coin"), 1234);
  EXPECT_EQ(store->GetString("NextSpinnerClock"), "2024-06-01 10:00:00");
  EXPECT_EQ(store->GetFloat("limitTimeshowInter"), 2.5f);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(store->GetInt("EraserState_" + std::to_string(i), -1), i);
  EXPECT_TRUE(log->Entries().empty());  // reopened cleanly, nothing set aside
}

TEST_F(SqliteSettings, UnusableFileIsSetAsideAndDefaultsLoad) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> spoil;
  };
  const Case cases[] = {
      {"garbage", [](const std::string& path) { std::ofstream(path) << "not a database at all"; }},
      {"truncated header",
       [](const std::string& path) {
         std::filesystem::resize_file(path, 50);  // shorter than the 100-byte header
       }},
      {"foreign schema",
       [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "PRAGMA user_version=0; DROP TABLE settings; CREATE TABLE t(x)", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"newer format",
       [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dataDir);
    {
      auto store = OpenSettingsStore(dataDir);
      store->SetInt("Coin", 50);
    }
    c.spoil(file);
    const auto spoiledSize = std::filesystem::file_size(file);

    ScopedLogCapture log;
    auto store = OpenSettingsStore(dataDir);
    EXPECT_EQ(store->GetInt("Coin", 0), 0);  // defaults
    EXPECT_TRUE(store->SetInt("Coin", 5));   // and a working store
    EXPECT_EQ(store->GetInt("Coin", 0), 5);
    ASSERT_EQ(log->Entries().size(), 1u);
    const std::string line = log->Entries()[0].text;
    EXPECT_EQ(log->Entries()[0].level, LogLevel::Error);
    EXPECT_NE(line.find(file + " is unusable"), std::string::npos) << line;
    EXPECT_NE(line.find("moved it to " + file + ".corrupt-1"), std::string::npos) << line;
    // The bad file is kept, byte for byte, for support to look at.
    ASSERT_TRUE(std::filesystem::exists(file + ".corrupt-1"));
    EXPECT_EQ(std::filesystem::file_size(file + ".corrupt-1"), spoiledSize);
  }
}

TEST_F(SqliteSettings, StoredValuesOutOfRangeReadAsTheDefaultWithAnError) {
  {
    auto store = OpenSettingsStore(dataDir);
    store->SetInt("big", 1);
    store->SetInt("word", 1);
    store->SetFloat("huge", 1.0f);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db,
               "UPDATE settings SET value = 4294967296 WHERE key = 'big';"
               "UPDATE settings SET value = 'seven' WHERE key = 'word';"
               "UPDATE settings SET value = 1e300 WHERE key = 'huge';",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);

  ScopedLogCapture log;
  auto store = OpenSettingsStore(dataDir);
  EXPECT_EQ(store->GetInt("big", -1), -1);
  EXPECT_EQ(store->GetInt("word", -2), -2);
  EXPECT_EQ(store->GetFloat("huge", -3.0f), -3.0f);
  EXPECT_TRUE(log->Contains(
      "settings: key \"big\" holds \"4294967296\", not an int; using the default -1"));
  EXPECT_TRUE(
      log->Contains("settings: key \"word\" holds \"seven\", not an int; using the default -2"));
  EXPECT_EQ(log->Entries().size(), 3u);
  EXPECT_TRUE(store->HasKey("big"));  // nothing is thrown away
}

TEST_F(SqliteSettings, AFolderThatCannotBeWrittenFallsBackToMemory) {
  std::ofstream(dir / "blocker") << "a file where the folder should be";
  ScopedLogCapture log;
  auto store = OpenSettingsStore(dir / "blocker/rubout");
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->SetInt("Coin", 3));
  EXPECT_EQ(store->GetInt("Coin"), 3);
  ASSERT_FALSE(log->Entries().empty());
  EXPECT_NE(log->Entries()[0].text.find("kept in memory"), std::string::npos);
}

TEST(DataPaths, OptionThenOwnVariableThenXdgThenHome) {
  struct Env {
    const char* name;
    std::string saved;
    bool had;
    explicit Env(const char* n) : name(n), had(std::getenv(n) != nullptr) {
      if (had) saved = std::getenv(n);
    }
    ~Env() { had ? setenv(name, saved.c_str(), 1) : unsetenv(name); }
  };
  Env home("HOME"), xdg("XDG_DATA_HOME"), own("RUBOUT_DATA_DIR");
  setenv("HOME", "/home/p", 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("RUBOUT_DATA_DIR");
  EXPECT_EQ(DataPaths::DataDir(), "/home/p/.local/share/rubout");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(DataPaths::DataDir(), "/home/p/.local/share/rubout");
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(DataPaths::DataDir(), "/xdg/rubout");
  setenv("RUBOUT_DATA_DIR", "/portable", 1);
  EXPECT_EQ(DataPaths::DataDir(), "/portable");
  EXPECT_EQ(DataPaths::DataDir(std::string("/option")), "/option");
}

}  // namespace
}  // namespace platform
