/*
 * Turns JSON text, comments allowed, into a configuration that starts from the built-in defaults,
 * so a setting that is absent or rejected keeps its value. LoadConfiguration reads the file and
 * passes it to ParseConfiguration, which parses it and then walks its objects through a Reader.
 * The Reader matches each key with a handler that checks the value and writes it straight into the
 * result. Problems are collected as texts, and the Reader finds their positions in an index that
 * IndexKeys builds from the same text. Parsing must succeed first, because that index scan does no
 * validation of its own.
 */
#include "platform/services/configuration.h"

#include <sys/stat.h>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/json_text.h"
#include "platform/engine/log.h"
#include "platform/services/browser.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Where each key of the text is (line and column), by its path of keys from the root ("[n]" for
// an element of a list), for problems found after parsing: the parsed document keeps no
// positions. One pass over text the parser has already accepted, so only strings, comments and
// brackets matter; lines and columns are counted along the way, so a file of many unknown keys
// costs no more than one of a few.
using KeyPath = std::vector<std::string>;
// Keeps one Container per open bracket and, in step with it, the path to the innermost one. For
// {"ads":{"bannerUnitId":"x"}} it stores {"ads"} and {"ads", "bannerUnitId"}, each at its opening
// quote. A repeated key ends up with its last position.
std::map<KeyPath, TextPosition> IndexKeys(std::string_view text) {
  // expectingKey tells a key from a text value: it is true after an opening brace or a comma and
  // false once the key is read. lastKey names a container opened as that key's value; index does
  // the same for list elements.
  struct Container {
    bool object;
    bool expectingKey;
    std::string lastKey;
    int index;
  };
  std::map<KeyPath, TextPosition> where;
  std::vector<Container> open;
  KeyPath path;
  // The position of `counted` in the text; keys come in text order, so counting only moves on.
  std::size_t counted = 0;
  TextPosition at;
  // Offsets must not decrease between calls, since only the text after the previous offset is
  // counted.
  auto positionOf = [&](std::size_t offset) {
    const std::string_view between = text.substr(counted, offset - counted);
    at = Advanced(at, between);
    counted = offset;
    return at;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      // Quotes and brackets in a comment are not structure. The minimum matters when no newline
      // follows: npos plus the loop's increment would wrap to 0 and start the scan again.
      i = std::min(text.find('\n', i), text.size());
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      // Stops on the closing slash, which the loop's increment then passes.
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '"') {
      const std::size_t start = i;
      bool escaped = false;
      // A backslash also skips the character after it, so an escaped quote does not end the
      // string.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') escaped = true, ++i;
      // Text values and list elements leave here, with i on the closing quote so the loop
      // continues behind it.
      if (open.empty() || !open.back().object || !open.back().expectingKey) continue;
      std::string key(text.substr(start + 1, i - start - 1));
      // The parsed document holds decoded keys, so a key spelled with escapes must be decoded too
      // or lookups would miss it. Keys without a backslash avoid the extra parse.
      if (escaped) {
        Json decoded = Json::parse(text.substr(start, i - start + 1), nullptr, false);
        if (decoded.is_string()) key = decoded.get<std::string>();
      }
      path.push_back(key);
      where[path] = positionOf(start);
      path.pop_back();
      open.back().expectingKey = false;
      open.back().lastKey = std::move(key);
    } else if (c == ',') {
      if (!open.empty() && open.back().object) open.back().expectingKey = true;
      if (!open.empty() && !open.back().object) ++open.back().index;
    } else if (c == '{' || c == '[') {
      // The root container adds nothing to the path, so path stays one shorter than open; closing
      // a bracket keeps the same balance.
      if (!open.empty())
        path.push_back(open.back().object ? open.back().lastKey
                                          : "[" + std::to_string(open.back().index) + "]");
      open.push_back({c == '{', c == '{', {}, 0});
    } else if (c == '}' || c == ']') {
      if (!open.empty()) open.pop_back();
      if (!open.empty() && !path.empty()) path.pop_back();
    }
  }
  return where;
}

// Tracks the path of the object being read and adds problems to the caller's list. It refers to
// the source name and that list without owning them, and its handlers refer to the Reader and to
// their targets, so all of these must outlive the handlers' use.
class Reader {
 public:
  Reader(const std::string& text, const std::string& source, std::vector<std::string>& problems)
      : source_(source), problems_(problems), keys_(IndexKeys(text)) {}

