#pragma once
// The persistent key-value store the game keeps its profile and switches in.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// The type a value was stored with. A key holds one type at a time; setting it with another
/// type replaces the value.
enum class SettingType { Int, Float, String };

/// The name of a type as the prefs command shows it: "int", "float", "string".
const char* SettingTypeName(SettingType type);
/// The type of a name written by SettingTypeName; none for anything else.
std::optional<SettingType> SettingTypeFromName(std::string_view name);

/// One stored key with its type and its value written as text (floats with enough digits to
/// read back exactly).
struct SettingEntry {
  /// The key.
  std::string key;
  /// The type it was stored with.
  SettingType type;
  /// The value as text.
  std::string value;
};

/// Changes to several keys that SettingsStore::Apply makes as one: after a crash, a kill or a
/// failed write the store holds every one of them or none. Later changes of one key win.
class SettingsChanges {
 public:
  /// Nothing: the change removes the key.
  struct Removed {
    friend bool operator==(Removed, Removed) = default;
  };
  /// One change: a key and its new value, or Removed.
  struct Change {
    /// The key.
    std::string key;
    /// The new value, or Removed.
    std::variant<Removed, int, float, std::string> value;
  };
  /// Stores an int under key.
  SettingsChanges& SetInt(std::string_view key, int value);
  /// Stores a float under key.
  SettingsChanges& SetFloat(std::string_view key, float value);
  /// Stores a string under key.
  SettingsChanges& SetString(std::string_view key, std::string_view value);
  /// Removes key (an absent key is fine).
  SettingsChanges& DeleteKey(std::string_view key);
  /// The changes in the order they were made.
  const std::vector<Change>& List() const { return changes_; }
  /// The keys, comma-separated, for messages.
  std::string Keys() const;

 private:
  std::vector<Change> changes_;
};

/// Int, float and string values by key. A getter returns its default when the key is absent or
/// holds another type (an int key read as a string gets the default). Every setter is durable
/// when it returns true. Thread-safe, though the game uses it from the main thread.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  /// The int stored under key, or defaultValue.
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  /// The float stored under key, or defaultValue.
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  /// The string stored under key, or defaultValue.
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  /// Stores an int; false (and a logged error) when the write failed.
  [[nodiscard]] virtual bool SetInt(std::string_view key, int value) = 0;
  /// Stores a float; false (and a logged error) when the write failed.
  [[nodiscard]] virtual bool SetFloat(std::string_view key, float value) = 0;
  /// Stores a string; false (and a logged error) when the write failed.
  [[nodiscard]] virtual bool SetString(std::string_view key, std::string_view value) = 0;
  /// Whether some value of any type is stored under key.
  virtual bool HasKey(std::string_view key) const = 0;
  /// The type stored under key, or none.
  virtual std::optional<SettingType> TypeOf(std::string_view key) const = 0;
  /// Removes one key (absent keys are fine); false when the write failed.
  [[nodiscard]] virtual bool DeleteKey(std::string_view key) = 0;
  /// Removes every key; false when the write failed.
  [[nodiscard]] virtual bool DeleteAll() = 0;
  /// Makes every change of `changes` in one transaction, durable when it returns true; false
  /// (and a logged error naming the keys) when the write failed, and then none of them is made.
  [[nodiscard]] virtual bool Apply(const SettingsChanges& changes) = 0;
  /// Every stored key in key order.
  virtual std::vector<SettingEntry> Entries() const = 0;

  /// Why what is set now is not kept, as the player is told it ("The disk is full."), or empty
  /// while every set reaches the disk. A failed write sets it and the next write that works
  /// clears it; a store that cannot write at all (opened read-only, or kept in memory in place
  /// of a file it could not use) says so from the start.
  [[nodiscard]] std::string SaveProblem() const;

 protected:
  /// Records how a write went: `problem` when it failed, nothing when it worked.
  void NoteWrite(bool ok, std::string_view problem = {});
  /// A problem that no write clears: the store cannot write at all.
  void SetLastingProblem(std::string problem);

 private:
  mutable std::mutex saveMutex_;
  std::string lastingProblem_;
  std::string writeProblem_;
};

/// Opens the store of an installation: the SQLite file "settings.db" in dataDir (created
/// owner-only, a corrupt file set aside, a file that can be read but not written opened
/// read-only). When the file cannot be used (busy in another process past the wait, made by a
/// newer version of the game, or no fresh file can be made), logs why and returns an in-memory
/// store whose SaveProblem says so, so the game still runs; `failure`, when given, then gets the
/// reason (else it is cleared).
std::unique_ptr<SettingsStore> OpenSettingsStore(const std::string& dataDir,
                                                 std::string* failure = nullptr);

}  // namespace platform
