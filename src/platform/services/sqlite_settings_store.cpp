#include "platform/services/sqlite_settings_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/engine/log.h"
#include "platform/services/data_paths.h"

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

// Checks that an opened file is a settings store this game can use, and sets it up when new.
// Returns the reason it is not, or an empty text.
std::string Prepare(sqlite3* db) {
  auto run = [&](const char* sql) -> std::string {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
    std::string why = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return why;
  };
  sqlite3_busy_timeout(db, 2000);
  // Reading the schema is the first access to the file: a non-database fails here.
  if (auto why = run("PRAGMA journal_mode=WAL"); !why.empty()) return why;
  if (auto why = run("PRAGMA synchronous=FULL"); !why.empty()) return why;
  {
    Statement check(db, "PRAGMA quick_check");
    if (!check) return sqlite3_errmsg(db);
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return sqlite3_errmsg(db);
    if (auto result = ColumnText(check.get(), 0); result != "ok") return "damaged: " + result;
  }
  int version = 0;
  {
    Statement read(db, "PRAGMA user_version");
    if (!read || sqlite3_step(read.get()) != SQLITE_ROW) return sqlite3_errmsg(db);
    version = sqlite3_column_int(read.get(), 0);
  }
  if (version == 0) {
    // A new file, or one that some other program made: only an empty one is taken over.
    Statement tables(db, "SELECT count(*) FROM sqlite_schema");
    if (!tables || sqlite3_step(tables.get()) != SQLITE_ROW) return sqlite3_errmsg(db);
    if (sqlite3_column_int(tables.get(), 0) != 0) return "holds tables of some other program";
    if (auto why = run("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL,"
                       " type TEXT NOT NULL CHECK(type IN ('int','float','string')),"
                       " value NOT NULL) WITHOUT ROWID;"
                       "PRAGMA user_version=1");
        !why.empty())
      return why;
  } else if (version != kSchemaVersion) {
    return "has settings format " + std::to_string(version) + ", this game reads format " +
           std::to_string(kSchemaVersion);
  }
  Statement probe(db, "SELECT key, type, value FROM settings LIMIT 1");
  if (!probe) return std::string("no usable settings table: ") + sqlite3_errmsg(db);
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

sqlite3* OpenFile(const std::string& path, std::string& why) {
  if (auto error = MakePrivateFile(path); !error.empty()) {
    why = error;
    return nullptr;
  }
  sqlite3* db = nullptr;
  const int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return nullptr;
  }
  why = Prepare(db);
  if (!why.empty()) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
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
                                                               std::string* error) {
  std::string why;
  sqlite3* db = OpenFile(path, why);
  if (!db) {
    const std::string moved = SetAside(path);
    if (moved.empty()) {
      if (error) *error = "cannot use settings file " + path + " (" + why + ")";
      return nullptr;
    }
    Debug::LogError("settings: " + path + " is unusable (" + why + "); moved it to " + moved +
                    " and started with default settings");
    db = OpenFile(path, why);
    if (!db) {
      if (error) *error = "cannot create settings file " + path + " (" + why + ")";
      return nullptr;
    }
  }
  return std::unique_ptr<SqliteSettingsStore>(new SqliteSettingsStore(db, path));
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

bool SqliteSettingsStore::Write(std::string_view key,
                                const std::variant<int, float, std::string_view>& value) {
  std::lock_guard lock(mutex_);
  Statement write(db_,
                  "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3)"
                  " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  if (write) {
    write.BindText(1, key);
    write.BindText(2, SettingTypeName(static_cast<SettingType>(value.index())));
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(write.get(), 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      sqlite3_bind_double(write.get(), 3, static_cast<double>(*f));
    } else {
      write.BindText(3, std::get<std::string_view>(value));
    }
    // Autocommit: when step returns, the commit is in the write-ahead log and synced.
    if (sqlite3_step(write.get()) == SQLITE_DONE) return true;
  }
  Debug::LogError("settings: cannot store key \"" + std::string(key) + "\" in " + path_ + ": " +
                  sqlite3_errmsg(db_));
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
  Statement statement(db_, sql);
  if (statement) {
    if (sqlite3_bind_parameter_count(statement.get()) > 0) statement.BindText(1, key);
    if (sqlite3_step(statement.get()) == SQLITE_DONE) return true;
  }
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
