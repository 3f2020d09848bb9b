#pragma once
// Where the game reads the current local date and time.

#include <mutex>

#include "platform/services/date_time.h"

namespace platform {

/// The source of the current local date and time. Thread-safe.
class Clock {
 public:
  virtual ~Clock() = default;
  /// The current local date and time, to the second.
  virtual DateTime Now() const = 0;
};

/// The machine's wall clock in the local time zone.
class SystemClock : public Clock {
 public:
  /// Reads the system time and converts it with the local zone rules.
  DateTime Now() const override;
};

/// A clock that only moves when told to, for tests.
class FakeClock : public Clock {
 public:
  /// Starts at the given moment (2024-01-01 12:00:00 when none is given).
  explicit FakeClock(DateTime start = *DateTime::FromFields(2024, 1, 1, 12, 0, 0)) : now_(start) {}
  /// The moment last set.
  DateTime Now() const override;
  /// Jumps to a moment.
  void Set(DateTime now);
  /// Moves the clock by a span (backwards when negative).
  void Advance(TimeSpan span);

 private:
  mutable std::mutex mutex_;
  DateTime now_;
};

}  // namespace platform
