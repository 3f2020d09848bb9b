// A settings store that cannot be written: a full disk, a read-only file system, a file of a
// newer format. The game plays on and the store says why progress is not kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/services/settings_store.h"
#include "platform/services/sqlite_settings_store.h"
#include "temp_dir.h"

namespace platform {
namespace {

using testing::TempDir;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteText(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// Mounts of its own for this process, so that a test may mount a small or read-only file system
// without touching anyone else's: as root directly, otherwise in a user namespace of its own.
bool OwnMounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (!WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return false;
  }
  // Nothing mounted here may reach the parent's view.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Runs `body` in a child process with mounts of its own. Returns what went wrong (empty when
// nothing did); `skipped` is set when this machine gives no process mounts of its own.
std::string InOwnMounts(const std::function<void(std::vector<std::string>&)>& body, bool& skipped) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (!OwnMounts()) ::_exit(77);
    std::vector<std::string> failures;
    body(failures);
    std::string report;
    for (const std::string& failure : failures)
      report += failure + "\n";
    [[maybe_unused]] auto written = ::write(pipeEnds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  skipped = WIFEXITED(status) && WEXITSTATUS(status) == 77;
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && !skipped))
    return report + "the child process ended with status " + std::to_string(status);
  return report;
}

#define CHILD_EXPECT(condition, what) \
  if (!(condition)) failures.push_back(std::string(what) + " (" #condition ")")

class StoreFailure : public ::testing::Test {
 protected:
  TempDir dir;
  std::string dataDir = dir / "rubout";
  std::string file = dataDir + "/settings.db";
};

TEST_F(StoreFailure, AFullDiskKeepsWhatWasStoredAndSaysSoUntilThereIsRoomAgain) {
  std::filesystem::create_directories(dataDir);
  bool skipped = false;
  const std::string failures = InOwnMounts(
      [&](std::vector<std::string>& failures) {
        // A file system of 256 KiB, filled up once the store holds a balance.
        if (::mount("tmpfs", dataDir.c_str(), "tmpfs", 0, "size=256k") != 0) {
          failures.push_back(std::string("cannot mount a small file system: ") +
                             std::strerror(errno));
          return;
        }
        {
          auto store = OpenSettingsStore(dataDir);
          CHILD_EXPECT(store->SetInt("Coin", 50), "a store with room takes a balance");
          CHILD_EXPECT(store->SaveProblem().empty(), "and has nothing to say");
          const std::string filler = dataDir + "/filler";
          {
            std::ofstream out(filler, std::ios::binary);
            const std::string block(4096, 'x');
            while (out.write(block.data(), block.size()))
              ;
          }
          ScopedLogCapture log;
          CHILD_EXPECT(!store->SetString("Note", std::string(20000, 'n')), "a full disk refuses");
          CHILD_EXPECT(!store->SetInt("Coin", 70), "every write after it");
          CHILD_EXPECT(store->SaveProblem() == "The disk is full.",
                       "the store says why: " + store->SaveProblem());
          CHILD_EXPECT(store->GetInt("Coin") == 50, "the stored balance is kept");
          std::filesystem::remove(filler);
          CHILD_EXPECT(store->SetInt("Coin", 80), "with room again the store writes");
          CHILD_EXPECT(store->SaveProblem().empty(), "and stops saying it cannot");
        }
        auto reopened = OpenSettingsStore(dataDir);
        CHILD_EXPECT(reopened->GetInt("Coin") == 80, "the file is whole after the full disk");
        CHILD_EXPECT(!reopened->HasKey("Note"), "and holds nothing of the refused write");
      },
      skipped);
  if (skipped) GTEST_SKIP() << "this machine gives a test no mounts of its own";
  EXPECT_EQ(failures, "");
}

TEST_F(StoreFailure, AReadOnlyFileSystemIsReadAsItIsAndSaysNothingIsKept) {
  // Closed cleanly (everything in the file), and killed after a set (its commit still in the
  // write-ahead log, which a read-only file system cannot fold into the file).
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "after a kill" : "after a clean close");
    std::filesystem::remove_all(dataDir);
    { EXPECT_TRUE(OpenSettingsStore(dataDir)->SetInt("Coin", 50)); }
    if (killed) {
      const pid_t child = ::fork();
      if (child == 0) {
        auto store = OpenSettingsStore(dataDir).release();  // never closed
        ::_exit(store->SetInt("Coin", 60) ? 0 : 1);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      ASSERT_TRUE(std::filesystem::exists(file + "-wal"));
    }
    const std::string before = Bytes(file);
    bool skipped = false;
    const std::string failures = InOwnMounts(
        [&](std::vector<std::string>& failures) {
          if (::mount(dataDir.c_str(), dataDir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
              ::mount(nullptr, dataDir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                      nullptr) != 0) {
            failures.push_back(std::string("cannot mount the folder read-only: ") +
                               std::strerror(errno));
            return;
          }
          auto store = OpenSettingsStore(dataDir);
          CHILD_EXPECT(store->GetInt("Coin") == (killed ? 60 : 50),
                       "the progress shows: " + std::to_string(store->GetInt("Coin")));
          CHILD_EXPECT(store->SaveProblem().find("read-only") != std::string::npos,
                       "the store says it keeps nothing: " + store->SaveProblem());
          CHILD_EXPECT(!store->SetInt("Coin", 70), "a set fails");
          CHILD_EXPECT(store->GetInt("Coin") == (killed ? 60 : 50), "and changes nothing");
        },
        skipped);
    if (skipped) GTEST_SKIP() << "this machine gives a test no mounts of its own";
    EXPECT_EQ(failures, "");
    EXPECT_EQ(Bytes(file), before);
  }
}

TEST_F(StoreFailure, AFileOfANewerFormatIsLeftUntouchedAndTheGamePlaysOnMemory) {
  { EXPECT_TRUE(OpenSettingsStore(dataDir)->SetInt("Coin", 50)); }
  {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  const std::string before = Bytes(file);
  ScopedLogCapture log;
  auto store = OpenSettingsStore(dataDir);
  EXPECT_EQ(store->GetInt("Coin"), 0);  // nothing of it is read as this format
  EXPECT_TRUE(store->SetInt("Coin", 5));
  EXPECT_EQ(store->GetInt("Coin"), 5);
  EXPECT_NE(store->SaveProblem().find(
                "saved by a newer version of Rubout (save format 7) and is left as it is"),
            std::string::npos)
      << store->SaveProblem();
  ASSERT_EQ(log->Entries().size(), 1u);
  EXPECT_NE(log->Entries()[0].text.find("made by a newer version of Rubout (settings format 7; "
                                        "this version reads format 1); it was left as it is"),
            std::string::npos)
      << log->Entries()[0].text;
  store.reset();
  EXPECT_EQ(Bytes(file), before);
  EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-1"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir),
                          std::filesystem::directory_iterator()),
            1);  // no log or index file made beside it either
}

TEST_F(StoreFailure, AStoreThatCannotBeOpenedPlaysOnMemoryAndSaysSo) {
  std::ofstream(dir / "blocker") << "a file where the folder should be";
  ScopedLogCapture log;
  auto store = OpenSettingsStore(dir / "blocker/rubout");
  EXPECT_TRUE(store->SetInt("Coin", 3));
  EXPECT_EQ(store->GetInt("Coin"), 3);
  EXPECT_EQ(store->SaveProblem(), "The save folder can't be made.");
}

}  // namespace
}  // namespace platform
