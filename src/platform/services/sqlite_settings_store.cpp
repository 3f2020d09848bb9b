#include "platform/services/sqlite_settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/engine/log.h"
#include "platform/locale/catalogue.h"
#include "platform/services/host_services.h"

namespace platform {

namespace {

constexpr int kSchemaVersion = 1;

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }
  void BindText(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Why a file could not be opened. Only Unusable files are set aside: a store that is busy in
// another process, one of a newer format, or a folder that cannot be written, is left as it is.
// ReadOnly files are opened again for reading.
enum class OpenFailure { None, Busy, Unusable, Newer, ReadOnly, Other };

bool IsWriteRefusal(int error) {
  return error == EROFS || error == EACCES || error == EPERM;
}

struct OpenProblem {
  OpenFailure failure = OpenFailure::None;
  std::string why;
  bool writeRefused = false;  // the folder or file system refused to be written
};

OpenProblem Failed(sqlite3* db) {
  const int code = sqlite3_errcode(db) & 0xff;
  OpenFailure failure = OpenFailure::Other;
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) failure = OpenFailure::Busy;
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) failure = OpenFailure::Unusable;
  if (code == SQLITE_READONLY ||
      (code == SQLITE_CANTOPEN && IsWriteRefusal(sqlite3_system_errno(db))))
    failure = OpenFailure::ReadOnly;
  return {failure, sqlite3_errmsg(db)};
}

// The integrity check's findings run over several lines; a message about them is one line, its
// findings separated by "; ".
std::string OneLine(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    while (!part.empty() && (part.back() == '\r' || part.back() == ' '))
      part.pop_back();
    if (!part.empty()) out += (out.empty() ? "" : "; ") + part;
    start = end + 1;
  }
  return out;
}

OpenProblem Unusable(std::string why) {
  return {OpenFailure::Unusable, std::move(why)};
}

OpenProblem Run(sqlite3* db, const char* sql) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
  return Failed(db);
}

// Reads the file's format without writing to it: 0 for a new file (or a foreign one), the
// settings format otherwise. A file that is not a database fails here.
OpenProblem ReadFormat(sqlite3* db, int& version, int& tables) {
  // One statement, so one snapshot: another process may be setting the store up meanwhile.
  Statement read(
      db, "SELECT user_version, (SELECT count(*) FROM sqlite_schema) FROM pragma_user_version");
  if (!read || sqlite3_step(read.get()) != SQLITE_ROW) return Failed(db);
  version = sqlite3_column_int(read.get(), 0);
  tables = sqlite3_column_int(read.get(), 1);
  return {};
}

OpenProblem CheckFormat(int version, int tables) {
  if (version == 0 && tables != 0) return Unusable("holds tables of some other program");
  if (version > kSchemaVersion) return {OpenFailure::Newer, std::to_string(version)};
  if (version != 0 && version != kSchemaVersion)
    return Unusable("has settings format " + std::to_string(version) + ", this game reads format " +
                    std::to_string(kSchemaVersion));
  return {};
}

// Sets up a new file in one transaction, so a kill part-way leaves either an empty file or a
// complete store. Another process may be doing the same: the format is read again under the
// write lock, and whoever comes second finds the store made.
OpenProblem CreateSchema(sqlite3* db) {
  if (auto problem = Run(db, "BEGIN IMMEDIATE"); problem.failure != OpenFailure::None)
    return problem;
  int version = 0, tables = 0;
  OpenProblem problem = ReadFormat(db, version, tables);
  if (problem.failure == OpenFailure::None) problem = CheckFormat(version, tables);
  if (problem.failure == OpenFailure::None && version == 0)
    problem = Run(db,
                  "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL,"
                  " type TEXT NOT NULL CHECK(type IN ('int','float','string')),"
                  " value NOT NULL) WITHOUT ROWID;"
                  "PRAGMA user_version=1");
  if (problem.failure == OpenFailure::None) return Run(db, "COMMIT");
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return problem;
}

