// rubout telemetry: the recorded analytics, one readable line per event or user property.

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "commands.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/data_paths.h"

namespace {

constexpr const char* kUsage =
    "usage: rubout telemetry [--state-dir DIR] [--name NAME]\n"
    "Prints the recorded analytics events and user properties, oldest first; --name keeps\n"
    "only records of that name. Texts are quoted, floats always carry a point, ints do not.\n"
    "The folder is --state-dir, else $RUBOUT_STATE_DIR, else $XDG_STATE_HOME/rubout, else\n"
    "~/.local/state/rubout.\n";

// Quotes a text so blanks, quotes and control characters stay visible.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Number(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  std::string out = text;
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

}  // namespace

int RunTelemetryCommand(int argc, char** argv) {
  std::optional<std::string> stateDir;
  std::optional<std::string> name;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--state-dir" || arg == "--name") && i + 1 < argc) {
      (arg == "--name" ? name : stateDir) = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "rubout telemetry: unexpected argument \"" << arg << "\"\n" << kUsage;
      return 2;
    }
  }
  const std::string path = platform::AnalyticsLogPath(platform::DataPaths::StateDir(stateDir));
  const auto log = platform::ReadAnalyticsLog(path);
  for (const auto& problem : log.errors)
    std::cerr << "rubout telemetry: skipped " << problem << "\n";
  if (log.records.empty() && log.errors.empty())
    std::cerr << "rubout telemetry: nothing recorded in " << path << "\n";
  for (const auto& record : log.records) {
    if (name && record.name != *name) continue;
    std::cout << record.time << "  ";
    if (record.kind == platform::AnalyticsRecord::Kind::UserProperty) {
      std::cout << "user property " << record.name << " = " << Quote(record.value) << "\n";
      continue;
    }
    std::cout << record.name;
    for (const auto& parameter : record.parameters) {
      std::cout << " " << parameter.name << "=";
      if (const auto* text = std::get_if<std::string>(&parameter.value))
        std::cout << Quote(*text);
      else if (const auto* real = std::get_if<double>(&parameter.value))
        std::cout << Number(*real);
      else
        std::cout << std::get<std::int64_t>(parameter.value);
    }
    std::cout << "\n";
  }
  return 0;
}
