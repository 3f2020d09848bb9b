#pragma once
// Local calendar date and time to the second, the spans between them, and the one text form
// in which the game stores a date and time ("YYYY-MM-DD HH:MM:SS").
//
// A DateTime is wall-clock time with no zone attached: the game only ever compares local times
// with local times. Arithmetic treats every day as 24 hours, so adding a day keeps the time of
// day even across a daylight-saving change.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A signed length of time in whole seconds.
class TimeSpan {
 public:
  /// A zero span.
  constexpr TimeSpan() = default;
  /// A span of the given number of seconds (negative when it points backwards).
  static constexpr TimeSpan FromSeconds(std::int64_t seconds) { return TimeSpan(seconds); }
  /// A span of whole days.
  static constexpr TimeSpan FromDays(std::int64_t days) { return TimeSpan(days * 86400); }

  /// Whole days (truncated toward zero).
  constexpr std::int64_t Days() const { return seconds_ / 86400; }
  /// The hours component beyond whole days, -23..23.
  constexpr int Hours() const { return static_cast<int>((seconds_ / 3600) % 24); }
  /// The minutes component, -59..59.
  constexpr int Minutes() const { return static_cast<int>((seconds_ / 60) % 60); }
  /// The seconds component, -59..59.
  constexpr int Seconds() const { return static_cast<int>(seconds_ % 60); }
  /// The whole span in seconds.
  constexpr std::int64_t TotalSeconds() const { return seconds_; }

  /// Spans compare by length.
  constexpr auto operator<=>(const TimeSpan&) const = default;
  /// Sum of two spans.
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(seconds_ + other.seconds_); }
  /// Difference of two spans.
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(seconds_ - other.seconds_); }

 private:
  constexpr explicit TimeSpan(std::int64_t seconds) : seconds_(seconds) {}
  std::int64_t seconds_ = 0;
};

/// A local date and time to the second. Always a real calendar moment when made through
/// FromFields or Parse; the default is 0001-01-01 00:00:00.
class DateTime {
 public:
  /// 0001-01-01 00:00:00.
  DateTime() = default;
  /// The moment of the given fields, or none when a field is out of range (month 13, 30 Feb,
  /// hour 24, year outside 1..9999).
  static std::optional<DateTime> FromFields(int year, int month, int day, int hour, int minute,
                                            int second);

  /// Calendar year, 1..9999.
  int Year() const { return year_; }
  /// Month, 1..12.
  int Month() const { return month_; }
  /// Day of the month, 1..31.
  int Day() const { return day_; }
  /// Hour, 0..23.
  int Hour() const { return hour_; }
  /// Minute, 0..59.
  int Minute() const { return minute_; }
  /// Second, 0..59.
  int Second() const { return second_; }

  /// Seconds since 0001-01-01 00:00:00 (the ordering key).
  std::int64_t Ticks() const;
  /// The moment the given number of seconds after 0001-01-01 00:00:00 (clamped to 1..9999).
  static DateTime FromTicks(std::int64_t ticks);

  /// The same time of day, `days` days later (earlier when negative).
  DateTime AddDays(std::int64_t days) const { return *this + TimeSpan::FromDays(days); }
  /// The moment a span later.
  DateTime operator+(TimeSpan span) const { return FromTicks(Ticks() + span.TotalSeconds()); }
  /// The moment a span earlier.
  DateTime operator-(TimeSpan span) const { return FromTicks(Ticks() - span.TotalSeconds()); }
  /// The span from `other` to this moment.
  TimeSpan operator-(const DateTime& other) const {
    return TimeSpan::FromSeconds(Ticks() - other.Ticks());
  }
  /// Moments compare in time order.
  auto operator<=>(const DateTime& other) const { return Ticks() <=> other.Ticks(); }
  /// Equal when every field is equal.
  bool operator==(const DateTime& other) const { return Ticks() == other.Ticks(); }

  /// The stored text form: "YYYY-MM-DD HH:MM:SS".
  std::string ToText() const;

 private:
  int year_ = 1, month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0;
};

/// The result of reading a date-time text: a moment, or why the text is not one.
struct DateTimeParseResult {
  /// The moment read; empty when the text was rejected.
  std::optional<DateTime> value;
  /// What was wrong with the text; empty on success.
  std::string error;
  /// Whether the text was a valid date-time text.
  explicit operator bool() const { return value.has_value(); }
};

/// Reads exactly the form DateTime::ToText writes. Anything else (other separators, missing or
/// extra characters, blanks, impossible dates) is rejected with a reason; nothing is guessed.
DateTimeParseResult ParseDateTime(std::string_view text);

}  // namespace platform
