/*
 * Checks the calendar type, its text form, the spans between moments and the two clocks. The text
 * tests write a moment and read it back, and the arithmetic tests rely on the same pair to show
 * that a result at the edge of the calendar can still be read. The clock tests come last and
 * compare what a clock returns with moments built from fields.
 */
#include "platform/services/date_time.h"

#include <gtest/gtest.h>

#include "platform/services/clock.h"

namespace platform {
namespace {

// Builds a moment from fields for the tests. Fields that do not form a date fail the test but
// still return a default moment, so no empty optional is read. EXPECT is used because ASSERT
// returns without a value and would not compile in a function that returns one.
DateTime At(int y, int mo, int d, int h, int mi, int s) {
  auto t = DateTime::FromFields(y, mo, d, h, mi, s);
  EXPECT_TRUE(t.has_value());
  return t.value_or(DateTime());
}

TEST(DateTimeText, RoundTripsAcrossTheCalendar) {
  const DateTime moments[] = {At(1, 1, 1, 0, 0, 0),         At(2024, 2, 29, 23, 59, 59),
                              At(1999, 12, 31, 0, 0, 1),    At(2100, 3, 1, 12, 30, 5),
                              At(9999, 12, 31, 23, 59, 59), At(2025, 7, 4, 9, 5, 7)};
  for (const DateTime& moment : moments) {
    const std::string text = moment.ToText();
    auto parsed = ParseDateTime(text);
    // Stops before the value is read, since a failed parse has none.
    ASSERT_TRUE(parsed) << text << ": " << parsed.error;
    EXPECT_EQ(*parsed.value, moment) << text;
    EXPECT_EQ(parsed.value->ToText(), text);
    EXPECT_TRUE(parsed.error.empty());
  }
  // A round trip would succeed with any form that the writer and reader agree on; this literal
  // pins the form itself, with its zero padding.
  EXPECT_EQ(At(2024, 3, 9, 8, 7, 6).ToText(), "2024-03-09 08:07:06");
}

TEST(DateTimeText, RejectsAnythingButTheExactForm) {
  const char* garbled[] = {
      "",
      "2024-03-09",
      "2024-03-09 08:07",
      "2024-03-09T08:07:06",  // other separator
      "2024/03/09 08:07:06",
      " 2024-03-09 08:07:06",  // leading blank
      "2024-03-09 08:07:06 ",
      "2024-3-09 08:07:06",   // unpadded month
      "2024-02-30 10:00:00",  // no such day
      "2023-02-29 10:00:00",  // not a leap year
      "2024-13-01 10:00:00",
      "2024-00-10 10:00:00",
      "2024-01-01 24:00:00",
      "2024-01-01 10:60:00",
      "2024-01-01 10:00:60",
      "0000-01-01 10:00:00",
      "+024-01-01 10:00:00",
      "2024-01-01 1a:00:00",
      "3/9/2024 8:07:06 AM",  // another locale's form
  };
  for (const char* text : garbled) {
    auto parsed = ParseDateTime(text);
    // The text after << is built only when the parse wrongly succeeded, which is the case in which
    // there is a value to print.
    EXPECT_FALSE(parsed) << "accepted \"" << text << "\" as " << parsed.value->ToText();
    EXPECT_NE(parsed.error.find("not a date-time text"), std::string::npos) << parsed.error;
  }
}

TEST(DateTimeArithmetic, ResultsStayInsideTheCalendarSoTheyReadBack) {
  // Results past either end stop at the last or first second of the calendar. Noon on the last day
  // plus one day gives 23:59:59 of that same day. The second row reaches the last second exactly,
  // so it needs no limiting and shows that the limit does not cut in too early.
  const struct {
    DateTime from;
    TimeSpan by;
    DateTime expected;
  } cases[] = {
      {At(9999, 12, 31, 12, 0, 0), TimeSpan::FromDays(1), At(9999, 12, 31, 23, 59, 59)},
      {At(9999, 12, 31, 23, 59, 58), TimeSpan::FromSeconds(1), At(9999, 12, 31, 23, 59, 59)},
      {At(9999, 1, 1, 0, 0, 0), TimeSpan::FromDays(365 * 5), At(9999, 12, 31, 23, 59, 59)},
      {At(1, 1, 1, 12, 0, 0), TimeSpan::FromDays(-1), At(1, 1, 1, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    const DateTime result = c.from + c.by;
    EXPECT_EQ(result, c.expected) << c.from.ToText();
    const DateTimeParseResult back = ParseDateTime(result.ToText());
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, c.expected);
  }
}

// The time of day stays as it is when days are added. 2024 is a leap year, so 28 February leads to
// the 29th, and one day back from 1 March does too.
TEST(DateTimeArithmetic, AddingADayCrossesMonthYearAndLeapDay) {
  EXPECT_EQ(At(2024, 2, 28, 18, 0, 0).AddDays(1), At(2024, 2, 29, 18, 0, 0));
  EXPECT_EQ(At(2024, 2, 29, 18, 0, 0).AddDays(1), At(2024, 3, 1, 18, 0, 0));
  EXPECT_EQ(At(2023, 12, 31, 23, 59, 59).AddDays(1), At(2024, 1, 1, 23, 59, 59));
  EXPECT_EQ(At(2024, 3, 1, 0, 0, 0).AddDays(-1), At(2024, 2, 29, 0, 0, 0));
  EXPECT_EQ(At(2024, 1, 1, 0, 0, 0) + TimeSpan::FromSeconds(-1), At(2023, 12, 31, 23, 59, 59));
}

TEST(DateTimeArithmetic, SpansSplitIntoComponents) {
  struct Case {
    std::int64_t seconds;
    std::int64_t days;
    int hours, minutes, secs;
  };
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Negative spans are cut towards zero: -3661
  // gives 0 days and -1 for each of the rest, where rounding down would give -1 day and 22:58:59.
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {59, 0, 0, 0, 59},
      {3661, 0, 1, 1, 1},
      {86399, 0, 23, 59, 59},
      {90061, 1, 1, 1, 1},     // more than a day: hours are those beyond whole
                               // days
      {-3661, 0, -1, -1, -1},  // a clock in the past gives negative components
  };
  for (const Case& c : cases) {
    const TimeSpan span = TimeSpan::FromSeconds(c.seconds);
    EXPECT_EQ(span.Days(), c.days) << c.seconds;
    EXPECT_EQ(span.Hours(), c.hours) << c.seconds;
    EXPECT_EQ(span.Minutes(), c.minutes) << c.seconds;
    EXPECT_EQ(span.Seconds(), c.secs) << c.seconds;
    EXPECT_EQ(span.TotalSeconds(), c.seconds);
  }
  // From 28 February 23:30, two days lead over the leap day to 1 March 23:30, and another hour and
  // a half to 2 March 01:00.
  const TimeSpan gap = At(2024, 3, 2, 1, 0, 0) - At(2024, 2, 28, 23, 30, 0);
  EXPECT_EQ(gap.TotalSeconds(), 2 * 86400 + 3600 + 30 * 60);
  EXPECT_EQ(gap.Days(), 2);
  EXPECT_EQ(gap.Hours(), 1);
  EXPECT_EQ(gap.Minutes(), 30);
  EXPECT_LT(At(2024, 1, 1, 0, 0, 0), At(2024, 1, 1, 0, 0, 1));
}

TEST(FakeClock, MovesOnlyWhenTold) {
  FakeClock clock(At(2024, 5, 1, 10, 0, 0));
  EXPECT_EQ(clock.Now(), At(2024, 5, 1, 10, 0, 0));
  clock.Advance(TimeSpan::FromDays(1) + TimeSpan::FromSeconds(5));
  EXPECT_EQ(clock.Now(), At(2024, 5, 2, 10, 0, 5));
  // Set may also move the clock backwards.
  clock.Set(At(2000, 1, 1, 0, 0, 0));
  EXPECT_EQ(clock.Now(), At(2000, 1, 1, 0, 0, 0));
}

TEST(SystemClock, NowIsAValidMomentThatRoundTrips) {
  SystemClock clock;
  // Read once and kept, because a second call could fall into the next second and spoil the
  // comparison.
  const DateTime now = clock.Now();
  EXPECT_GE(now.Year(), 2020);
  auto parsed = ParseDateTime(now.ToText());
  ASSERT_TRUE(parsed);
  // The text ends at whole seconds, so this also requires that the clock's moment carries no finer
  // part that would be lost.
  EXPECT_EQ(*parsed.value, now);
}

}  // namespace
}  // namespace platform
