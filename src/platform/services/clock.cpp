/*
 * Supplies local time from the system, or from a stored moment that a mutex guards.
 */
#include "platform/services/clock.h"

#include <ctime>

namespace platform {

DateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills a caller-owned buffer, unlike localtime, so threads do not share one. Years count from
  // 1900 and months from 0.
  localtime_r(&now, &local);
  // A leap second (tm_sec 60) is folded into the last regular second.
  auto moment =
      DateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                           local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
  return moment ? *moment : DateTime();
}

DateTime FakeClock::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void FakeClock::Set(DateTime now) {
  std::lock_guard lock(mutex_);
  now_ = now;
}

void FakeClock::Advance(TimeSpan span) {
  std::lock_guard lock(mutex_);
  now_ = now_ + span;
}

}  // namespace platform