// Checks that an opened file is a settings store this game can use, and sets it up when new.
// Nothing is written to a file until it is known to be ours (or empty).
OpenProblem Prepare(sqlite3* db, const std::string& path, int busyTimeoutMs) {
  sqlite3_busy_timeout(db, busyTimeoutMs);
  int version = 0, tables = 0;
  if (auto problem = ReadFormat(db, version, tables); problem.failure != OpenFailure::None)
    return problem;
  if (auto problem = CheckFormat(version, tables); problem.failure != OpenFailure::None)
    return problem;
  {
    Statement check(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return Failed(db);
    if (auto result = ColumnText(check.get(), 0); result != "ok")
      return Unusable("damaged: " + OneLine(result));
  }
  // A file this connection cannot write (read-only file system, folder or file) is opened again
  // for reading only.
  if (sqlite3_db_readonly(db, "main") == 1) return {OpenFailure::ReadOnly, "the file is read-only"};
  // Owner-only before the write-ahead log and its index are made: they copy the file's mode.
  // Only the others' permissions go: a file the owner made read-only stays so.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || ::chmod(path.c_str(), info.st_mode & 0600) != 0)
    return {IsWriteRefusal(errno) ? OpenFailure::ReadOnly : OpenFailure::Other,
            "cannot restrict access to file " + path + ": " + std::strerror(errno)};
  if (auto problem = Run(db, "PRAGMA journal_mode=WAL"); problem.failure != OpenFailure::None)
    return problem;
  if (auto problem = Run(db, "PRAGMA synchronous=FULL"); problem.failure != OpenFailure::None)
    return problem;
  if (version == 0)
    if (auto problem = CreateSchema(db); problem.failure != OpenFailure::None) return problem;
  Statement probe(db, "SELECT key, type, value FROM settings LIMIT 1");
  if (!probe) {
    OpenProblem problem = Failed(db);
    if (problem.failure == OpenFailure::Busy) return problem;
    return Unusable("no usable settings table: " + problem.why);
  }
  return {};
}

// Renames the file and its write-ahead log out of the way so nothing is lost. Returns where the
// file went, or an empty text when it could not be moved.
std::string SetAside(const std::string& path) {
  std::string target;
  for (int n = 1; n < 1000; ++n) {
    target = path + ".corrupt-" + std::to_string(n);
    if (!Exists(target)) break;
  }
  if (std::rename(path.c_str(), target.c_str()) != 0) return {};
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string side = path + suffix;
    if (Exists(side)) std::rename(side.c_str(), (target + suffix).c_str());
  }
  return target;
}

// Makes the file owner-only when it is new; an existing one keeps its mode until it is known to
// be a settings store.
std::string CreateIfAbsent(const std::string& path, int& error) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  error = fd >= 0 ? 0 : errno;
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  if (error == EEXIST) return {};
  return "cannot open file " + path + ": " + std::strerror(error);
}

sqlite3* OpenFile(const std::string& path, int busyTimeoutMs, OpenProblem& problem) {
  int createError = 0;
  if (auto error = CreateIfAbsent(path, createError); !error.empty()) {
    // A file that is there but may not be written to is read; a folder that refuses a new file
    // has nothing to read.
    const bool readable = IsWriteRefusal(createError) && Exists(path);
    problem = {readable ? OpenFailure::ReadOnly : OpenFailure::Other, error,
               IsWriteRefusal(createError)};
    return nullptr;
  }
  sqlite3* db = nullptr;
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    problem = db ? Failed(db) : OpenProblem{OpenFailure::Other, "out of memory"};
    sqlite3_close(db);
    return nullptr;
  }
  problem = Prepare(db, path, busyTimeoutMs);
  if (problem.failure != OpenFailure::None) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// The file as a URI, for the read-only flags: the characters a URI gives a meaning are escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// Opens a store that cannot be written, for reading only. A store in write-ahead-log mode
