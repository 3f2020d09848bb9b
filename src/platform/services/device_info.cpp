/*
 * Answers questions about a Linux machine from system files, system calls and environment
 * variables. Sources that cannot be read lead to "Unknown", an empty text or a shorter answer, not
 * to an exception. SystemLanguage is derived from SystemLocale through the table in
 * LanguageNameFromLocale. Unlike the other answers, which are read afresh on each call, the
 * identifier is kept in memory after UniqueIdentifier has first obtained it from
 * LoadOrCreateIdentifier, which may write to the data folder.
 */
#include "platform/services/device_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

#include "platform/engine/log.h"
#include "platform/services/data_paths.h"

namespace platform {

namespace {

// A file that cannot be opened gives an empty line, which callers treat as no value. Trailing
// blanks go too, so a stored identifier still matches its exact length.
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
    line.pop_back();
  return line;
}

// Upper-case digits are refused because LoadOrCreateIdentifier writes only lower-case ones; a file
// that fails this test is replaced by a new identifier.
bool IsIdentifier(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c)) ||
        std::isupper(static_cast<unsigned char>(c)))
      return false;
  return true;
}

}  // namespace

std::string LanguageNameFromLocale(std::string_view locale) {
  // The language is the part before the territory, codeset and modifier.
  const auto end = locale.find_first_of("_.@-");
  std::string code(locale.substr(0, end));
  for (char& c : code)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Only "_" or "-" introduces a territory: "fr_CA.UTF-8" gives "CA", while "fr.UTF-8" gives none.
  const std::string_view territory =
      end != std::string_view::npos && (locale[end] == '_' || locale[end] == '-')
          ? locale.substr(end + 1, 2)
          : std::string_view();
  // Chinese is kept out of the table because its name depends on the territory: "zh_TW" is
  // traditional, and a bare "zh" counts as simplified.
  if (code == "zh")
    return territory == "TW" || territory == "HK" ? "ChineseTraditional" : "ChineseSimplified";
  static const std::map<std::string, std::string, std::less<>> kNames = {
      {"af", "Afrikaans"},  {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
      {"bg", "Bulgarian"},  {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
      {"nl", "Dutch"},      {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
      {"fi", "Finnish"},    {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
      {"he", "Hebrew"},     {"hi", "Hindi"},         {"hu", "Hungarian"},     {"is", "Icelandic"},
      {"id", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
      {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},
      {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
      {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},
      {"sl", "Slovenian"},  {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
      {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
  };
  auto it = kNames.find(code);
  return it == kNames.end() ? std::string() : it->second;
}

std::string LoadOrCreateIdentifier(const std::string& path, std::string* error) {
  if (auto stored = FirstLine(path); IsIdentifier(stored)) return stored;
  std::random_device device;
  std::string id;
  static constexpr char kHex[] = "0123456789abcdef";
  // Each digit carries 4 random bits, 128 in all.
  for (int i = 0; i < 32; ++i)
    id.push_back(kHex[device() % 16]);
  // A path without a slash comes back whole from substr, and one directly under the root gives an
  // empty folder; in both cases there is no folder to create.
  const auto folder = path.substr(0, path.find_last_of('/'));
  std::string problem =
      folder.empty() || folder == path ? std::string() : MakePrivateDirectory(folder);
  // The file is made private before the identifier is written. Truncating it afterwards keeps its
  // access mode, so the order leaves no moment when others could read the new content.
  if (problem.empty()) problem = MakePrivateFile(path);
  if (!problem.empty()) {
    if (error) *error = problem;
    return {};
  }
  std::ofstream(path, std::ios::trunc) << id << "\n";
  return id;
}

std::string LinuxDeviceInfo::DeviceName() const {
  char host[256] = {};
  // One byte less than the buffer is offered, so the last zero stays in place even if a long name
  // is cut without a terminator.
  if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return "Unknown";
  return host;
}

std::string LinuxDeviceInfo::DeviceModel() const {
  std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (product.empty()) return "Unknown";
  // The vendor is put in front only if the product does not already start with it: "Acme" and
  // "Book 3" give "Acme Book 3", and so do "Acme" and "Acme Book 3".
  return vendor.empty() || product.rfind(vendor, 0) == 0 ? product : vendor + " " + product;
}

std::string LinuxDeviceInfo::OperatingSystem() const {
  std::string pretty;
  std::ifstream release("/etc/os-release");
  for (std::string line; std::getline(release, line);)
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      // 12 is the length of "PRETTY_NAME=". The quotes around the value are dropped below, so
      // "Example 1.0" on kernel Linux 6.1 reads: Example 1.0 (Linux 6.1).
      pretty = line.substr(12);
      if (pretty.size() >= 2 && (pretty.front() == '"' || pretty.front() == '\''))
        pretty = pretty.substr(1, pretty.size() - 2);
    }
  utsname kernel{};
  uname(&kernel);
  const std::string core = std::string(kernel.sysname) + " " + kernel.release;
  return pretty.empty() ? core : pretty + " (" + core + ")";
}

std::string LinuxDeviceInfo::SystemLanguage() const {
  return LanguageNameFromLocale(SystemLocale());
}

// A variable set to an empty text counts as unset: an empty LC_ALL with LANG=fr_CA.UTF-8 gives
// "fr_CA.UTF-8".
std::string LinuxDeviceInfo::SystemLocale() const {
  // The order in which the C library itself picks the message language.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  return {};
}

std::string LinuxDeviceInfo::UniqueIdentifier() const {
  // Held through the load as well, so that two threads asking at once cannot each make an
  // identifier and return different ones.
  std::lock_guard lock(identifierMutex_);
  if (!identifier_) {
    std::string error;
    // An empty result is stored too. The optional then has a value, so a failure is neither tried
    // again nor logged again by this object.
    identifier_ = LoadOrCreateIdentifier(dataDir_ + "/device_id", &error);
    if (!error.empty())
      Debug::LogError("device: cannot store the device identifier: " + error +
                      "; the device goes without one this run");
  }
  return *identifier_;
}

}  // namespace platform
