/*
 * Converts between calendar fields, a count of seconds since 0001-01-01 and the stored text.
 * FromFields is the gate for outside values, and ParseDateTime passes its numbers through it, so
 * impossible dates are turned away in one place. Ticks and FromTicks are inverses built on
 * DaysFromCivil and CivilFromDays; the header's arithmetic and comparisons go through them, so
 * both day conversions must keep the same day 0.
 */
#include "platform/services/date_time.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table and must be 1..12; FromFields checks the month before it calls this.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 0001-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil,
// shifted so that day 0 is 0001-01-01).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years run from March here, which puts the leap day at the end; January and February count to
  // the year before. For 0001-01-01, y becomes 0, doy is (153 * 10 + 2) / 5 + 1 - 1 = 306, doe is
  // 306 too, and 306 - 719468 + 719162 gives day 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy =
      (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
  const std::int64_t z = days - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March (0) to February (11). Day 0 has doy 306, so mp is 1532 / 153 = 10,
  // d is 306 - 306 + 1 = 1 and m is 1; adding (m <= 2) then turns year 0 back into 1.
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// 9999-12-31 23:59:59: 3652058 whole days after 0001-01-01, and the last second of that day.
constexpr std::int64_t kMaxTicks = 3652058LL * 86400 + 86399;

}  // namespace

std::optional<DateTime> DateTime::FromFields(int year, int month, int day, int hour, int minute,
                                             int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  DateTime t;
  t.year_ = year;
  t.month_ = month;
  t.day_ = day;
  t.hour_ = hour;
  t.minute_ = minute;
  t.second_ = second;
  return t;
}

std::int64_t DateTime::Ticks() const {
  return DaysFromCivil(year_, month_, day_) * 86400 + hour_ * 3600 + minute_ * 60 + second_;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
  // Keeps the year within 1..9999 and the division and remainder below free of negative values. A
  // shift beyond either end stops at that end, so the time of day is not kept there.
  ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
  DateTime t;
  // For example, 90061 ticks are 1 day and 3661 seconds: 0001-01-02 01:01:01.
  CivilFromDays(ticks / 86400, t.year_, t.month_, t.day_);
  const std::int64_t rest = ticks % 86400;
  t.hour_ = static_cast<int>(rest / 3600);
  t.minute_ = static_cast<int>(rest / 60 % 60);
  t.second_ = static_cast<int>(rest % 60);
  return t;
}

std::string DateTime::ToText() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year_, month_, day_, hour_,
                minute_, second_);
  return text;
}

DateTimeParseResult ParseDateTime(std::string_view text) {
  static constexpr std::string_view kForm = "YYYY-MM-DD HH:MM:SS";
  auto reject = [&](const std::string& why) {
    return DateTimeParseResult{std::nullopt, "not a date-time text \"" + std::string(text) +
                                                 "\" (expected " + std::string(kForm) +
                                                 "): " + why};
  };
  // The length must be settled first, since the loop and number() index the text without checks of
  // their own.
  if (text.size() != kForm.size()) return reject("wrong length");
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    const char want = kForm[i];
    const char got = text[i];
    const bool digitWanted =
        want == 'Y' || want == 'M' || want == 'D' || want == 'H' || want == 'S';
    // Letters of the form stand for a digit, other characters for themselves. "2024/01-01
    // 00:00:00" fails at position 5, counted from 1.
    if (digitWanted ? (got < '0' || got > '9') : got != want)
      return reject("unexpected character at position " + std::to_string(i + 1));
  }
  auto number = [&](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i)
      value = value * 10 + (text[i] - '0');
    return value;
  };
  auto moment = DateTime::FromFields(number(0, 4), number(5, 2), number(8, 2), number(11, 2),
                                     number(14, 2), number(17, 2));
  if (!moment) return reject("no such date or time");
  return DateTimeParseResult{moment, {}};
}

}  // namespace platform
