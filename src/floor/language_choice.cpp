/*
 * Settles which language code applies, then swaps the global text catalogue to match it.
 * ChooseLanguage only picks and may store a code; nothing on screen changes until UseLanguage gets
 * one. UseLanguage sets the catalogue and Current() together on every path, so CurrentLanguage
 * names the texts in use, even after a failed load.
 */
#include "floor/language_choice.h"

#include "platform/engine/log.h"
#include "platform/locale/catalogue.h"
#include "platform/locale/language.h"
#include "platform/services/settings_store.h"

namespace {
std::string& Current() {
  static std::string current = "en";
  return current;
}

std::string KnownLanguages() {
  std::string list;
  for (std::string_view code : platform::GameLanguages())
    list += (list.empty() ? "" : ", ") + std::string(code);
  return list;
}
}  // namespace

std::string ChooseLanguage(platform::SettingsStore& settings, std::string_view tried,
                           std::string_view systemLocale) {
  if (!tried.empty()) {
    // Returns before the store is touched, so a tried language lasts for this run only.
    if (std::string code = platform::MatchGameLanguage(tried); !code.empty()) return code;
    platform::Debug::LogWarning("Language: no translation for '" + std::string(tried) +
                                "' (the languages are " + KnownLanguages() + ")");
  }
  std::string kept = settings.GetString(kLanguageKey);
  if (!kept.empty()) {
    // Kept codes are written in their exact form; anything else is not ours to trust.
    if (platform::MatchGameLanguage(kept) == kept) return kept;
    platform::Debug::LogWarning("Language: the kept language '" + kept +
                                "' is not one of the game's; the device's is used");
  }
  std::string code = platform::MatchGameLanguage(systemLocale);
  if (code.empty()) code = "en";
  // A failed write costs only the next start's memory of the choice; this run still gets the code.
  if (!settings.SetString(kLanguageKey, code))
    platform::Debug::LogWarning("Language: cannot keep the language '" + code + "'");
  return code;
}

bool UseLanguage(const std::string& code, const std::string& contentDir) {
  if (code == "en") {
    // An empty catalogue stands for English, so no en.po is read.
    platform::Catalogue::SetCurrent(platform::Catalogue());
    Current() = code;
    return true;
  }
  std::string error;
  auto catalogue = platform::Catalogue::Load(contentDir + "/locale/" + code + ".po", error);
  if (!catalogue) {
    platform::Debug::LogError("Language: " + error + "; the game goes on in English");
    platform::Catalogue::SetCurrent(platform::Catalogue());
    Current() = "en";
    return false;
  }
  platform::Debug::Log("Language: " + code + " (" + std::to_string(catalogue->Size()) +
                       " texts translated)");
  // Moved from here on, so the log above reads Size() first.
  platform::Catalogue::SetCurrent(std::move(*catalogue));
  Current() = code;
  return true;
}

const std::string& CurrentLanguage() {
  return Current();
}
