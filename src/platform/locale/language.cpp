#include "platform/locale/language.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {

namespace {
constexpr std::array<std::string_view, 8> kLanguages = {"en", "es", "pt_BR", "fr",
                                                        "de", "it", "id",    "vi"};
}  // namespace

std::span<const std::string_view> GameLanguages() {
  return kLanguages;
}

std::string MatchGameLanguage(std::string_view locale) {
  // The codeset and modifier ("fr_FR.UTF-8@euro") say nothing about the language.
  locale = locale.substr(0, locale.find_first_of(".@"));
  const size_t split = locale.find_first_of("_-");
  std::string language(locale.substr(0, split));
  for (char& c : language)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string region(split == std::string_view::npos ? std::string_view()
                                                     : locale.substr(split + 1));
  for (char& c : region)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto known = [](const std::string& code) {
    return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end();
  };
  if (!region.empty() && known(language + "_" + region)) return language + "_" + region;
  if (known(language)) return language;
  // Portuguese is kept only in its Brazilian form, which readers of the others read well.
  if (language == "pt") return "pt_BR";
  return {};
}

}  // namespace platform