// needs its index file, which a read-only folder may not let it make; when no log is waiting to
// be read the file alone holds everything and is read as unchanging.
sqlite3* OpenForReading(const std::string& path, OpenProblem& problem) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || info.st_size == 0) {
    problem = {OpenFailure::Other, "the file cannot be written and holds nothing to read"};
    return nullptr;
  }
  for (const char* query : {"mode=ro", "immutable=1"}) {
    if (std::strcmp(query, "immutable=1") == 0 && Exists(path + "-wal")) break;
    sqlite3* db = nullptr;
    const int flags =
        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(FileUri(path, query).c_str(), &db, flags, nullptr) == SQLITE_OK) {
      int version = 0, tables = 0;
      problem = ReadFormat(db, version, tables);
      if (problem.failure == OpenFailure::None) problem = CheckFormat(version, tables);
      if (problem.failure == OpenFailure::None && version == 0)
        problem = {OpenFailure::Other, "the file cannot be written and holds no settings yet"};
      if (problem.failure == OpenFailure::None) {
        Statement probe(db, "SELECT key, type, value FROM settings LIMIT 1");
        if (probe) return db;
        problem = Failed(db);
      }
    } else {
      problem = db ? Failed(db) : OpenProblem{OpenFailure::Other, "out of memory"};
    }
    sqlite3_close(db);
    if (problem.failure == OpenFailure::Newer) return nullptr;
  }
  return nullptr;
}

// What the player is told about a write that failed.
std::string WriteProblem(sqlite3* db) {
  const int code = sqlite3_errcode(db) & 0xff;
  const int error = sqlite3_system_errno(db);
  if (code == SQLITE_FULL || error == ENOSPC || error == EDQUOT)
    return TrLater("The disk is full.");
  if (code == SQLITE_READONLY || IsWriteRefusal(error))
    return TrLater("The save folder is read-only.");
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
    return TrLater("Another program is using the save file.");
  return TrLater("The save file can't be written.");
}

// Some lock conflicts come back at once rather than through the busy wait (two first opens
// switching a new file to its log at the same moment): those are retried until the wait is over.
sqlite3* OpenFileWhenFree(const std::string& path, int busyTimeoutMs, OpenProblem& problem) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
  for (;;) {
    sqlite3* db = OpenFile(path, busyTimeoutMs, problem);
    if (db || problem.failure != OpenFailure::Busy || std::chrono::steady_clock::now() > deadline)
      return db;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

struct SqliteSettingsStore::Row {
  SettingType type = SettingType::Int;
  sqlite3_int64 integer = 0;
  double real = 0;
  std::string text;
  int storage = SQLITE_NULL;
};

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path,
                                                               std::string* error,
                                                               int busyTimeoutMs,
                                                               std::string* notice) {
  OpenProblem problem;
  sqlite3* db = OpenFileWhenFree(path, busyTimeoutMs, problem);
  auto refuse = [&](std::string why, std::string told) {
    if (error) *error = std::move(why);
    if (notice) *notice = std::move(told);
    return nullptr;
  };
  auto newer = [&](const std::string& format) {
    return refuse("settings file " + path +
                      " was made by a newer version of Rubout (settings format " + format +
                      "; this version reads format " + std::to_string(kSchemaVersion) +
                      "); it was left as it is",
                  "It was saved by a newer version of Rubout (save format " + format +
                      ") and is left as it is.");
  };
  if (!db && problem.failure == OpenFailure::Busy)
    return refuse("settings file " + path + " is in use by another program (" + problem.why +
                      "); it was left as it is",
                  TrLater("Another program is using the save file."));
  if (!db && problem.failure == OpenFailure::Newer) return newer(problem.why);
  // A file that cannot be opened for writing for any other reason may still be read: the
  // player's progress shows even if nothing new is kept.
  if (!db && problem.failure == OpenFailure::Other && Exists(path))
    problem.failure = OpenFailure::ReadOnly;
  if (!db && problem.failure == OpenFailure::ReadOnly) {
    const std::string why = problem.why;
    db = OpenForReading(path, problem);
    if (!db && problem.failure == OpenFailure::Newer) return newer(problem.why);
    if (!db)
      return refuse("cannot use settings file " + path + " (" + why + "; " + problem.why + ")",
                    TrLater("The save folder is read-only."));
    Debug::LogError("settings: " + path + " cannot be written (" + why +
                    "); it is read as it is and nothing set in this run is kept");
    auto store = std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(db, path, true));
    store->SetLastingProblem(
        TrLater("The save file is read-only: your progress shows, new progress isn't kept."));
    return store;
  }
  if (!db && problem.failure == OpenFailure::Other)
    return refuse("cannot use settings file " + path + " (" + problem.why + ")",
                  problem.writeRefused ? TrLater("The save folder is read-only.")
                                       : TrLater("The save file can't be opened."));
  if (!db) {
    const std::string moved = SetAside(path);
    if (moved.empty()) {
      if (error) *error = "cannot use settings file " + path + " (" + problem.why + ")";
      return nullptr;
    }
    Debug::LogError("settings: " + path + " is unusable (" + problem.why + "); moved it to " +
                    moved + " and started with default settings");
    db = OpenFile(path, busyTimeoutMs, problem);
    if (!db)
      return refuse("cannot create settings file " + path + " (" + problem.why + ")",
                    TrLater("The save file can't be made."));
  }
  return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(db, path, false));
}

