// rubout prefs: the settings store from the command line, for support and for tests.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "platform/services/data_paths.h"
#include "platform/services/profile_lock.h"
#include "platform/services/settings_store.h"

namespace {

// Reads and edits the settings store from the command line. Arguments are split into options and
// plain words, and the word count is checked for the command before the data folder is touched. A
// command that changes something then takes the profile lock, the store is opened, and the command
// runs against it. Results go to stdout and complaints to stderr. The exit status is 0 on success,
// 1 when the store, the lock or the key fails the request, and 2 for a badly formed command line.
constexpr const char* kUsage =
    "usage: rubout prefs [--data-dir DIR] <command>\n"
    "  list [--json]             every key with its type and value, tab-separated; tabs,\n"
    "                            newlines, returns and backslashes in keys and values are\n"
    "                            written \\t \\n \\r \\\\ (--json: one JSON object a line)\n"
    "  get [--typed] KEY         the value of KEY alone (--typed: its type, a tab, the value);\n"
    "                            exit 1 when absent\n"
    "  set KEY int|float|string VALUE\n"
    "  delete KEY\n"
    "  clear --yes               delete every key\n"
    "The data folder is --data-dir, else $RUBOUT_DATA_DIR, else $XDG_DATA_HOME/rubout,\n"
    "else ~/.local/share/rubout.\n";

// Returns the status instead of exiting, so callers write `return Usage(...)` and any lock or
// store already open is released normally.
int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "rubout prefs: " << problem << "\n";
  std::cerr << kUsage;
  return 2;
}

// The whole text must be the number: "12x" stops at the x and is refused, as are "1.5", "+5" and a
// leading space. "2147483648" is refused as out of range rather than wrapped.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// strtof skips leading spaces, but anything left after the number is refused. It also reads "inf"
// and "nan", and turns "1e99" into infinity, so the finite check is what keeps those out of the
// store.
std::optional<float> ParseFloat(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A key or value on one line of `list`: control characters that would break the columns or
// the lines are written as escapes, and so is the escape character itself.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      // Escaping the backslash keeps the output reversible: a real tab becomes \t, while a
      // backslash followed by the letter t becomes \\t.
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// One entry as a JSON object, its value with its own type (ints and floats are numbers).
std::string JsonLine(const platform::SettingEntry& entry, const platform::SettingsStore& store) {
  nlohmann::ordered_json line;
  line["key"] = entry.key;
  line["type"] = platform::SettingTypeName(entry.type);
  // The entry carries its value as text; numbers are fetched again through the typed getters so
  // that JSON shows 5 and not "5".
  if (entry.type == platform::SettingType::Int)
    line["value"] = store.GetInt(entry.key);
  else if (entry.type == platform::SettingType::Float)
    line["value"] = store.GetFloat(entry.key);
  else
    line["value"] = entry.value;
  // Indent -1 keeps the object on one line. With the replace handler, bytes that are not valid
  // UTF-8 become the replacement character; the default handler would throw and end the listing.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Takes `flag` out of words when it is there; returns whether it was.
bool TakeFlag(std::vector<std::string>& words, const std::string& flag) {
  // The search starts after the command word, so words must not be empty. Only the first match
  // goes: `get --typed --typed` still reads a key named "--typed".
  auto it = std::find(words.begin() + 1, words.end(), flag);
  if (it == words.end()) return false;
  words.erase(it);
  return true;
}

}  // namespace

int RunPrefsCommand(int argc, char** argv) {
  std::optional<std::string> dataDir;
  std::vector<std::string> words;
  // Starts past the program name and "prefs". Options are recognised anywhere, even after the
  // command, and the last --data-dir wins.
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data-dir") {
      if (++i >= argc) return Usage("--data-dir needs a folder");
      dataDir = argv[i];
    } else if (arg.rfind("--data-dir=", 0) == 0) {
      dataDir = arg.substr(std::strlen("--data-dir="));
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty()) return Usage("no command given");
  const std::string command = words[0];
  // Flags are taken out before the words are counted, and only for their own command, so `set KEY
  // string --json` stores "--json" as the value.
  const bool json = command == "list" && TakeFlag(words, "--json");
  const bool typed = command == "get" && TakeFlag(words, "--typed");
  auto expect = [&](std::size_t count) { return words.size() == count; };
  // These counts guard every later words[1] to words[3]; the indexing below relies on them.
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
  // Reading goes on beside a running game; a change is refused while one runs, since the game
  // would write its own values over it (and keeps playing with what it read at the start).
  std::unique_ptr<platform::ProfileLock> lock;
  if (command != "list" && command != "get") {
    platform::ProfileLock::Refusal refusal{};
    std::string lockError;
    // The lock is declared before the store, so it is destroyed after it and still held while the
    // store closes. Only Busy stops the command here.
    lock = platform::ProfileLock::Acquire(folder, &refusal, &lockError);
    if (!lock && refusal == platform::ProfileLock::Refusal::Busy) {
      std::cerr << platform::kProfileInUse << "\n";
      return 1;
    }
  }
  // Values that would go only to memory are lost when the command exits: refuse instead.
  std::string failure;
  auto store = platform::OpenSettingsStore(folder, &failure);
  if (!failure.empty()) {
    std::cerr << "rubout prefs: " << failure << "\n";
    return 1;
  }

  if (command == "list") {
    for (const auto& entry : store->Entries()) {
      if (json)
        std::cout << JsonLine(entry, *store) << "\n";
      else
        std::cout << Escaped(entry.key) << "\t" << platform::SettingTypeName(entry.type) << "\t"
                  << Escaped(entry.value) << "\n";
    }
    return 0;
  }
  if (command == "get") {
    // Searching the entries tells an absent key from one holding an empty or zero value. The value
    // is printed unescaped, so one with newlines spans several lines.
    for (const auto& entry : store->Entries()) {
      if (entry.key != words[1]) continue;
      if (typed) std::cout << platform::SettingTypeName(entry.type) << "\t";
      std::cout << entry.value << "\n";
      return 0;
    }
    std::cerr << "rubout prefs: no key \"" << words[1] << "\" in " << folder << "\n";
    return 1;
  }
  if (command == "delete") return store->DeleteKey(words[1]) ? 0 : 1;
  if (command == "clear") return store->DeleteAll() ? 0 : 1;

  // Only `set` gets this far, with exactly four words. Its type and value are checked before
  // anything is written, so a refused value leaves the old setting in place.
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
