#pragma once
// The player's language: tried with --lang, else the one kept in the profile, else at first
// start the device's own, which is then kept.

#include <string>
#include <string_view>

namespace platform {
class SettingsStore;
}

/// The profile key that keeps the player's language code ("fr", "pt_BR").
inline constexpr const char* kLanguageKey = "Language";

/// The language to show: `tried` (from --lang) when the game has it, not kept; else the code
/// kept under kLanguageKey; else the game language nearest `systemLocale` ("fr_CA.UTF-8" ->
/// "fr"), English when there is none, kept for the next start. A code the game lacks is
/// logged as a warning and passed over.
std::string ChooseLanguage(platform::SettingsStore& settings, std::string_view tried,
                           std::string_view systemLocale);

/// Makes the catalogue of `code` (contentDir/locale/<code>.po) the current one. English, and
/// a catalogue that cannot be read (logged with its file, line and fault), show the English
/// texts. False in that last case.
bool UseLanguage(const std::string& code, const std::string& contentDir);

/// The code UseLanguage made current last ("en" before any, and after a catalogue that could
/// not be read).
const std::string& CurrentLanguage();