  // A problem with `key` of the object being read, at the key's line and column.
  void Problem(const std::string& key, const std::string& what) {
    // The index is keyed by full paths from the root, so the key joins the path just for the
    // lookup.
    path_.push_back(key);
    auto found = keys_.find(path_);
    path_.pop_back();
    // A key that is not in the index gets a default position, so the problem is still reported.
    const TextPosition at = found == keys_.end() ? TextPosition{} : found->second;
    problems_.push_back(source_ + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                        ": " + what);
  }

  // While one lives, problems are those of the object under `key`.
  class Inside {
   public:
    // Popping in the destructor restores the path on every way out, including an exception. Copies
    // are deleted because each copy would pop once more.
    Inside(Reader& reader, const std::string& key) : reader_(reader) {
      reader_.path_.push_back(key);
    }
    ~Inside() { reader_.path_.pop_back(); }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

   private:
    Reader& reader_;
  };

  // Each setting of an object is read by its handler; unknown keys are reported.
  using Handlers = std::map<std::string, std::function<void(const std::string&, const Json&)>>;
  void Object(const std::string& name, const Json& object, const Handlers& handlers) {
    // Checked before the path is extended, because the key with the wrong kind of value belongs to
    // the enclosing object.
    if (!object.is_object()) {
      Problem(name, "\"" + name + "\" must be an object; its settings keep their defaults");
      return;
    }
    Inside inside(*this, name);
    Fields(name, object, handlers);
  }

  // The settings of the document's root object.
  void Root(const Json& object, const Handlers& handlers) {
    Fields("the configuration", object, handlers);
  }

 private:
  void Fields(const std::string& name, const Json& object, const Handlers& handlers) {
    // The parsed object iterates in sorted key order, so problems are listed in that order and not
    // in the order of the text.
    for (const auto& [key, value] : object.items()) {
      auto handler = handlers.find(key);
      if (handler == handlers.end())
        Problem(key, "unknown setting \"" + key + "\" in " + name + " (ignored)");
      else
        handler->second(key, value);
    }
  }

 public:
  // What a text setting may hold beside its kind: any non-empty text, a web address, or a web
  // address or the empty text (none).
  enum class TextKind { NonEmpty, WebAddress, WebAddressOrNone };

  // Returns a handler that changes target only when the value passes, so a rejected value leaves
  // the default standing.
  auto Text(std::string& target, TextKind kind = TextKind::NonEmpty) {
    return [this, &target, kind](const std::string& key, const Json& value) {
      if (!value.is_string())
        return Problem(key, "\"" + key + "\" must be a text; keeping the default");
      const auto text = value.get<std::string>();
      const bool webAddress = kind != TextKind::NonEmpty;
      // Must come before the address check, which refuses an empty text.
      if (kind == TextKind::WebAddressOrNone && text.empty()) {
        target = text;
        return;
      }
      if (webAddress && !IsWebAddress(text))
        return Problem(key, "\"" + key + "\" must be an http or https address, not \"" + text +
                                "\"; keeping the default");
      if (!webAddress && text.empty())
        return Problem(key, "\"" + key + "\" must not be empty; keeping the default");
      target = text;
    };
  }

  auto Flag(bool& target) {
    return [this, &target](const std::string& key, const Json& value) {
      if (!value.is_boolean())
        return Problem(key, "\"" + key + "\" must be true or false; keeping the default");
      target = value.get<bool>();
    };
  }

  auto Number(double& target, double min, double max) {
    return [this, &target, min, max](const std::string& key, const Json& value) {
      if (!value.is_number())
        return Problem(key, "\"" + key + "\" must be a number; keeping the default");
      const double number = value.get<double>();
      // Both limits are inclusive: with 0..1, a value of 1 is accepted and 1.5 is reported. The
      // negated form also rejects NaN, for which every comparison is false.
      if (!(number >= min && number <= max)) {
        std::ostringstream why;
        why << "\"" << key << "\" is " << number << ", outside " << min << ".." << max
            << "; keeping the default";
        return Problem(key, why.str());
      }
      target = number;
    };
  }

