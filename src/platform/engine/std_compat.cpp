#include "platform/engine/std_compat.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::detail {

std::to_chars_result ShortestFixedText(char* first, char* last, double value) {
  // Long enough for the widest result: DBL_MAX's 309 digits, or the 340 decimals below.
  char text[400];
  int length = 0;
  if (std::isnan(value) || std::isinf(value)) {
    length = std::snprintf(text, sizeof text, "%s%s", std::signbit(value) ? "-" : "",
                           std::isnan(value) ? "nan" : "inf");
  } else {
    // The fewest decimals that read back as the value. %f rounds to the nearest and writes the
    // integer part exactly, as the standard library's fixed to_chars does; 340 decimals reach
    // the shortest text of the smallest subnormal.
    for (int decimals = 0; decimals <= 340; ++decimals) {
      length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
      if (length > 0 && std::strtod(text, nullptr) == value) break;
    }
  }
  if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, std::errc()};
}

std::to_chars_result ShortestFloatText(char* first, char* last, float value) {
  std::string out;
  if (std::signbit(value)) out += '-';
  const float magnitude = std::fabs(value);
  if (std::isnan(value) || std::isinf(value)) {
    out += std::isnan(value) ? "nan" : "inf";
  } else {
    // The fewest significant digits that read back (9 always do); %e rounds to the nearest.
    char text[40];
    for (int precision = 0; precision <= 8; ++precision) {
      std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(magnitude));
      if (std::strtof(text, nullptr) == magnitude) break;
    }
    // "d.ddde±x": the digits, and the exponent of the first.
    std::string digits;
    const char* p = text;
    for (; *p != 'e'; ++p)
      if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    const int count = static_cast<int>(digits.size());
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += power;
    std::string fixed;
    const int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
      fixed = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (point >= count) {
      // A whole number is written with its exact digits, as the standard library does.
      char whole[64];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
      fixed = whole;
    } else {
      fixed = digits.substr(0, static_cast<size_t>(point)) + "." +
              digits.substr(static_cast<size_t>(point));
    }
    out += fixed.size() <= scientific.size() ? fixed : scientific;
  }
  if (static_cast<ptrdiff_t>(out.size()) > last - first) return {last, std::errc::value_too_large};
  // Like std::to_chars, the characters are not followed by a terminating zero.
  std::memcpy(first, out.data(), out.size());  // NOLINT(bugprone-not-null-terminated-result)
  return {first + out.size(), std::errc()};
}

}  // namespace platform::detail
