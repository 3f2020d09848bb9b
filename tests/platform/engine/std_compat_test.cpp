// The standard-library stand-ins of std_compat.h. The C-library fallback of the fixed to_chars is
// built on every machine, so here it is checked against the standard one as well as by value.
#include "platform/engine/std_compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks the text written for doubles and floats, both by value and against std::to_chars.
// Fallback and FloatFallback call the detail functions directly, while Fixed goes through the
// public entry, so one table of expected texts covers both routes. Each helper converts into a
// stack buffer, reports an error code as a test failure and returns the characters up to the end
// pointer. The comparison with the standard library is compiled only where
// RUBOUT_STD_COMPAT_FIXED_TO_CHARS is 0.
std::string Fallback(double value) {
  char buffer[400];
  auto [end, ec] = platform::detail::ShortestFixedText(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(ec, std::errc()) << value;
  return std::string(buffer, end);
}

std::string Fixed(double value) {
  char buffer[400];
  auto [end, ec] = platform::ToCharsFixed(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(ec, std::errc()) << value;
  return std::string(buffer, end);
}

struct FixedCase {
  double value;
  const char* text;
};

TEST(StdCompatTest, FixedTextIsTheShortestThatReadsBack) {
  // Shortest means no digit more than reading back needs: 0.1 stays 0.1, but 0.30000000000000004
  // keeps all 17 digits because 0.3 reads back as a different double. Fixed means 1e21 is written
  // out without an exponent.
  const FixedCase cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {12.0, "12"},
      {12.5, "12.5"},
      {-3.25, "-3.25"},
      {0.1, "0.1"},
      {0.001, "0.001"},
      {1.0 / 3.0, "0.3333333333333333"},
      {100.0, "100"},
      {1e21, "1000000000000000000000"},
      {123456.789, "123456.789"},
      {5e-7, "0.0000005"},
      {0.30000000000000004, "0.30000000000000004"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(Fallback(c.value), c.text) << c.value;
    EXPECT_EQ(Fixed(c.value), c.text) << c.value;
  }
}

TEST(StdCompatTest, FallbackMatchesTheStandardLibraryWhereItHasOne) {
#if !RUBOUT_STD_COMPAT_FIXED_TO_CHARS
  // For 1e300 a fixed text has 301 digits whatever is done, and among texts of equal length
  // to_chars takes the closest. The fallback therefore has to give the double's exact digits, not
  // the shortest digits followed by zeros.
  const double values[] = {1e300,
                           -1e-300,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(),
                           2.5e-5,
                           987654321.125,
                           1.0 / 7.0,
                           4.35,
                           1e16,
                           1e17 + 8,
                           0.5};
  for (double v : values) {
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    ASSERT_EQ(ec, std::errc());
    EXPECT_EQ(Fallback(v), std::string(buffer, end)) << v;
  }
#else
  GTEST_SKIP() << "no fixed std::to_chars of a double in this standard library";
#endif
}

std::string FloatFallback(float value) {
  char buffer[64];
  auto [end, ec] = platform::detail::ShortestFloatText(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(ec, std::errc()) << value;
  return std::string(buffer, end);
}

TEST(StdCompatTest, FloatTextIsTheShortestFixedOrScientific) {
  // The shorter form wins: 0.0001 takes 6 characters as fixed and 5 as 1e-04, while 100 takes 3
  // against 5 for 1e+02. The exponent has at least two digits.
  const struct {
    float value;
    const char* text;
  } cases[] = {{0.0f, "0"},
               {-0.0f, "-0"},
               {0.1f, "0.1"},
               {100.0f, "100"},
               {1e10f, "1e+10"},
               {0.5f, "0.5"},
               {-2.75f, "-2.75"},
               {1e-5f, "1e-05"},
               {0.0001f, "1e-04"},
               {123456.0f, "123456"},
               {3.4028235e38f, "3.4028235e+38"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FloatFallback(c.value), c.text) << c.value;
    char buffer[64];
    auto [end, ec] = platform::ToCharsShortest(buffer, buffer + sizeof buffer, c.value);
    ASSERT_EQ(ec, std::errc());
    EXPECT_EQ(std::string(buffer, end), c.text) << c.value;
  }
#if !RUBOUT_STD_COMPAT_FIXED_TO_CHARS
  const float values[] = {
      1.0f / 3.0f, 16777216.0f, 123456789.0f, 7e-10f,
      0.3f,        1e21f,       65504.0f,     std::numeric_limits<float>::denorm_min(),
      2.5e7f};
  for (float v : values) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    ASSERT_EQ(ec, std::errc());
    EXPECT_EQ(FloatFallback(v), std::string(buffer, end)) << v;
  }
#endif
}

TEST(StdCompatTest, FixedTextRefusesABufferTooSmallAndSpellsTheSpecialValues) {
  // The text 1234.5 needs 6 characters. On failure the end pointer is the end of the buffer, as
  // with std::to_chars, and the buffer holds no usable text.
  char small[3];
  auto [end, ec] = platform::detail::ShortestFixedText(small, small + sizeof small, 1234.5);
  EXPECT_EQ(ec, std::errc::value_too_large);
  EXPECT_EQ(end, small + sizeof small);
  EXPECT_EQ(Fallback(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(Fallback(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(Fallback(std::nan("")), "nan");
}

}  // namespace
