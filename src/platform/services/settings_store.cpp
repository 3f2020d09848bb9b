#include "platform/services/settings_store.h"

#include "platform/engine/log.h"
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
  for (const Change& change : changes_)
    keys += (keys.empty() ? "\"" : ", \"") + change.key + "\"";
  return keys;
}

std::unique_ptr<SettingsStore> OpenSettingsStore(const std::string& dataDir, std::string* failure) {
  if (failure) failure->clear();
  std::string error = MakePrivateDirectory(dataDir);
  if (error.empty()) {
    if (auto store = SqliteSettingsStore::Open(dataDir + "/settings.db", &error)) return store;
  }
  if (failure) *failure = error;
  Debug::LogError("settings: " + error + "; settings are kept in memory for this run only");
  return std::make_unique<MemorySettingsStore>();
}

}  // namespace platform
