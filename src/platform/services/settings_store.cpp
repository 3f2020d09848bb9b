/*
 * Holds the parts of the settings that don't depend on how they are stored: type names, the
 * ordered list of changes, the save-problem text and the choice of store at start-up.
 * OpenSettingsStore tries the SQLite file once its folder exists and otherwise falls back to
 * memory, passing the player's message on to that store. The problem text has two sources under
 * one mutex: a lasting message, and one that each noted write replaces or clears.
 */
#include "platform/services/settings_store.h"

#include "platform/engine/log.h"
#include "platform/locale/catalogue.h"
#include "platform/services/data_paths.h"
#include "platform/services/memory_settings_store.h"
#include "platform/services/sqlite_settings_store.h"

namespace platform {

const char* SettingTypeName(SettingType type) {
  switch (type) {
    case SettingType::Int:
      return "int";
    case SettingType::Float:
      return "float";
    case SettingType::String:
      return "string";
  }
  return "string";
}

std::optional<SettingType> SettingTypeFromName(std::string_view name) {
  if (name == "int") return SettingType::Int;
  if (name == "float") return SettingType::Float;
  if (name == "string") return SettingType::String;
  return std::nullopt;
}

SettingsChanges& SettingsChanges::SetInt(std::string_view key, int value) {
  changes_.push_back({std::string(key), value});
  return *this;
}
SettingsChanges& SettingsChanges::SetFloat(std::string_view key, float value) {
  changes_.push_back({std::string(key), value});
  return *this;
}
SettingsChanges& SettingsChanges::SetString(std::string_view key, std::string_view value) {
  changes_.push_back({std::string(key), std::string(value)});
  return *this;
}
SettingsChanges& SettingsChanges::DeleteKey(std::string_view key) {
  changes_.push_back({std::string(key), Removed{}});
  return *this;
}
std::string SettingsChanges::Keys() const {
  std::string keys;
  // Changes to a and then b give "a", "b"; a key changed twice is listed twice.
  for (const Change& change : changes_)
    keys += (keys.empty() ? "\"" : ", \"") + change.key + "\"";
  return keys;
}

std::string SettingsStore::SaveProblem() const {
  std::lock_guard lock(saveMutex_);
  // A lasting problem hides the last write's outcome, so a write noted as successful can't make a
  // store that keeps nothing look healthy.
  return lastingProblem_.empty() ? writeProblem_ : lastingProblem_;
}

void SettingsStore::NoteWrite(bool ok, std::string_view problem) {
  std::lock_guard lock(saveMutex_);
  writeProblem_ = ok ? std::string() : std::string(problem);
}

void SettingsStore::SetLastingProblem(std::string problem) {
  std::lock_guard lock(saveMutex_);
  lastingProblem_ = std::move(problem);
}

std::unique_ptr<SettingsStore> OpenSettingsStore(const std::string& dataDir, std::string* failure) {
  if (failure) failure->clear();
  std::string error = MakePrivateDirectory(dataDir);
  std::string notice = error.empty() ? std::string() : TrLater("The save folder can't be made.");
  if (error.empty()) {
    if (auto store = SqliteSettingsStore::Open(dataDir + "/settings.db", &error,
                                               SqliteSettingsStore::kBusyTimeoutMs, &notice))
      return store;
  }
  if (failure) *failure = error;
  Debug::LogError("settings: " + error + "; settings are kept in memory for this run only");
  // Open can fail with an error but no notice, as when an unusable file can't be moved aside; the
  // general message then stands in.
  return std::make_unique<MemorySettingsStore>(
      notice.empty() ? TrLater("The save file can't be opened.") : notice);
}

}  // namespace platform
