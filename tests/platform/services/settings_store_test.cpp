/*
 * Runs one set of contract cases against the in-memory and the SQLite store, then checks what only
 * a file on disk can show: permissions, commits in the write-ahead log, files set aside, locks
 * held by others and survival of SIGKILL. Many SQLite cases follow one path: fill a store and
 * close it, change the file through raw sqlite3 calls, then reopen it and compare values, log
 * entries and the files left behind. The random-kill cases fork a child that reports its
 * successful writes through a pipe, and the parent holds the reopened store to those reports.
 */
#include "platform/services/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <thread>
#include <vector>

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
  // Takes a directory so that both back ends fit one signature; the memory one ignores it.
  std::function<std::unique_ptr<SettingsStore>(const std::string& dir)> open;
  // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
  // bytes of the struct.
  friend void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }
};

class SettingsContract : public ::testing::TestWithParam<Backend> {
 protected:
  // Must stay above store: members are built in this order and destroyed in reverse, so the path
  // is ready when the store opens and the store is gone before the directory object is.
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
  // An empty string counts as a stored value, so the key exists and the caller's default is not
  // used.
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "default"), "");
}

TEST_P(SettingsContract, KeepsTypesApart) {
  EXPECT_TRUE(store->SetInt("PlayerLevel", 4));
  // A read of the wrong type returns the caller's default; the int 4 is not converted to "4" or
  // 4.0, and the failed reads leave the stored type as it was.
  EXPECT_EQ(store->GetString("PlayerLevel", "none"), "none");
  EXPECT_EQ(store->GetFloat("PlayerLevel", -1.0f), -1.0f);
  EXPECT_EQ(store->TypeOf("PlayerLevel"), SettingType::Int);
  EXPECT_TRUE(store->SetString("PlayerLevel", "4"));  // a set with another type replaces the value
  EXPECT_EQ(store->GetInt("PlayerLevel", -1), -1);
  EXPECT_EQ(store->GetString("PlayerLevel"), "4");
  EXPECT_EQ(store->TypeOf("PlayerLevel"), SettingType::String);
}