  template <typename T>
  auto Optional(std::optional<T>& target, double min, double max) {
    // Number reports but returns nothing, so success is seen from the local value. With 0..1, a
    // value of 1.5 leaves number at 0, the two differ and target is not touched. This relies on
    // the range including 0, as those passed by ReadUnit do.
    return [this, &target, min, max](const std::string& key, const Json& value) {
      double number = 0;
      Number(number, min, max)(key, value);
      if (value.is_number() && number == value.get<double>()) target = static_cast<T>(number);
    };
  }

 private:
  const std::string& source_;
  std::vector<std::string>& problems_;
  std::map<KeyPath, TextPosition> keys_;
  KeyPath path_;
};

constexpr double kHuge = 1e9;

// Reads the settings of one ad unit into optional fields. A field whose key is absent or whose
// value is rejected is not assigned, which keeps "not given" distinct from a given 0.
void ReadUnit(Reader& reader, const std::string& unitId, const Json& object,
              AdUnitBehaviour& unit) {
  auto text = [&](std::optional<std::string>& target) {
    return [&reader, &target](const std::string& key, const Json& value) {
      // Text refuses an empty value here, so read is non-empty exactly when the value was
      // accepted.
      std::string read;
      reader.Text(read)(key, value);
      if (!read.empty()) target = read;
    };
  };
  reader.Object(unitId, object,
                {{"fillRate", reader.Optional(unit.fillRate, 0, 1)},
                 {"loadLatencySeconds", reader.Optional(unit.loadLatencySeconds, 0, 3600)},
                 {"noFillMessage", text(unit.noFillMessage)},
                 {"showFailureRate", reader.Optional(unit.showFailureRate, 0, 1)},
                 {"showFailureMessage", text(unit.showFailureMessage)}});
}

}  // namespace

