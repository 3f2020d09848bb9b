/*
 * Turns a list of analytics records into totals per level in a single pass. SummariseLevelPlay
 * remembers the latest start of each level, and an end record is timed against that start and uses
 * it up, so the records must come oldest first. Value and Whole read the parameters strictly, and
 * text that is not entirely a number counts as absent. The averages are worked out on request from
 * the collected totals.
 */
#include "telemetry/level_play_stats.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/services/date_time.h"
#include "telemetry/analytic_manager.h"

using platform::AnalyticsRecord;

namespace {

// The text of a parameter, whatever way it was sent (numbers as the tracker sends them are
// decimal text, but a log written by other code may hold a number).
std::optional<std::string> Value(const AnalyticsRecord& record, const std::string& name) {
  // The first parameter with the name decides; later ones of the same name are not looked at.
  for (const auto& p : record.parameters) {
    if (p.name != name) continue;
    if (const auto* text = std::get_if<std::string>(&p.value)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&p.value)) return std::to_string(*whole);
    return std::nullopt;  // a fraction is no stage or try count
  }
  return std::nullopt;
}

// The whole text must be a number that fits: "12" gives 12, while "12a", " 12" and "+12" give
// none. "-3" is accepted, so callers check the range themselves.
std::optional<long long> Whole(const AnalyticsRecord& record, const std::string& name) {
  const std::optional<std::string> text = Value(record, name);
  if (!text || text->empty()) return std::nullopt;
  long long value = 0;
  const char* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> LevelPlayStats::TriesPerSolve() const {
  if (solves == 0) return std::nullopt;
  return static_cast<double>(tries) / solves;
}

// Sorts a copy, so the stored times keep their log order. For 30, 10, 20, 40 the middle two are 20
// and 30, giving 25; for 30, 10, 20 it is 20.
std::optional<double> LevelPlayStats::MedianSecondsToSolve() const {
  if (secondsToSolve.empty()) return std::nullopt;
  std::vector<long long> sorted = secondsToSolve;
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  return n % 2 ? static_cast<double>(sorted[n / 2])
               : (static_cast<double>(sorted[n / 2 - 1]) + static_cast<double>(sorted[n / 2])) / 2;
}

LevelPlayReport SummariseLevelPlay(const std::vector<AnalyticsRecord>& records) {
  std::map<int, LevelPlayStats> levels;
  // Starts still waiting for their end, by level; a restart overwrites the earlier time.
  std::map<int, platform::DateTime> lastStart;
  LevelPlayReport report;
  for (size_t i = 0; i < records.size(); ++i) {
    const AnalyticsRecord& r = records[i];
    if (r.kind != AnalyticsRecord::Kind::Event) continue;
    const bool start = r.name == AnalyticManager::EventGameStageStart;
    const bool end = r.name == AnalyticManager::EventGameStageEnd;
    if (!start && !end) continue;
    // Counts from 1 over all records, not just stage events, so the number gives the position in
    // the list.
    const std::string which = "record " + std::to_string(i + 1) + " (" + r.name + ")";
    const std::optional<long long> stage = Whole(r, AnalyticManager::ParameterStageNumber);
    // Checked before the map is touched, so a bad number creates no level. The upper bound also
    // keeps the cast to int within range.
    if (!stage || *stage < 1 || *stage > 1000000) {
      report.problems.push_back(which + ": no stage number from 1");
      continue;
    }
    const int n = static_cast<int>(*stage);
    LevelPlayStats& level = levels[n];
    level.stage = n;
    const platform::DateTimeParseResult time = platform::ParseDateTime(r.time);
    // The event is still counted below; only its timing is lost.
    if (!time) report.problems.push_back(which + ": time '" + r.time + "': " + time.error);
    if (start) {
      ++level.starts;
      if (time) lastStart[n] = *time.value;
      continue;
    }
    ++level.solves;
    const std::optional<long long> tries = Whole(r, AnalyticManager::ParameterTryNumber);
    // A missing, unreadable or negative try count adds nothing, though the solve still counts.
    if (tries && *tries >= 0) level.tries += *tries;
    if (Value(r, AnalyticManager::ParameterWasUseHint) == std::optional<std::string>("True"))
      ++level.hintedSolves;
    // Timed from the start that led to it; a solve with no start before it, or an unreadable
    // or backward clock, is counted but not timed.
    if (auto it = lastStart.find(n); it != lastStart.end() && time) {
      // With starts at 10:00:00 and 10:05:00 and the end at 10:06:30, this gives 90 seconds.
      const long long seconds = (*time.value - it->second).TotalSeconds();
      if (seconds >= 0) level.secondsToSolve.push_back(seconds);
      // Used up, so a second end without a new start is not timed from it.
      lastStart.erase(it);
    }
  }
  // The map is walked in ascending stage order, which gives the report its order.
  for (auto& [stage, level] : levels)
    report.levels.push_back(std::move(level));
  return report;
}
