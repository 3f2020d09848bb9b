#pragma once
// The few C++20 library pieces the engine uses that the browser build's standard library (LLVM
// libc++ 13, from Debian's emscripten) lacks or keeps under another name. With GCC's or a newer
// library every name here is the standard one, untouched.
//
// - Coroutines: libc++ 13 has them only in <experimental/coroutine>; clang finds the coroutine
//   machinery through std::coroutine_traits, so the experimental names are brought into std.
// - BitCast: std::bit_cast, which libc++ 13 does not have.
// - ToCharsFixed, ToCharsShortest: std::to_chars of a double in fixed notation and of a float
//   in its shortest form, which libc++ 13 does not have.

#include <charconv>
#include <cstring>
#include <system_error>
#include <type_traits>
#if __has_include(<bit>)
#include <bit>
#endif

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define RUBOUT_STD_COMPAT_FIXED_TO_CHARS 1
#else
#define RUBOUT_STD_COMPAT_FIXED_TO_CHARS 0
#endif

namespace platform {

/// The bits of `from` as a `To` of the same size (std::bit_cast where the library has it).
template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
#endif
}

namespace detail {
/// What ToCharsFixed gives, written with the C library (the "%.Nf" text with the fewest decimals
/// that reads back as `value`), for libraries without the fixed std::to_chars of a double. Built
/// everywhere, so its results are checked against the standard one.
std::to_chars_result ShortestFixedText(char* first, char* last, double value);
/// What ToCharsShortest gives, written with the C library: the fewest significant digits that
/// read back as `value`, in fixed or scientific notation, whichever is shorter (fixed on a tie).
std::to_chars_result ShortestFloatText(char* first, char* last, float value);
}  // namespace detail

/// std::to_chars(first, last, value, std::chars_format::fixed): the shortest fixed-point text
/// that reads back as `value` ("12.5", "12", "0.001"); errc::value_too_large when it does not fit.
inline std::to_chars_result ToCharsFixed(char* first, char* last, double value) {
#if RUBOUT_STD_COMPAT_FIXED_TO_CHARS
  return detail::ShortestFixedText(first, last, value);
#else
  return std::to_chars(first, last, value, std::chars_format::fixed);
#endif
}

/// std::to_chars(first, last, value) of a float: the shortest text that reads back as `value`
/// ("0.1", "100", "1e+10").
inline std::to_chars_result ToCharsShortest(char* first, char* last, float value) {
#if RUBOUT_STD_COMPAT_FIXED_TO_CHARS
  return detail::ShortestFloatText(first, last, value);
#else
  return std::to_chars(first, last, value);
#endif
}

}  // namespace platform
