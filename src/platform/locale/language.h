#pragma once
// Which of the game's languages a player gets: from a locale value ("fr_CA.UTF-8", "pt-BR"),
// a code given on the command line, or one kept in the profile.

#include <span>
#include <string>
#include <string_view>

namespace platform {

/// The languages that have a catalogue (content/locale/<code>.po; English is the source).
std::span<const std::string_view> GameLanguages();

/// The game language for a locale value or language code: the exact language and region when
/// the game has it ("pt_BR"), else the language alone ("fr_CA" -> "fr"); empty when the game
/// has neither (or for "C" and "POSIX"). Case, '-' or '_', a codeset and a modifier do not
/// matter.
std::string MatchGameLanguage(std::string_view locale);

}  // namespace platform
