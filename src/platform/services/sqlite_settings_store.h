#pragma once
// The settings store of a player's machine: one SQLite file, one row per key.

#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "platform/services/settings_store.h"

struct sqlite3;

namespace platform {

/// A settings store in one SQLite file in WAL mode with full sync: each set, and each Apply of
/// several changes, is one transaction, committed to disk before it returns, so a crash or a
/// kill right after it loses nothing and cannot leave a half-written file or half the changes.
class SqliteSettingsStore : public SettingsStore {
 public:
  /// Opens or creates the file with owner-only access. An existing file that cannot be read as
  /// a settings store (corrupt, not a database, another schema) is renamed to
  /// "<path>.corrupt-<n>" with an error in the log, and a fresh file takes its place; such a
  /// file is not written to before it is moved. A store another process keeps locked is waited
  /// for up to `busyTimeoutMs`, then left as it is. Returns null, with the reason in `error`,
  /// when the store is busy or no usable file can be made.
  ///
  /// A file that can be read but not written (a read-only folder or file system) is opened
  /// read-only: its values read as stored, every set fails and SaveProblem says why. A file of
  /// a newer settings format is left untouched and not opened. `notice`, when given, gets what
  /// the player is told when null is returned.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path, std::string* error,
                                                   int busyTimeoutMs = kBusyTimeoutMs,
                                                   std::string* notice = nullptr);
  /// How long an open or a set waits for another process that holds the store's lock.
  static constexpr int kBusyTimeoutMs = 10000;
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  /// The file in use.
  const std::string& Path() const { return path_; }
  /// Whether the file was opened for reading only.
  bool ReadOnly() const { return readOnly_; }

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  [[nodiscard]] bool SetInt(std::string_view key, int value) override;
  [[nodiscard]] bool SetFloat(std::string_view key, float value) override;
  [[nodiscard]] bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  std::optional<SettingType> TypeOf(std::string_view key) const override;
  [[nodiscard]] bool DeleteKey(std::string_view key) override;
  [[nodiscard]] bool DeleteAll() override;
  [[nodiscard]] bool Apply(const SettingsChanges& changes) override;
  std::vector<SettingEntry> Entries() const override;

 private:
  struct Row;
  SqliteSettingsStore(sqlite3* db, std::string path, bool readOnly)
      : db_(db), path_(std::move(path)), readOnly_(readOnly) {}
  // Records a write's outcome for SaveProblem; returns ok.
  bool Noted(bool ok);
  std::optional<Row> Read(std::string_view key) const;
  // A new value, or monostate to remove the key.
  using Value = std::variant<std::monostate, int, float, std::string_view>;
  // One change, with no lock taken and no transaction of its own.
  [[nodiscard]] bool Put(std::string_view key, const Value& value);
  [[nodiscard]] bool Write(std::string_view key, const Value& value);
  [[nodiscard]] bool Execute(const char* sql, std::string_view key, const char* what);

  mutable std::mutex mutex_;
  sqlite3* db_;
  std::string path_;
  bool readOnly_ = false;
};

}  // namespace platform
