// rubout telemetry: the recorded analytics, one readable line per event or user property.

#include <getopt.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "platform/services/analytics_sinks.h"
#include "platform/services/data_paths.h"
#include "telemetry/level_play_stats.h"

namespace {

constexpr const char* kUsage =
    "usage: rubout telemetry [--state-dir DIR] [--name NAME] [--json]\n"
    "       rubout telemetry levels [--state-dir DIR] [--json]\n"
    "Prints the recorded analytics events and user properties, oldest first; --name keeps\n"
    "only records of that name. Texts are quoted, floats always carry a point, ints do not.\n"
    "--json prints each record as one JSON object a line, in the log's own form.\n"
    "'levels' prints per level the starts, solves, tries per solve, solves with a hint used\n"
    "and the median seconds from a level's start to its solve (- where there is none);\n"
    "with --json one JSON object a level, null where there is none.\n"
    "A line of the log that cannot be read is reported on stderr after the rest is printed,\n"
    "and the exit status is then 1.\n"
    "The folder is --state-dir, else $RUBOUT_STATE_DIR, else $XDG_STATE_HOME/rubout, else\n"
    "~/.local/state/rubout.\n";

// Status 2 marks a bad command line, apart from the 1 returned when the log has problems.
int Refuse(const std::string& problem) {
  std::cerr << "rubout telemetry: " << problem << "\n" << kUsage;
  return 2;
}

// Quotes a text so blanks, quotes and control characters stay visible.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  // Unsigned, so the bytes of UTF-8 letters (0x80 and up) don't count as negative, fall under 0x20
  // and get escaped; they pass through unchanged, while a tab becomes \x09.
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

// 17 significant digits are enough to read the same double back, at the price of 0.1 showing as
// 0.10000000000000001. A whole number gets a point, 3 becoming 3.0, while 1e+20 already shows it
// is a float. Infinities and NaN leave first, or they would gain ".0" too.
std::string Number(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  std::string out = text;
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

void PrintReadably(const platform::AnalyticsRecord& record) {
  std::cout << record.time << "  ";
  if (record.kind == platform::AnalyticsRecord::Kind::UserProperty) {
    std::cout << "user property " << record.name << " = " << Quote(record.value) << "\n";
    return;
  }
  std::cout << record.name;
  // Whatever is neither text nor double is taken as a 64-bit integer. Another type in the variant
  // would need its own branch, since std::get throws on a mismatch.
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

// An empty value gives the caller's own placeholder: a bare null that stays valid JSON, or a dash
// in the table.
std::string Fixed(const std::optional<double>& value, int decimals, const char* none) {
  if (!value) return none;
  char text[40];
  std::snprintf(text, sizeof text, "%.*f", decimals, *value);
  return text;
}

// Levels go to stdout first, then the unreadable lines and the summary's own problems to stderr;
// either kind makes the status 1. The heading is left out when there are no levels.
int PrintLevels(const platform::AnalyticsLog& log, bool json) {
  const LevelPlayReport report = SummariseLevelPlay(log.records);
  if (!json && !report.levels.empty())
    std::cout << "level  starts  solves  tries/solve  hinted  median s to solve\n";
  for (const LevelPlayStats& level : report.levels) {
    if (json) {
      std::cout << "{\"level\":" << level.stage << ",\"starts\":" << level.starts
                << ",\"solves\":" << level.solves
                << ",\"tries_per_solve\":" << Fixed(level.TriesPerSolve(), 2, "null")
                << ",\"hinted_solves\":" << level.hintedSolves
                << ",\"median_seconds_to_solve\":" << Fixed(level.MedianSecondsToSolve(), 1, "null")
                << "}\n";
      continue;
    }
    char line[160];
    // Column widths follow the heading's words, such as 17 for "median s to solve", so change both
    // together. The strings behind c_str() are temporaries that live until this whole statement
    // ends, long enough for snprintf.
    std::snprintf(line, sizeof line, "%5d  %6d  %6d  %11s  %6d  %17s\n", level.stage, level.starts,
                  level.solves, Fixed(level.TriesPerSolve(), 1, "-").c_str(), level.hintedSolves,
                  Fixed(level.MedianSecondsToSolve(), 0, "-").c_str());
    std::cout << line;
  }
  std::cout.flush();
  for (const auto& problem : log.errors)
    std::cerr << "rubout telemetry: cannot read " << problem << "\n";
  for (const auto& problem : report.problems)
    std::cerr << "rubout telemetry: " << problem << "\n";
  return log.errors.empty() && report.problems.empty() ? 0 : 1;
}

}  // namespace

// Parses the options, reads the whole log, then prints either the level summary or the records.
// argv[1] becomes words[0], the place of a program name, which getopt_long skips.
int RunTelemetryCommand(int argc, char** argv) {
  std::optional<std::string> stateDir;
  std::optional<std::string> name;
  bool json = false;
  // Starts above the range of a char, so no option code can equal 'h', ':' or '?'.
  enum : int { kStateDir = 256, kName, kJson };
  static const option kOptions[] = {
      {"state-dir", required_argument, nullptr, kStateDir},
      {"name", required_argument, nullptr, kName},
      {"json", no_argument, nullptr, kJson},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  // getopt_long reorders the array it is given: it works on a copy, from after "telemetry",
  // with the word "levels" (wherever it stands among the options) taken out.
  std::vector<std::string> words(argv + 1, argv + argc);
  bool levels = false;
  // A "levels" right after --state-dir or --name is that option's value, so "--name levels" still
  // filters by name. Only the first free one is removed; a second is refused later as an
  // unexpected argument.
  for (size_t i = 1; i < words.size(); ++i)
    if (words[i] == "levels" && words[i - 1] != "--state-dir" && words[i - 1] != "--name") {
      levels = true;
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  // These pointers reach into the strings of words, which must not be changed or resized from here
  // on.
  std::vector<char*> args;
  args.reserve(words.size() + 1);
  for (std::string& word : words)
    args.push_back(word.data());
  args.push_back(nullptr);
  const int count = static_cast<int>(words.size());
  // Zero makes glibc start its scan afresh, whatever an earlier getopt call left behind. opterr =
  // 0 silences getopt's own messages, as Refuse words them here.
  optind = 0;
  opterr = 0;
  for (;;) {
    // getopt_long moves optind past the word it reads, so the index is kept beforehand to quote
    // that word in a refusal. On the first pass optind is still 0 and the word is number 1.
    const int before = optind == 0 ? 1 : optind;
    // The "+" stops at the first word that is no option, left for the check after the loop; the
    // ":" has a missing value reported as ':' rather than '?'.
    const int code = getopt_long(count, args.data(), "+:h", kOptions, nullptr);
    if (code == -1) break;
    const std::string written = before < count ? args[before] : "";
    if (code == ':') return Refuse(written.substr(0, written.find('=')) + " needs a value");
    if (code == '?') return Refuse("unexpected argument \"" + written + "\"");
    if (code == 'h') {
      std::cout << kUsage;
      return 0;
    }
    if (code == kStateDir) stateDir = optarg;
    if (code == kName) name = optarg;
    if (code == kJson) json = true;
  }
  if (optind < count) return Refuse("unexpected argument \"" + std::string(args[optind]) + "\"");

  // Checked after the loop, so the order of the words makes no difference.
  if (levels && name) return Refuse("--name does not go with levels");

  const std::string path = platform::AnalyticsLogPath(platform::DataPaths::StateDir(stateDir));
  const auto log = platform::ReadAnalyticsLog(path);
  // Only a notice: it goes to stderr, keeping stdout free for records, and the status stays 0.
  if (log.records.empty() && log.errors.empty())
    std::cerr << "rubout telemetry: nothing recorded in " << path << "\n";
  if (levels) return PrintLevels(log, json);
  for (const auto& record : log.records) {
    // The name must match exactly, and it filters events and user properties alike; unreadable
    // lines are reported whatever the name.
    if (name && record.name != *name) continue;
    if (json)
      std::cout << platform::AnalyticsRecordToJsonLine(record) << "\n";
    else
      PrintReadably(record);
  }
  // After the records, so what could be read is all there, and last on the terminal.
  std::cout.flush();
  for (const auto& problem : log.errors)
    std::cerr << "rubout telemetry: cannot read " << problem << "\n";
  return log.errors.empty() ? 0 : 1;
}