SqliteSettingsStore::~SqliteSettingsStore() {
  sqlite3_close(db_);
}

std::optional<SqliteSettingsStore::Row> SqliteSettingsStore::Read(std::string_view key) const {
  std::lock_guard lock(mutex_);
  Statement read(db_, "SELECT type, value FROM settings WHERE key = ?1");
  if (!read) {
    Debug::LogError("settings: cannot read key \"" + std::string(key) +
                    "\": " + sqlite3_errmsg(db_));
    return std::nullopt;
  }
  read.BindText(1, key);
  const int rc = sqlite3_step(read.get());
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE)
      Debug::LogError("settings: cannot read key \"" + std::string(key) +
                      "\": " + sqlite3_errmsg(db_));
    return std::nullopt;
  }
  auto type = SettingTypeFromName(ColumnText(read.get(), 0));
  if (!type) return std::nullopt;  // the CHECK constraint keeps this from happening
  Row row;
  row.type = *type;
  row.storage = sqlite3_column_type(read.get(), 1);
  row.integer = sqlite3_column_int64(read.get(), 1);
  row.real = sqlite3_column_double(read.get(), 1);
  row.text = ColumnText(read.get(), 1);
  return row;
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  auto row = Read(key);
  if (!row || row->type != SettingType::Int) return defaultValue;
  if (row->storage != SQLITE_INTEGER || row->integer < INT_MIN || row->integer > INT_MAX) {
    Debug::LogError("settings: key \"" + std::string(key) + "\" holds \"" + row->text +
                    "\", not an int; using the default " + std::to_string(defaultValue));
    return defaultValue;
  }
  return static_cast<int>(row->integer);
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto row = Read(key);
  if (!row || row->type != SettingType::Float) return defaultValue;
  const bool numeric = row->storage == SQLITE_FLOAT || row->storage == SQLITE_INTEGER;
  const double value =
      row->storage == SQLITE_INTEGER ? static_cast<double>(row->integer) : row->real;
  if (!numeric || !std::isfinite(value) || std::fabs(value) > 3.4028234663852886e38) {
    Debug::LogError("settings: key \"" + std::string(key) + "\" holds \"" + row->text +
                    "\", not a float; using the default");
    return defaultValue;
  }
  return static_cast<float>(value);
}

std::string SqliteSettingsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
  auto row = Read(key);
  if (!row || row->type != SettingType::String) return std::string(defaultValue);
  return row->text;
}

