// rubout prefs: the settings store from the command line, for support and for tests.

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "platform/services/data_paths.h"
#include "platform/services/settings_store.h"

namespace {

constexpr const char* kUsage =
    "usage: rubout prefs [--data-dir DIR] <command>\n"
    "  list                      every key with its type and value\n"
    "  get KEY                   the value of KEY (exit 1 when absent)\n"
    "  set KEY int|float|string VALUE\n"
    "  delete KEY\n"
    "  clear --yes               delete every key\n"
    "The data folder is --data-dir, else $RUBOUT_DATA_DIR, else $XDG_DATA_HOME/rubout,\n"
    "else ~/.local/share/rubout.\n";

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "rubout prefs: " << problem << "\n";
  std::cerr << kUsage;
  return 2;
}

std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

int RunPrefsCommand(int argc, char** argv) {
  std::optional<std::string> dataDir;
  std::vector<std::string> words;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data-dir") {
      if (++i >= argc) return Usage("--data-dir needs a folder");
      dataDir = argv[i];
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return Usage("no command given");
  const std::string& command = words[0];
  auto expect = [&](std::size_t count) { return words.size() == count; };
  if (command == "clear" && !(expect(2) && words[1] == "--yes"))
    return Usage("clear deletes every setting; confirm with: clear --yes");
  if ((command == "get" || command == "delete") && !expect(2))
    return Usage(command + " needs exactly one KEY");
  if (command == "set" && !expect(4)) return Usage("set needs KEY, a type and VALUE");
  if (command == "list" && !expect(1)) return Usage("list takes no arguments");
  if (command != "list" && command != "get" && command != "set" && command != "delete" &&
      command != "clear")
    return Usage("unknown command \"" + command + "\"");

  const std::string folder = platform::DataPaths::DataDir(dataDir);
  // Values that would go only to memory are lost when the command exits: refuse instead.
  std::string failure;
  auto store = platform::OpenSettingsStore(folder, &failure);
  if (!failure.empty()) {
    std::cerr << "rubout prefs: " << failure << "\n";
    return 1;
  }

  if (command == "list") {
    for (const auto& entry : store->Entries())
      std::cout << entry.key << "\t" << platform::SettingTypeName(entry.type) << "\t" << entry.value
                << "\n";
    return 0;
  }
  if (command == "get") {
    const auto type = store->TypeOf(words[1]);
    if (!type) {
      std::cerr << "rubout prefs: no key \"" << words[1] << "\" in " << folder << "\n";
      return 1;
    }
    for (const auto& entry : store->Entries())
      if (entry.key == words[1])
        std::cout << platform::SettingTypeName(entry.type) << "\t" << entry.value << "\n";
    return 0;
  }
  if (command == "delete") return store->DeleteKey(words[1]) ? 0 : 1;
  if (command == "clear") return store->DeleteAll() ? 0 : 1;

  const std::string& key = words[1];
  const auto type = platform::SettingTypeFromName(words[2]);
  const std::string& text = words[3];
  if (!type) return Usage("unknown type \"" + words[2] + "\" (int, float or string)");
  bool stored = false;
  if (*type == platform::SettingType::Int) {
    auto value = ParseInt(text);
    if (!value) return Usage("\"" + text + "\" is not an int (a whole number in 32 bits)");
    stored = store->SetInt(key, *value);
  } else if (*type == platform::SettingType::Float) {
    auto value = ParseFloat(text);
    if (!value) return Usage("\"" + text + "\" is not a finite float");
    stored = store->SetFloat(key, *value);
  } else {
    stored = store->SetString(key, text);
  }
  return stored ? 0 : 1;
}
