/*
 * Keeps typed settings in one ordered map from key to a variant of int, float or string; every
 * method defined here holds the same mutex for its whole run. Typed reads go through the Get
 * helper, while writes replace the value and its type together. Apply makes its whole batch of
 * changes under one lock, so no reader sees half of it.
 */
#include "platform/services/memory_settings_store.h"

#include <cstdio>

namespace platform {

namespace {
// Converts nothing: a key holding the int 3, asked for as a float, gives the default just as a
// missing key does. It takes no lock, so callers must already hold mutex_.
template <typename T>
T Get(const auto& values, std::string_view key, T defaultValue) {
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return defaultValue;
}
}  // namespace

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  return Get<int>(values_, key, defaultValue);
}
float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  return Get<float>(values_, key, defaultValue);
}
std::string MemorySettingsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
  std::lock_guard lock(mutex_);
  return Get<std::string>(values_, key, std::string(defaultValue));
}
bool MemorySettingsStore::SetInt(std::string_view key, int value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), value);
  return true;
}
bool MemorySettingsStore::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), value);
  return true;
}
bool MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), std::string(value));
  return true;
}
bool MemorySettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}
std::optional<SettingType> MemorySettingsStore::TypeOf(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // The variant's index is cast directly, so the order int, float, string in Value must match the
  // order of SettingType's enumerators.
  return static_cast<SettingType>(it->second.index());
}
bool MemorySettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  // Removing a key that does not exist counts as success.
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  return true;
}
bool MemorySettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  return true;
}
bool MemorySettingsStore::Apply(const SettingsChanges& changes) {
  std::lock_guard lock(mutex_);
  // Changes apply in list order, so the last one for a repeated key wins.
  for (const SettingsChanges::Change& change : changes.List()) {
    if (std::holds_alternative<SettingsChanges::Removed>(change.value)) {
      if (auto it = values_.find(change.key); it != values_.end()) values_.erase(it);
    } else if (const int* i = std::get_if<int>(&change.value)) {
      values_.insert_or_assign(change.key, *i);
    } else if (const float* f = std::get_if<float>(&change.value)) {
      values_.insert_or_assign(change.key, *f);
    } else {
      values_.insert_or_assign(change.key, std::get<std::string>(change.value));
    }
  }
  return true;
}
std::vector<SettingEntry> MemorySettingsStore::Entries() const {
  std::lock_guard lock(mutex_);
  std::vector<SettingEntry> out;
  for (const auto& [key, value] : values_) {
    SettingEntry entry{key, static_cast<SettingType>(value.index()), {}};
    if (const int* i = std::get_if<int>(&value)) {
      entry.value = std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      char text[32];
      // Nine significant digits bring any finite float back exactly: 0.1f becomes 0.100000001.
      // Long results such as -1.17549435e-38 take 15 characters, well within the buffer.
      std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
      entry.value = text;
    } else {
      entry.value = std::get<std::string>(value);
    }
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace platform
