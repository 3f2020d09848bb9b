#pragma once
// The message catalogue: the player's language for every text the player reads, kept as
// gettext PO files (content/locale/<code>.po) so translators work with their usual tools.
// A text is looked up by its English source (and an optional context); a translation that is
// missing or empty gives the English source back, so no label is ever blank.

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

/// A PO file's plural rule ("nplurals=2; plural=(n > 1);"): which msgstr[i] a count takes.
/// The expression is parsed into a small tree of C operators over n (no code is run from the
/// file); an expression it cannot read is an error, never a guess.
class PluralRule {
 public:
  /// English: two forms, the first for 1.
  PluralRule();
  /// Reads the value of a Plural-Forms header; none (with the reason in `error`) when it is
  /// not "nplurals=N; plural=EXPR;" with 1 <= N <= 6 and EXPR made of n, whole numbers,
  /// parentheses and ! * / % + - < > <= >= == != && || ?:.
  static std::optional<PluralRule> Parse(std::string_view header, std::string& error);

  int Count() const { return count_; }
  /// The form for n: 0 .. Count()-1 (an expression that gives more than that gives 0).
  int FormFor(uint64_t n) const;

  struct Node;

 private:
  int count_ = 2;
  std::shared_ptr<const std::vector<Node>> nodes_;  // nodes_->back() is the root
};

class Catalogue {
 public:
  /// An empty catalogue: every text stays English.
  Catalogue() = default;

  /// Reads PO text; `fileName` names it in errors. On a fault returns none and sets `error`
  /// to "<fileName>:<line>: <what was wrong>".
  static std::optional<Catalogue> Parse(std::string_view text, const std::string& fileName,
                                        std::string& error);
  /// Reads a PO file (as Parse; a file that cannot be read is an error too).
  static std::optional<Catalogue> Load(const std::string& path, std::string& error);

  /// The translation of `source` in `context` (empty: none), else `source` itself.
  const std::string& Translate(const std::string& source, std::string_view context = {}) const;
  /// The form of a counted text for n ("%d coin" / "%d coins"); English rules when the
  /// translation is missing or empty.
  const std::string& TranslatePlural(const std::string& singular, const std::string& plural,
                                     uint64_t n, std::string_view context = {}) const;

  /// Translated entries held (the header not counted).
  size_t Size() const { return entries_.size(); }
  const PluralRule& Plurals() const { return plurals_; }
  /// The file's "Language" header ("pt_BR"), or empty.
  const std::string& Language() const { return language_; }

  /// The catalogue the interface shows (empty until a language is chosen). The interface
  /// runs on the main thread; so do these.
  static const Catalogue& Current();
  /// Makes `catalogue` the one shown; the pictures that show words follow its language
  /// (SetPictureLanguage).
  static void SetCurrent(Catalogue catalogue);
  /// Grows each time SetCurrent runs, so a label knows to look its text up again.
  static uint64_t Generation();

 private:
  static std::string Key(std::string_view context, std::string_view source);
  std::unordered_map<std::string, std::vector<std::string>> entries_;
  PluralRule plurals_;
  std::string language_;
};

/// The current catalogue's translation of a player-visible text.
inline const std::string& Tr(const std::string& source, std::string_view context = {}) {
  return Catalogue::Current().Translate(source, context);
}

/// A counted text in the player's language, its "%d" replaced by n: TrCount("You get %d coin",
/// "You get %d coins", 3). English keeps the forms as given.
std::string TrCount(const std::string& singular, const std::string& plural, uint64_t n,
                    std::string_view context = {});

/// A whole message with values in it, in the player's language ("Level {0}" with "12").
/// The translator moves "{0}".."{9}" where the language wants them; a placeholder with no
/// value given stays as written.
std::string TrFormat(const std::string& source, std::initializer_list<std::string_view> values);
/// A text with its "{0}".."{9}" filled in from values, in one pass.
template <typename Values>
std::string FillValues(const std::string& text, const Values& values);

/// Marks a text the player reads that is translated where it is shown (a label's text set
/// from a constant, a message a service keeps): the template picks it up from here.
constexpr const char* TrLater(const char* source) {
  return source;
}

template <typename Values>
std::string FillValues(const std::string& text, const Values& values) {
  if (std::empty(values)) return text;
  std::string filled;
  filled.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
        text[i + 1] <= '9') {
      const auto index = static_cast<size_t>(text[i + 1] - '0');
      if (index < std::size(values)) {
        // One pass: a value holding "{1}" is not filled in again.
        filled += std::data(values)[index];
        i += 2;
        continue;
      }
    }
    filled += c;
  }
  return filled;
}

}  // namespace platform
