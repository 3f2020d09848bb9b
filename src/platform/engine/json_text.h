#pragma once
// Reading JSON text the one safe way: no exception escapes, nesting has a limit, and a fault is
// named by its line and column.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

/// How deep objects and arrays may nest in any JSON the game reads. The readers walk documents
/// recursively, so a deeper one is refused before it is walked.
inline constexpr int kMaxJsonDepth = 100;

/// A place in a text, both counted from 1; the column counts characters (UTF-8), not bytes.
struct TextPosition {
  int line = 1;
  int column = 1;
};

/// Where the byte at `offset` is (the end of the text when past it).
TextPosition PositionInText(std::string_view text, std::size_t offset);
/// The position just after `text` when it starts at `from`: for callers that walk a text once
/// and want the positions of many places in it.
TextPosition Advanced(TextPosition from, std::string_view text);

/// Why a text is not a JSON document this game reads, and where.
struct JsonFault {
  TextPosition at;
  /// A number too large for a double, nesting deeper than kMaxJsonDepth, a syntax error.
  std::string what;
  /// "line L, column C: <what>".
  std::string Describe() const;
};

/// Parses `text` into `out`; on failure returns false with `fault` set. `comments` allows //
/// and /* */ comments.
bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonFault& fault,
                   bool comments = false);
/// The same, with the fault described in `error`.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error,
                   bool comments = false);

}  // namespace platform
