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
