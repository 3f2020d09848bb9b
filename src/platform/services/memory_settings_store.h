#pragma once
// The in-memory settings store: the fake for unit tests and the fallback when no file can be
// written.

#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "platform/services/settings_store.h"

namespace platform {

/// Keeps values in memory only; nothing survives the process.
class MemorySettingsStore : public SettingsStore {
 public:
  /// A store for tests (no SaveProblem), or, with `notSaved`, the stand-in for a file that could
  /// not be used: its SaveProblem is `notSaved` for good.
  explicit MemorySettingsStore(std::string notSaved = {}) {
    if (!notSaved.empty()) SetLastingProblem(std::move(notSaved));
  }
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
  using Value = std::variant<int, float, std::string>;
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
