// Per-level play from the stage events of a telemetry log: starts, solves, tries, hints and
// the time from a level's start to its solve.
#include "telemetry/level_play_stats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using platform::AnalyticsRecord;

namespace {

AnalyticsRecord Start(const std::string& time, int stage) {
  return {AnalyticsRecord::Kind::Event,
          time,
          "game_stage_start",
          {{"stage_number", std::to_string(stage)}, {"try_number", std::string("0")}},
          ""};
}

AnalyticsRecord Solve(const std::string& time, int stage, int tries, bool hint) {
  return {AnalyticsRecord::Kind::Event,
          time,
          "game_stage_end",
          {{"stage_number", std::to_string(stage)},
           {"try_number", std::to_string(tries)},
           {"eraser_type", std::string("classic")},
           {"was_use_hint", std::string(hint ? "True" : "False")}},
          ""};
}

TEST(LevelPlayStats, CountsEachLevelsStartsSolvesTriesAndHints) {
  const std::vector<AnalyticsRecord> log = {
      Start("2024-01-01 10:00:00", 1),
      Solve("2024-01-01 10:00:20", 1, 1, false),
      Start("2024-01-01 10:00:21", 2),
      // Left for the menu and back: the level starts again, and the solve is timed from there.
      Start("2024-01-01 10:05:00", 2),
      {AnalyticsRecord::Kind::Event,
       "2024-01-01 10:05:10",
       "button_click",
       {{"button_name", std::string("button_hint")}},
       ""},
      Solve("2024-01-01 10:06:30", 2, 4, true),
      {AnalyticsRecord::Kind::UserProperty, "2024-01-01 10:06:30", "coin", {}, "120"},
      // Played again from the level list.
      Start("2024-01-02 09:00:00", 1),
      Solve("2024-01-02 09:00:40", 1, 2, true),
      Start("2024-01-02 09:01:00", 1),
      Solve("2024-01-02 09:01:30", 1, 3, false),
      Start("2024-01-02 09:02:00", 3),
  };
  const LevelPlayReport report = SummariseLevelPlay(log);
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  ASSERT_EQ(report.levels.size(), 3u);
  const LevelPlayStats& one = report.levels[0];
  EXPECT_EQ(one.stage, 1);
  EXPECT_EQ(one.starts, 3);
  EXPECT_EQ(one.solves, 3);
  EXPECT_DOUBLE_EQ(*one.TriesPerSolve(), 2.0);
  EXPECT_EQ(one.hintedSolves, 1);
  EXPECT_DOUBLE_EQ(*one.MedianSecondsToSolve(), 30.0);  // of 20, 40 and 30
  const LevelPlayStats& two = report.levels[1];
  EXPECT_EQ(two.starts, 2);
  EXPECT_EQ(two.solves, 1);
  EXPECT_EQ(two.hintedSolves, 1);
  EXPECT_DOUBLE_EQ(*two.MedianSecondsToSolve(), 90.0);
  // Started, never solved: where a player stalls.
  const LevelPlayStats& three = report.levels[2];
  EXPECT_EQ(three.stage, 3);
  EXPECT_EQ(three.starts, 1);
  EXPECT_EQ(three.solves, 0);
  EXPECT_FALSE(three.TriesPerSolve());
  EXPECT_FALSE(three.MedianSecondsToSolve());
}

TEST(LevelPlayStats, TheMedianOfAnEvenCountIsTheMeanOfTheMiddleTwo) {
  LevelPlayStats level;
  level.secondsToSolve = {50, 10, 40, 20};
  EXPECT_DOUBLE_EQ(*level.MedianSecondsToSolve(), 30.0);
}

TEST(LevelPlayStats, EventsItCannotUseAreNamedAndTheRestIsCounted) {
  AnalyticsRecord numbered = Start("2024-01-01 10:00:00", 4);
  numbered.parameters[0].value = std::int64_t{4};  // a stage sent as a number still counts
  AnalyticsRecord noStage = Solve("2024-01-01 10:00:00", 1, 1, false);
  noStage.parameters.erase(noStage.parameters.begin());
  const std::vector<AnalyticsRecord> log = {
      numbered,
      Start("2024-01-01 10:00:00", 0),
      Start("2024-01-01 10:00:00", 5),
      noStage,
      {AnalyticsRecord::Kind::Event,
       "2024-01-01 10:00:00",
       "game_stage_start",
       {{"stage_number", std::string("5b")}},
       ""},
      // A solve with an unreadable time is counted, not timed.
      Solve("yesterday", 5, 2, false),
      // A solve before any start of its level is counted, not timed.
      Solve("2024-01-01 10:01:00", 6, 1, false),
  };
  const LevelPlayReport report = SummariseLevelPlay(log);
  ASSERT_EQ(report.problems.size(), 4u);
  EXPECT_EQ(report.problems[0], "record 2 (game_stage_start): no stage number from 1");
  EXPECT_EQ(report.problems[1], "record 4 (game_stage_end): no stage number from 1");
  EXPECT_EQ(report.problems[2], "record 5 (game_stage_start): no stage number from 1");
  EXPECT_NE(report.problems[3].find("record 6 (game_stage_end): time 'yesterday'"),
            std::string::npos);
  ASSERT_EQ(report.levels.size(), 3u);
  EXPECT_EQ(report.levels[0].stage, 4);
  EXPECT_EQ(report.levels[0].starts, 1);
  EXPECT_EQ(report.levels[1].solves, 1);
  EXPECT_TRUE(report.levels[1].secondsToSolve.empty());
  EXPECT_EQ(report.levels[2].solves, 1);
  EXPECT_TRUE(report.levels[2].secondsToSolve.empty());
}

}  // namespace