ConfigurationResult ParseConfiguration(const std::string& text, const std::string& source) {
  ConfigurationResult result;
  Json root;
  // Text that does not parse yields one problem at the parser's own position and an otherwise
  // default result.
  if (JsonFault fault; !ParseJsonText(text, root, fault, /*comments=*/true)) {
    result.problems.push_back(source + ":" + std::to_string(fault.at.line) + ":" +
                              std::to_string(fault.at.column) + ": not valid JSON (" + fault.what +
                              "); using the built-in defaults for every setting");
    return result;
  }
  if (!root.is_object()) {
    result.problems.push_back(source +
                              ":1:1: the configuration must be a JSON object; using the built-in "
                              "defaults for every setting");
    return result;
  }

  // The handlers below write through these references directly into result, so settings accepted
  // before a problem stay in effect.
  GameConfiguration& c = result.configuration;
  AdSimulationSettings& sim = c.adSimulation;
  // Built only after the text has parsed, as the key index needs.
  Reader reader(text, source, result.problems);

  auto testDevices = [&](const std::string& key, const Json& value) {
    std::vector<std::string> ids;
    if (value.is_array())
      for (const auto& id : value)
        if (id.is_string() && !id.get<std::string>().empty()) ids.push_back(id.get<std::string>());
    // The list is taken whole or not at all: with three entries of which one is empty, ids has 2
    // against 3 and the default stays. An empty list passes and clears the ids.
    if (!value.is_array() || ids.size() != value.size())
      return reader.Problem(
          key, "\"" + key + "\" must be a list of non-empty texts; keeping the default");
    c.testDeviceIds = ids;
  };
  auto viewer = [&](const std::string& key, const Json& value) {
    static const std::map<std::string, AdViewerMode> kModes = {{"manual", AdViewerMode::Manual},
                                                               {"watch", AdViewerMode::WatchToEnd},
                                                               {"close", AdViewerMode::CloseEarly},
                                                               {"tap", AdViewerMode::Tap}};
    // A value that is not a text takes the same path as an unknown word. The match is exact, so
    // "Watch" is refused.
    auto mode = value.is_string() ? kModes.find(value.get<std::string>()) : kModes.end();
    if (mode == kModes.end())
      return reader.Problem(key, "\"" + key +
                                     "\" must be one of \"manual\", \"watch\", \"close\", \"tap\"; "
                                     "keeping the default");
    sim.viewer = mode->second;
  };
  auto seed = [&](const std::string& key, const Json& value) {
    // Null clears the seed, which differs from leaving the key out. Negative numbers and numbers
    // with a fraction, even 5.0, are not unsigned integers and are reported.
    if (value.is_null()) {
      sim.seed.reset();
    } else if (value.is_number_unsigned()) {
      sim.seed = value.get<std::uint64_t>();
    } else {
      reader.Problem(key, "\"" + key + "\" must be a whole number of 0 or more, or null");
    }
  };
  auto units = [&](const std::string& key, const Json& value) {
    if (!value.is_object())
      return reader.Problem(key, "\"" + key + "\" must be an object of ad units");
    // Adds "units" to the path, since this handler walks the entries itself instead of going
    // through Object. A problem in a unit is then looked up under "adSimulation", "units", the
    // unit's id and the key.
    Reader::Inside inside(reader, key);
    for (const auto& [unitId, unit] : value.items())
      ReadUnit(reader, unitId, unit, sim.units[unitId]);
  };
  auto adSimulation = [&](const std::string& key, const Json& value) {
    reader.Object(key, value,
                  {{"fillRate", reader.Number(sim.fillRate, 0, 1)},
                   {"loadLatencySeconds", reader.Number(sim.loadLatencySeconds, 0, 3600)},
                   {"noFillMessage", reader.Text(sim.noFillMessage)},
                   {"showFailureRate", reader.Number(sim.showFailureRate, 0, 1)},
                   {"showFailureMessage", reader.Text(sim.showFailureMessage)},
                   {"durationSeconds", reader.Number(sim.durationSeconds, 0, 3600)},
                   {"rewardType", reader.Text(sim.rewardType)},
                   {"rewardAmount", reader.Number(sim.rewardAmount, 0, kHuge)},
                   {"viewer", viewer},
                   {"seed", seed},
                   {"units", units}});
  };
  auto ads = [&](const std::string& key, const Json& value) {
    reader.Object(key, value,
                  {{"bannerUnitId", reader.Text(c.bannerUnitId)},
                   {"interstitialUnitId", reader.Text(c.interstitialUnitId)},
                   {"hintRewardedUnitId", reader.Text(c.hintRewardedUnitId)},
                   {"dailySpinRewardedUnitId", reader.Text(c.dailySpinRewardedUnitId)},
                   {"shopRewardedUnitId", reader.Text(c.shopRewardedUnitId)},
                   {"testDeviceIds", testDevices}});
  };
  // Nothing is read until this call; the lambdas above only describe what to do. Root runs the
  // handler of each key present, and the handlers for nested objects call back into the Reader for
  // their own keys.
  reader.Root(root,
              {{"ads", ads},
               {"adSimulation", adSimulation},
               {"connectivityProbeUrl",
                reader.Text(c.connectivityProbeUrl, Reader::TextKind::WebAddressOrNone)},
               {"offline", reader.Flag(c.offline)},
               {"privacyPolicyUrl", reader.Text(c.privacyPolicyUrl, Reader::TextKind::WebAddress)},
               {"webRequestTimeoutSeconds", reader.Number(c.webRequestTimeoutSeconds, 0.1, 600)},
               {"pushInboxPollSeconds", reader.Number(c.pushInboxPollSeconds, 0.05, 3600)}});
  return result;
}

ConfigurationResult LoadConfiguration(const std::string& path, bool named) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // The caller's flag only decides how loudly absence is logged: a warning when it is set, a
    // plain message otherwise. Neither case adds a problem to the result.
    if (named)
      Debug::LogWarning("configuration: the file " + path +
                        " does not exist; using the built-in defaults");
    else
      Debug::Log("configuration: no file at " + path + "; using the built-in defaults");
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ConfigurationResult result;
  // A file that fails to open has its fail bit set without end of file, and is reported here
  // instead of being parsed as empty text.
  if (!in.good() && !in.eof()) {
    result.problems.push_back(path + ":1:1: cannot be read; using the built-in defaults");
  } else {
    result = ParseConfiguration(text.str(), path);
  }
  // Problems are logged here and also returned, so a caller that logs them again would repeat
  // them. ParseConfiguration itself logs none.
  for (const auto& problem : result.problems)
    Debug::LogError("configuration: " + problem);
  return result;
}

}  // namespace platform