bool SqliteSettingsStore::Put(std::string_view key, const Value& value) {
  if (std::holds_alternative<std::monostate>(value)) {
    Statement remove(db_, "DELETE FROM settings WHERE key = ?1");
    if (!remove) return false;
    remove.BindText(1, key);
    return sqlite3_step(remove.get()) == SQLITE_DONE;
  }
  Statement write(db_,
                  "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)"
                  " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (!write) return false;
  write.BindText(1, key);
  if (const int* i = std::get_if<int>(&value)) {
    write.BindText(2, SettingTypeName(SettingType::Int));
    sqlite3_bind_int(write.get(), 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    write.BindText(2, SettingTypeName(SettingType::Float));
    sqlite3_bind_double(write.get(), 3, static_cast<double>(*f));
  } else {
    write.BindText(2, SettingTypeName(SettingType::String));
    write.BindText(3, std::get<std::string_view>(value));
  }
  return sqlite3_step(write.get()) == SQLITE_DONE;
}

bool SqliteSettingsStore::Noted(bool ok) {
  NoteWrite(ok, ok ? std::string() : WriteProblem(db_));
  return ok;
}

bool SqliteSettingsStore::Write(std::string_view key, const Value& value) {
  std::lock_guard lock(mutex_);
  if (readOnly_) return false;  // said once, when it was opened
  // Autocommit: when the step returns, the commit is in the write-ahead log and synced.
  if (Noted(Put(key, value))) {
    HostStorageChanged();
    return true;
  }
  Debug::LogError("settings: cannot store key \"" + std::string(key) + "\" in " + path_ + ": " +
                  sqlite3_errmsg(db_));
  return false;
}

bool SqliteSettingsStore::Apply(const SettingsChanges& changes) {
  std::lock_guard lock(mutex_);
  if (readOnly_) return false;
  // IMMEDIATE takes the write lock before the first change (waiting out another process as a
  // single set does), so no change can fail half-way for want of it.
  bool done = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  std::string why = done ? std::string() : sqlite3_errmsg(db_);
  if (done) {
    for (const SettingsChanges::Change& change : changes.List()) {
      Value value;
      if (const int* i = std::get_if<int>(&change.value))
        value = *i;
      else if (const float* f = std::get_if<float>(&change.value))
        value = *f;
      else if (const std::string* text = std::get_if<std::string>(&change.value))
        value = std::string_view(*text);
      if (!Put(change.key, value)) {
        done = false;
        why = sqlite3_errmsg(db_);
        break;
      }
    }
  }
  if (done && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    done = false;
    why = sqlite3_errmsg(db_);
  }
  if (done) {
    Noted(true);
    HostStorageChanged();
    return true;
  }
  Noted(false);
  // Whatever part was made is taken back; a failed COMMIT may have ended the transaction
  // already, and then the rollback has nothing to do.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  Debug::LogError("settings: cannot store keys " + changes.Keys() + " in " + path_ + ": " + why +
                  "; none of them was changed");
  return false;
}

bool SqliteSettingsStore::SetInt(std::string_view key, int value) {
  return Write(key, value);
}
bool SqliteSettingsStore::SetFloat(std::string_view key, float value) {
  return Write(key, value);
}
bool SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, value);
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  return Read(key).has_value();
}

std::optional<SettingType> SqliteSettingsStore::TypeOf(std::string_view key) const {
  auto row = Read(key);
  return row ? std::optional(row->type) : std::nullopt;
}

bool SqliteSettingsStore::Execute(const char* sql, std::string_view key, const char* what) {
  std::lock_guard lock(mutex_);
  if (readOnly_) return false;
  Statement statement(db_, sql);
  if (statement) {
    if (sqlite3_bind_parameter_count(statement.get()) > 0) statement.BindText(1, key);
    if (Noted(sqlite3_step(statement.get()) == SQLITE_DONE)) {
      HostStorageChanged();
      return true;
    }
  }
  Noted(false);
  Debug::LogError(std::string("settings: cannot ") + what + " in " + path_ + ": " +
                  sqlite3_errmsg(db_));
  return false;
}

bool SqliteSettingsStore::DeleteKey(std::string_view key) {
  return Execute("DELETE FROM settings WHERE key = ?1", key,
                 ("delete key \"" + std::string(key) + "\"").c_str());
}

bool SqliteSettingsStore::DeleteAll() {
  return Execute("DELETE FROM settings", {}, "delete every key");
}

std::vector<SettingEntry> SqliteSettingsStore::Entries() const {
  std::lock_guard lock(mutex_);
  std::vector<SettingEntry> out;
  Statement list(db_, "SELECT key, type, value FROM settings ORDER BY key");
  if (!list) return out;
  while (sqlite3_step(list.get()) == SQLITE_ROW) {
    auto type = SettingTypeFromName(ColumnText(list.get(), 1));
    if (!type) continue;
    SettingEntry entry{ColumnText(list.get(), 0), *type, ColumnText(list.get(), 2)};
    if (*type == SettingType::Float && sqlite3_column_type(list.get(), 2) == SQLITE_FLOAT) {
      char text[32];
      std::snprintf(text, sizeof text, "%.9g",
                    static_cast<double>(static_cast<float>(sqlite3_column_double(list.get(), 2))));
      entry.value = text;
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace platform
