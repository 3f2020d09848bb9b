#include "platform/engine/json_text.h"

#include <algorithm>

namespace platform {

namespace {

using Json = nlohmann::json;
using DomParser = nlohmann::detail::json_sax_dom_parser<Json>;
constexpr int kNumberOverflow = 406;  // the reader's id of "number overflow"

// The library's document builder, with a depth limit and the position of the first fault.
class LimitedParser : public DomParser {
 public:
  explicit LimitedParser(Json& root) : DomParser(root, /*allow_exceptions=*/false) {}

  bool start_object(std::size_t size) { return Deeper() && DomParser::start_object(size); }
  bool start_array(std::size_t size) { return Deeper() && DomParser::start_array(size); }
  bool end_object() {
    --depth_;
    return DomParser::end_object();
  }
  bool end_array() {
    --depth_;
    return DomParser::end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    // The position is just past what could not be used. A number too large is one token, read
    // from its start; for a syntax error the last character read is the one at fault.
    const std::size_t back = ex.id == kNumberOverflow ? token.size() : 1;
    faultAt_ = position - std::min(position, back);
    fault_ = ex.what();
    return false;
  }

  bool TooDeep() const { return tooDeep_; }
  std::size_t FaultAt() const { return faultAt_; }
  const std::string& Fault() const { return fault_; }

 private:
  bool Deeper() {
    if (++depth_ <= kMaxJsonDepth) return true;
    tooDeep_ = true;
    return false;
  }
  int depth_ = 0;
  bool tooDeep_ = false;
  std::size_t faultAt_ = 0;
  std::string fault_;
};

// The byte where nesting first goes past the limit, skipping strings and comments. Only called
// on text the parser has read that far, so the scan can be simple.
std::size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = std::min(text.find('\n', i), text.size());
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." becomes
// "syntax error ...": the position is given separately.
std::string Reason(const std::string& what) {
  std::string reason = what;
  if (auto bracket = reason.find("] ");
      reason.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
    reason = reason.substr(bracket + 2);
  if (reason.rfind("parse error", 0) == 0)
    if (auto colon = reason.find(": "); colon != std::string::npos)
      reason = reason.substr(colon + 2);
  return reason;
}

}  // namespace

TextPosition Advanced(TextPosition at, std::string_view text) {
  for (const char c : text) {
    if (c == '\n') {
      ++at.line;
      at.column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++at.column;
    }
  }
  return at;
}

TextPosition PositionInText(std::string_view text, std::size_t offset) {
  return Advanced(TextPosition{}, text.substr(0, std::min(offset, text.size())));
}

std::string JsonFault::Describe() const {
  return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + ": " + what;
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonFault& fault, bool comments) {
  Json root;
  LimitedParser parser(root);
  const bool parsed = Json::sax_parse(text, &parser, Json::input_format_t::json,
                                      /*strict=*/true, /*ignore_comments=*/comments);
  if (parsed && !parser.TooDeep() && parser.Fault().empty()) {
    out = std::move(root);
    return true;
  }
  std::size_t at = 0;
  if (parser.TooDeep()) {
    at = TooDeepAt(text);
    fault.what = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } else {
    at = parser.FaultAt();
    fault.what = parser.Fault().empty() ? std::string("not valid JSON") : Reason(parser.Fault());
  }
  fault.at = PositionInText(text, at);
  return false;
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error, bool comments) {
  JsonFault fault;
  if (ParseJsonText(text, out, fault, comments)) return true;
  error = fault.Describe();
  return false;
}

}  // namespace platform
