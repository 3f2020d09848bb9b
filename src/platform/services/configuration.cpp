#include "platform/services/configuration.h"

#include <sys/stat.h>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/services/browser.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Line of the first occurrence of a key in the text, for problems found after parsing (the JSON
// reader keeps no positions). 1 when not found.
int LineOf(const std::string& text, const std::string& key, std::size_t from = 0) {
  const std::size_t at = text.find("\"" + key + "\"", from);
  if (at == std::string::npos) return 1;
  int line = 1;
  for (std::size_t i = 0; i < at; ++i)
    line += text[i] == '\n';
  return line;
}

class Reader {
 public:
  Reader(const std::string& text, const std::string& source, std::vector<std::string>& problems)
      : text_(text), source_(source), problems_(problems) {}

  void Problem(const std::string& key, const std::string& what) {
    problems_.push_back(source_ + ":" + std::to_string(LineOf(text_, key)) + ": " + what);
  }

  // Each setting of an object is read by its handler; unknown keys are reported.
  using Handlers = std::map<std::string, std::function<void(const std::string&, const Json&)>>;
  void Object(const std::string& name, const Json& object, const Handlers& handlers) {
    if (!object.is_object()) {
      Problem(name, "\"" + name + "\" must be an object; its settings keep their defaults");
      return;
    }
    for (const auto& [key, value] : object.items()) {
      auto handler = handlers.find(key);
      if (handler == handlers.end())
        Problem(key, "unknown setting \"" + key + "\" in " + name + " (ignored)");
      else
        handler->second(key, value);
    }
  }

  auto Text(std::string& target, bool webAddress = false) {
    return [this, &target, webAddress](const std::string& key, const Json& value) {
      if (!value.is_string())
        return Problem(key, "\"" + key + "\" must be a text; keeping the default");
      const auto text = value.get<std::string>();
      if (webAddress && !IsWebAddress(text))
        return Problem(key, "\"" + key + "\" must be an http or https address, not \"" + text +
                                "\"; keeping the default");
      if (!webAddress && text.empty())
        return Problem(key, "\"" + key + "\" must not be empty; keeping the default");
      target = text;
    };
  }

  auto Number(double& target, double min, double max) {
    return [this, &target, min, max](const std::string& key, const Json& value) {
      if (!value.is_number())
        return Problem(key, "\"" + key + "\" must be a number; keeping the default");
      const double number = value.get<double>();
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
    return [this, &target, min, max](const std::string& key, const Json& value) {
      double number = 0;
      Number(number, min, max)(key, value);
      if (value.is_number() && number == value.get<double>()) target = static_cast<T>(number);
    };
  }

 private:
  const std::string& text_;
  const std::string& source_;
  std::vector<std::string>& problems_;
};

constexpr double kHuge = 1e9;

void ReadUnit(Reader& reader, const std::string& unitId, const Json& object,
              AdUnitBehaviour& unit) {
  auto text = [&](std::optional<std::string>& target) {
    return [&reader, &target](const std::string& key, const Json& value) {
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
  try {
    root = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    // The reader gives a byte offset; players and support think in lines.
    const std::size_t at = std::min<std::size_t>(e.byte, text.size());
    int line = 1;
    for (std::size_t i = 0; i + 1 < at; ++i)
      line += text[i] == '\n';
    std::string what = e.what();
    if (auto colon = what.find("syntax error"); colon != std::string::npos)
      what = what.substr(colon);
    result.problems.push_back(source + ":" + std::to_string(line) + ": not valid JSON (" + what +
                              "); using the built-in defaults for every setting");
    return result;
  }
  if (!root.is_object()) {
    result.problems.push_back(source +
                              ":1: the configuration must be a JSON object; using the built-in "
                              "defaults for every setting");
    return result;
  }

  GameConfiguration& c = result.configuration;
  AdSimulationSettings& sim = c.adSimulation;
  Reader reader(text, source, result.problems);

  auto testDevices = [&](const std::string& key, const Json& value) {
    std::vector<std::string> ids;
    if (value.is_array())
      for (const auto& id : value)
        if (id.is_string() && !id.get<std::string>().empty()) ids.push_back(id.get<std::string>());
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
    auto mode = value.is_string() ? kModes.find(value.get<std::string>()) : kModes.end();
    if (mode == kModes.end())
      return reader.Problem(key, "\"" + key +
                                     "\" must be one of \"manual\", \"watch\", \"close\", \"tap\"; "
                                     "keeping the default");
    sim.viewer = mode->second;
  };
  auto seed = [&](const std::string& key, const Json& value) {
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
  reader.Object("the configuration", root,
                {{"ads", ads},
                 {"adSimulation", adSimulation},
                 {"connectivityProbeUrl", reader.Text(c.connectivityProbeUrl, true)},
                 {"privacyPolicyUrl", reader.Text(c.privacyPolicyUrl, true)},
                 {"webRequestTimeoutSeconds", reader.Number(c.webRequestTimeoutSeconds, 0.1, 600)},
                 {"pushInboxPollSeconds", reader.Number(c.pushInboxPollSeconds, 0.05, 3600)}});
  return result;
}

ConfigurationResult LoadConfiguration(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    Debug::Log("configuration: no file at " + path + "; using the built-in defaults");
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ConfigurationResult result;
  if (!in.good() && !in.eof()) {
    result.problems.push_back(path + ":1: cannot be read; using the built-in defaults");
  } else {
    result = ParseConfiguration(text.str(), path);
  }
  for (const auto& problem : result.problems)
    Debug::LogError("configuration: " + problem);
  return result;
}

}  // namespace platform