TEST_P(SettingsContract, DeletesOneOrAllAndListsInKeyOrder) {
  EXPECT_TRUE(store->SetInt("b", 2));
  EXPECT_TRUE(store->SetString("a", "x y"));
  EXPECT_TRUE(store->SetFloat("c", 1.5f));
  // The keys went in as b, a, c and come back as a, b, c, each with its value as text: the int 2
  // as "2" and the float 1.5f as "1.5".
  auto entries = store->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[0].type, SettingType::String);
  EXPECT_EQ(entries[0].value, "x y");
  EXPECT_EQ(entries[1].value, "2");
  EXPECT_EQ(entries[2].value, "1.5");

  EXPECT_TRUE(store->DeleteKey("b"));
  // Deleting an absent key is a success, so callers need not look for it first.
  EXPECT_TRUE(store->DeleteKey("never-set"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_TRUE(store->HasKey("a"));
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_EQ(store->GetInt("b", 9), 9);
}

TEST_P(SettingsContract, AppliesSeveralChangesTogether) {
  EXPECT_TRUE(store->SetInt("Coin", 300));
  EXPECT_TRUE(store->SetInt("gone", 1));
  EXPECT_TRUE(store->SetString("PlayerLevel", "4"));
  SettingsChanges changes;
  // The calls only collect changes; the store still holds Coin 300 until Apply gets the whole
  // batch.
  changes.SetInt("Coin", 100)
      .SetInt("EraserState_0003", 1)
      .SetString("CurrentEraserID", "0003")
      .SetFloat("limitTimeshowInter", 2.5f)
      .DeleteKey("gone")
      .DeleteKey("never-set")
      .SetInt("PlayerLevel", 5)  // another type replaces the value, as a single set does
      .SetInt("Coin", 90);       // the later change of a key wins
  ASSERT_TRUE(store->Apply(changes));
  EXPECT_EQ(store->GetInt("Coin"), 90);
  EXPECT_EQ(store->GetInt("EraserState_0003"), 1);
  EXPECT_EQ(store->GetString("CurrentEraserID"), "0003");
  EXPECT_EQ(store->GetFloat("limitTimeshowInter"), 2.5f);
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_FALSE(store->HasKey("never-set"));
  EXPECT_EQ(store->TypeOf("PlayerLevel"), SettingType::Int);
  EXPECT_EQ(store->GetInt("PlayerLevel"), 5);
  EXPECT_TRUE(store->Apply(SettingsChanges{}));  // nothing to do is no failure
}

// Each TEST_P above runs once per entry. The last lambda turns the name into the test's suffix,
// where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Backends, SettingsContract,
    ::testing::Values(Backend{"Memory",
                              [](const std::string&) -> std::unique_ptr<SettingsStore> {
                                return std::make_unique<MemorySettingsStore>();
                              }},
                      Backend{"Sqlite",
                              [](const std::string& dir) { return OpenSettingsStore(dir); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaves the opening to each test, because many of them must prepare, damage or lock the file
// before a store sees it.
class SqliteSettings : public ::testing::Test {
 protected:
  TempDir dir;
  std::string dataDir = dir / "share/rubout";
  // Has to match the file name OpenSettingsStore uses inside dataDir, since the tests open, stat
  // and spoil this path directly.
  std::string file = dataDir + "/settings.db";
};

TEST_F(SqliteSettings, CreatesFolderAndFileOwnerOnly) {
  auto store = OpenSettingsStore(dataDir);
  ASSERT_TRUE(store->SetInt("Coin", 1));
  struct stat info {};
  ASSERT_EQ(::stat(dataDir.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries, leaving only the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // SQLite keeps recent writes in these side files, so they need the same privacy as the database.
  // They may be absent, which is fine; if present, group and others must have no rights.
  for (const char* side : {"-wal", "-shm"})
    if (::stat((file + side).c_str(), &info) == 0) {
      EXPECT_EQ(info.st_mode & 0077, 0u) << side;
    }
}

TEST_F(SqliteSettings, ValuesSetBeforeASigkillAreThereAfterRestart) {
  // The parent forks before it opens a store of its own, because an SQLite connection must not be
  // carried across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = OpenSettingsStore(dataDir);
    for (int i = 0; i < 50; ++i)
      EXPECT_TRUE(store->SetInt("EraserState_" + std::to_string(i), i));
    EXPECT_TRUE(store->SetString("NextSpinnerClock", "2024-06-01 10:00:00"));
    EXPECT_TRUE(store->SetFloat("limitTimeshowInter", 2.5f));
    EXPECT_TRUE(store->SetInt("Coin", 1234));
    // Killed at once: no destructor, no close, no checkpoint.
    ::kill(::getpid(), SIGKILL);
    // Reached only if the signal did not end the process; the parent would then see a normal exit
    // and fail at WIFSIGNALED.
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  // Capturing starts before the reopen so that messages logged while opening are counted too.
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
    // Gets the path of a valid, closed store and makes it unusable in one particular way.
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
         // Leaves a sound SQLite file that lacks the settings table, so it can only be refused for
         // its schema and not for damage.
         sqlite3_exec(db, "PRAGMA user_version=0; DROP TABLE settings; CREATE TABLE t(x)", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"damaged pages",
       [](const std::string& path) {
         // Enough keys for a tree of several pages, then one page's cells overwritten: the
         // integrity check reports it on several lines.
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         // Leaving write-ahead mode puts the pages into the main file itself, where the overwrite
         // below can reach them. One transaction around the 400 inserts also spares a commit for
         // each.
         sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN", nullptr, nullptr, nullptr);
         for (int i = 0; i < 400; ++i)
           sqlite3_exec(db,
                        ("INSERT INTO settings VALUES('key" + std::to_string(i) + "', 'string', '" +
                         std::string(40, 'v') + "')")
                            .c_str(),
                        nullptr, nullptr, nullptr);
         sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
         sqlite3_close(db);
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         // With 4096-byte pages this is offset 8392, which lies 200 bytes into the third page. The
         // 600 bytes of junk end at 8992, before the fourth page starts at 12288, so the file
         // header and the other pages stay intact.
         file.seekp(4096 * 2 + 200);
         const std::string junk(600, '\x5a');
         file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting without a folder makes the set-aside name end in .corrupt-1 in every case, with no
    // leftovers to raise the number.
    std::filesystem::remove_all(dataDir);
    {
      // The inner scope closes this store before the file is spoiled, so no open connection can
      // write over the damage.
      auto store = OpenSettingsStore(dataDir);
      EXPECT_TRUE(store->SetInt("Coin", 50));
    }
    c.spoil(file);
    // Measured before the reopen, because afterwards a new store stands at this path.
    const auto spoiledSize = std::filesystem::file_size(file);

    ScopedLogCapture log;
    auto store = OpenSettingsStore(dataDir);
    EXPECT_EQ(store->GetInt("Coin", 0), 0);  // defaults
    EXPECT_TRUE(store->SetInt("Coin", 5));   // and a working store
    EXPECT_EQ(store->GetInt("Coin", 0), 5);
    // One entry is expected for the whole recovery, also for the damaged pages, where the
    // integrity check has several lines to report.
    ASSERT_EQ(log->Entries().size(), 1u);
    const std::string line = log->Entries()[0].text;
    EXPECT_EQ(log->Entries()[0].level, LogLevel::Error);
    EXPECT_NE(line.find(file + " is unusable"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;  // one line, in the log as anywhere
    EXPECT_NE(line.find("moved it to " + file + ".corrupt-1"), std::string::npos) << line;
    // The bad file is kept, byte for byte, for support to look at.
    ASSERT_TRUE(std::filesystem::exists(file + ".corrupt-1"));
    EXPECT_EQ(std::filesystem::file_size(file + ".corrupt-1"), spoiledSize);
  }
}

// Commits in the write-ahead log: frames whose header holds the database size after the commit.
int CommitsInLog(const std::string& walPath) {
  std::ifstream in(walPath, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  // Numbers in the log's headers are big-endian, so the bytes 00 00 10 00 read as 4096 whatever
  // the host's byte order.
  auto word = [&](std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
  };
  // A log that is absent or shorter than its 32-byte header holds no commits; returning here also
  // keeps the read at offset 8 inside the buffer.
  if (bytes.size() < 32) return 0;
  const std::size_t pageSize = word(8);
  int commits = 0;
  // A frame is a 24-byte header plus one page. With 4096-byte pages the frames start at 32, 4152,
  // 8272 and so on, and the condition leaves out a partly written last one. A commit that writes
  // three pages adds three frames, but only its last has a nonzero size field, so it counts once.
  for (std::size_t frame = 32; frame + 24 + pageSize <= bytes.size(); frame += 24 + pageSize)
    commits += word(frame + 4) != 0;
  return commits;
}

TEST_F(SqliteSettings, ANewStoreIsSetUpInOneCommit) {
  // A kill between two set-up commits would leave a file the next start takes for a foreign one.
  std::string error;
  // The test calls SqliteSettingsStore::Open directly, not through OpenSettingsStore, so it makes
  // the folder itself.
  std::filesystem::create_directories(dataDir);
  auto store = SqliteSettingsStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;
  // Counted while the store is open: SQLite normally copies the log back and deletes it when the
  // last connection closes.
  EXPECT_EQ(CommitsInLog(file + "-wal"), 1);
}

TEST_F(SqliteSettings, SeveralChangesAreOneCommit) {
  auto store = OpenSettingsStore(dataDir);
  ASSERT_TRUE(store->SetInt("Coin", 300));
  // The set-up and the first set are in the log already, so only the growth from here on says
  // something about Apply.
  const int before = CommitsInLog(file + "-wal");
  SettingsChanges purchase;
  purchase.SetInt("Coin", 100).SetInt("EraserState_0003", 1).SetString("CurrentEraserID", "0003");
  ASSERT_TRUE(store->Apply(purchase));
  EXPECT_EQ(CommitsInLog(file + "-wal"), before + 1);
}

TEST_F(SqliteSettings, AChangeThatFailsTakesTheOthersBack) {
  {
    auto store = OpenSettingsStore(dataDir);
    EXPECT_TRUE(store->SetInt("Coin", 300));
  }
  // Another program makes the store refuse one key.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The trigger is part of the schema, so it also acts on the connection the store opens later.
  // RAISE(ABORT) undoes only the statement that fired it and leaves the transaction open; changes
  // made earlier in the batch go away only if the store rolls back.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON settings"
                         " WHEN NEW.key = 'EraserState_0003' BEGIN SELECT RAISE(ABORT, 'refused');"
                         " END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto store = OpenSettingsStore(dataDir);
  ScopedLogCapture log;
  SettingsChanges purchase;
  purchase.SetInt("Coin", 100).SetInt("EraserState_0003", 1).SetString("CurrentEraserID", "0003");
  EXPECT_FALSE(store->Apply(purchase));
  EXPECT_EQ(store->GetInt("Coin"), 300);
  EXPECT_FALSE(store->HasKey("CurrentEraserID"));
  ASSERT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(log->Entries()[0].level, LogLevel::Error);
  // The message names all keys of the batch in the order they were added, not just the refused
  // one, since none of them was stored.
  EXPECT_NE(log->Entries()[0].text.find(
                "cannot store keys \"Coin\", \"EraserState_0003\", \"CurrentEraserID\""),
            std::string::npos)
      << log->Entries()[0].text;
  EXPECT_NE(log->Entries()[0].text.find("none of them was changed"), std::string::npos);
  // The store is still usable: the next transaction is not caught in the failed one.
  EXPECT_TRUE(store->Apply(SettingsChanges{}.SetInt("Coin", 250)));
  EXPECT_EQ(store->GetInt("Coin"), 250);
}

TEST_F(SqliteSettings, AForeignDatabaseIsSetAsideUnchanged) {
  std::filesystem::create_directories(dataDir);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine')", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  // Differs on purpose from the 0600 of a new store, so the check below can tell whether the
  // file's permissions were touched.
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  auto readAll = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const std::string before = readAll(file);

  ScopedLogCapture log;
  auto store = OpenSettingsStore(dataDir);
  EXPECT_TRUE(store->SetInt("Coin", 1));
  EXPECT_EQ(readAll(file + ".corrupt-1"), before);  // still in its own journal mode, same bytes
  struct stat info {};
  ASSERT_EQ(::stat((file + ".corrupt-1").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  // A log beside the moved file would be a sign that it had been opened in write-ahead mode.
  EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-1-wal"));
}

TEST_F(SqliteSettings, AStoreLockedByAnotherProgramIsLeftAsItIs) {
  { EXPECT_TRUE(OpenSettingsStore(dataDir)->SetInt("Coin", 77)); }
  // Another program holds the store's lock the whole time.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // In write-ahead mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode
  // shuts them out as well. The update sets each value to itself, so it writes without changing
  // any setting.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                         " UPDATE settings SET value = value",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    ScopedLogCapture log;
    std::string error;
    // The lock is held throughout the call, so Open has to give up after the timeout; 200 ms keeps
    // the test short.
    EXPECT_EQ(SqliteSettingsStore::Open(file, &error, /*busyTimeoutMs=*/200), nullptr);
    EXPECT_NE(error.find("in use by another program"), std::string::npos) << error;
    // A busy file is not a damaged one: moving it would take it away from the program that is
    // using it.
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-1"));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(OpenSettingsStore(dataDir)->GetInt("Coin"), 77);
}

TEST_F(SqliteSettings, AnOpenWaitsForALockThatIsReleased) {
  { EXPECT_TRUE(OpenSettingsStore(dataDir)->SetInt("Coin", 5)); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                         " UPDATE settings SET value = value",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The lock goes after 300 ms, well within the 10000 ms Open may wait, so the open must succeed.
  // The main thread does not touch the connection again once this thread has it.
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode the COMMIT alone keeps the file locked; closing the connection
    // lets it go.
    sqlite3_close(other);
  });
  std::string error;
  auto store = SqliteSettingsStore::Open(file, &error, /*busyTimeoutMs=*/10000);
  // Joined before the assertion, because a failed ASSERT returns from the test and destroying a
  // joinable thread ends the process.
  release.join();
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetInt("Coin"), 5);
}

// Several processes open a store that does not exist yet, at the same moment, and set values.
// Every set a process saw succeed must be in the store afterwards, and nothing is set aside.
TEST_F(SqliteSettings, ConcurrentFirstOpensKeepEveryAcknowledgedValue) {
  // RUBOUT_FIRST_OPEN_ROUNDS sets the number of rounds (scripts/kill-test runs more).
  const char* roundsText = std::getenv("RUBOUT_FIRST_OPEN_ROUNDS");
  // Text that is not a number reads as 0 and is raised to one round, so the test cannot pass
  // without running.
  const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : 8;
  constexpr int kProcesses = 4, kSets = 20;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::filesystem::remove_all(dataDir);
    // Serves as a starting gate. Nobody writes to it: the children block in read until the last
    // write end is closed, then all get end of file at once. Each child must therefore close its
    // own copy of the write end first, or none would wake.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(go[1]);
        char start;
        // The expected result is 0, for end of file; only an error ends the child here.
        if (::read(go[0], &start, 1) < 0) _exit(4);
        std::string failure;
        auto store = OpenSettingsStore(dataDir, &failure);
        if (!failure.empty()) _exit(2);
        std::ofstream acknowledged(dir / ("ack-" + std::to_string(p)));
        for (int i = 0; i < kSets; ++i) {
          // The process number is part of the key, so no child overwrites a value that another one
          // has acknowledged.
          const std::string key = "p" + std::to_string(p) + "_" + std::to_string(i);
          // The endl flushes each line as it is written, which matters because _exit below runs no
          // destructors and would drop buffered text.
          if (store->SetInt(key, i)) acknowledged << key << " " << i << std::endl;
        }
        // Leaves without returning into the copy of the test runner that the child got from fork.
        _exit(0);
      }
      children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);  // every child starts now
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    auto store = OpenSettingsStore(dataDir);
    int checked = 0;
    for (int p = 0; p < kProcesses; ++p) {
      std::ifstream acknowledged(dir / ("ack-" + std::to_string(p)));
      std::string key;
      int value = 0;
      while (acknowledged >> key >> value) {
        EXPECT_EQ(store->GetInt(key, -1), value) << key;
        ++checked;
      }
    }
    // All 4 * 20 = 80 sets must have been acknowledged. A set that failed leaves no line and still
    // lets its child exit with 0, so only this count shows it.
    EXPECT_EQ(checked, kProcesses * kSets);
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-1"));
  }
}

// SIGKILL at a random moment while a process opens the store and sets values: every set it saw
// succeed is there afterwards and the store opens cleanly. RUBOUT_KILL_TRIALS sets the number of
// trials (scripts/kill-test runs many more than the suite does).
TEST_F(SqliteSettings, KilledAtRandomMomentsLosesNoAcknowledgedSet) {
  const char* trialsText = std::getenv("RUBOUT_KILL_TRIALS");
  const int trials = trialsText ? std::max(1, std::atoi(trialsText)) : 50;
  // The seed depends only on the number of trials, so a run with the same count draws the same
  // delays again.
  std::mt19937 random(20240601u + static_cast<unsigned>(trials));
  int acknowledgedInAll = 0;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    // Every fourth trial starts with no store, so kills land in the first set-up too.
    if (trial % 4 == 0) std::filesystem::remove_all(dataDir);
    // Bytes already written to a pipe outlive the writer, so the acknowledgements can still be
    // read after the child is killed.
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(acks[0]);
      auto store = OpenSettingsStore(dataDir);
      for (std::int32_t i = 0;; ++i) {
        // Packs trial and step into one number: trial 3, step 70 gives 300070, stored under k6
        // because 70 % 64 is 6. Later trials write larger values, which the comparison below
        // relies on.
        const std::int32_t value = trial * 100000 + i;
        // A failed set is not acknowledged, so the parent makes no claim about it.
        if (!store->SetInt("k" + std::to_string(i % 64), value)) continue;
        if (::write(acks[1], &value, sizeof value) != sizeof value) _exit(5);
      }
    }
    ::close(acks[1]);
    // Waits 0 to 39999 microseconds, so that the kill may land in the opening of the store as well
    // as between or inside sets.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::map<std::string, std::int32_t> last;
    // Ends at end of file, which comes only because the child is dead and the parent has closed
    // its own write end above.
    for (std::int32_t value = 0; ::read(acks[0], &value, sizeof value) == sizeof value;) {
      // Undoes the packing: 300070 % 100000 is 70 and 70 % 64 is 6, so the value belongs to k6.
      // Later values replace earlier ones in the map.
      last["k" + std::to_string((value % 100000) % 64)] = value;
      ++acknowledgedInAll;
    }
    ::close(acks[0]);

    ScopedLogCapture log;
    auto store = OpenSettingsStore(dataDir);
    // A set may be committed and killed before its acknowledgement: the stored value is the
    // last acknowledged one or a later one (values only grow).
    for (const auto& [key, value] : last)
      EXPECT_GE(store->GetInt(key, -1), value) << key;
    // GoogleTest evaluates the streamed message only on failure, when there is at least one entry,
    // so the index is valid.
    EXPECT_TRUE(log->Entries().empty()) << log->Entries()[0].text;
    ASSERT_FALSE(std::filesystem::exists(file + ".corrupt-1"));
  }
  // Without this the test would also pass if every kill came before the first acknowledged set.
  EXPECT_GT(acknowledgedInAll, 0);
}

// SIGKILL at a random moment while a process applies pairs of changes: the two keys always move
// together, and no acknowledged pair is lost.
TEST_F(SqliteSettings, KilledDuringAppliesLeavesEachWholeOrNotAtAll) {
  const char* trialsText = std::getenv("RUBOUT_KILL_TRIALS");
  const int trials = trialsText ? std::max(1, std::atoi(trialsText)) / 2 : 25;
  std::mt19937 random(20270102u + static_cast<unsigned>(trials));
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(acks[0]);
      auto store = OpenSettingsStore(dataDir);
      // The store is kept from trial to trial; starting at trial * 100000 puts this child's
      // numbers above those of earlier trials.
      for (std::int32_t i = trial * 100000;; ++i) {
        // A debit on one key and a credit on another: their sum stays 0.
        if (!store->Apply(SettingsChanges{}.SetInt("from", -i).SetInt("to", i))) continue;
        if (::write(acks[1], &i, sizeof i) != sizeof i) _exit(5);
      }
    }
    ::close(acks[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Stands for no acknowledgement at all; 0 would not do, since it is the first value of trial
    // 0.
    std::int32_t last = -1;
    for (std::int32_t value = 0; ::read(acks[0], &value, sizeof value) == sizeof value;)
      last = value;
    ::close(acks[0]);
    auto store = OpenSettingsStore(dataDir);
    // Half an Apply would show here: from at -7 with to still at 6 gives -1. If the kill came
    // before the first commit, both keys read as 0 and the sum still holds.
    EXPECT_EQ(store->GetInt("from", 0) + store->GetInt("to", 0), 0);
    if (last >= 0) {
      // The stored value may be above the last acknowledged one, when the kill fell between the
      // commit and the write to the pipe.
      EXPECT_GE(store->GetInt("to", -1), last);
    }
  }
}

TEST_F(SqliteSettings, StoredValuesOutOfRangeReadAsTheDefaultWithAnError) {
  {
    auto store = OpenSettingsStore(dataDir);
    EXPECT_TRUE(store->SetInt("big", 1));
    EXPECT_TRUE(store->SetInt("word", 1));
    EXPECT_TRUE(store->SetFloat("huge", 1.0f));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Only the value column changes, so the keys keep their recorded types. 4294967296 is 2 to the
  // power 32 and would become 0 if cut to 32 bits; 1e300 is far beyond the largest float, about
  // 3.4e38.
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
  // One error for each of the three bad reads, and nothing from the opening itself.
  EXPECT_EQ(log->Entries().size(), 3u);
  EXPECT_TRUE(store->HasKey("big"));  // nothing is thrown away
}

TEST_F(SqliteSettings, AFolderThatCannotBeWrittenFallsBackToMemory) {
  // A plain file in place of a parent folder makes creating the folder fail even for root, whom
  // permission bits would not stop.
  std::ofstream(dir / "blocker") << "a file where the folder should be";
  ScopedLogCapture log;
  auto store = OpenSettingsStore(dir / "blocker/rubout");
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->SetInt("Coin", 3));
  EXPECT_EQ(store->GetInt("Coin"), 3);
  // Stops the test on an empty log, since the next line reads entry 0.
  ASSERT_FALSE(log->Entries().empty());
  EXPECT_NE(log->Entries()[0].text.find("kept in memory"), std::string::npos);
}

TEST(DataPaths, OptionThenOwnVariableThenXdgThenHome) {
  // Saves a variable and puts it back at the end of the test, so later tests in this process see
  // the environment they started with. The had flag keeps an unset variable apart from an empty
  // one.
  struct Env {
    const char* name;
    std::string saved;
    bool had;
    explicit Env(const char* n) : name(n), had(std::getenv(n) != nullptr) {
      // Copied into a string because the pointer from getenv may no longer be valid after a
      // setenv.
      if (had) saved = std::getenv(n);
    }
    ~Env() { had ? setenv(name, saved.c_str(), 1) : unsetenv(name); }
  };
  // These must exist before the first setenv below, or they would save the test's own values.
  Env home("HOME"), xdg("XDG_DATA_HOME"), own("RUBOUT_DATA_DIR");
  setenv("HOME", "/home/p", 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("RUBOUT_DATA_DIR");
  EXPECT_EQ(DataPaths::DataDir(), "/home/p/.local/share/rubout");
  // A relative path in this variable is skipped and the choice falls through to HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(DataPaths::DataDir(), "/home/p/.local/share/rubout");
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(DataPaths::DataDir(), "/xdg/rubout");
  // Used exactly as given, while the XDG folder gets /rubout added because other programs share
  // it.
  setenv("RUBOUT_DATA_DIR", "/portable", 1);
  EXPECT_EQ(DataPaths::DataDir(), "/portable");
  EXPECT_EQ(DataPaths::DataDir(std::string("/option")), "/option");
}

}  // namespace
}  // namespace platform
