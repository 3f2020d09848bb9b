#pragma once
// What the telemetry log says of each level: how often it was started and solved, how many
// tries and hints a solve took and how long, so a designer can see where players stall.

#include <optional>
#include <string>
#include <vector>

#include "platform/services/analytics.h"

/// One level's play, from the "game_stage_start" and "game_stage_end" events of a log.
struct LevelPlayStats {
  /// The level, counted from 1 (the events' "stage_number").
  int stage = 0;
  /// Times the level was put on screen (a start after a restart counts again).
  int starts = 0;
  /// Times it was completed.
  int solves = 0;
  /// The tries of all its solves together ("try_number" of each completion).
  long long tries = 0;
  /// Solves during which a hint was used ("was_use_hint" "True").
  int hintedSolves = 0;
  /// Seconds from each solve's start (the last start of the level before it) to the solve.
  std::vector<long long> secondsToSolve;

  /// Tries per solve (none without a solve).
  std::optional<double> TriesPerSolve() const;
  /// The median of `secondsToSolve` (none without a timed solve); with an even count, the
  /// mean of the middle two.
  std::optional<double> MedianSecondsToSolve() const;
};

/// What was read from the log: each level seen, in level order, and a text per event that
/// could not be used (an event without a readable stage number or time).
struct LevelPlayReport {
  std::vector<LevelPlayStats> levels;
  std::vector<std::string> problems;
};

/// Sums the stage events of `records` (oldest first, as the log holds them) per level.
LevelPlayReport SummariseLevelPlay(const std::vector<platform::AnalyticsRecord>& records);
