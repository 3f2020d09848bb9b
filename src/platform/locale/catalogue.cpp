/*
 * Turns PO text into a lookup table of translations and serves counted and plain texts from the
 * one catalogue currently in use. Parsing goes line by line: keywords and their continuation lines
 * gather in a single entry, which is checked and filed when a blank line, a new msgctxt or msgid,
 * or the end of the text completes it. The header entry supplies the plural rule, which a
 * recursive descent parser flattens into a vector of nodes and a recursive evaluator runs for each
 * count. Lookups build the same key that filing used and fall back to the caller's English text.
 * The current catalogue lives in one process-wide object without a lock, replaced as a whole along
 * with a generation counter.
 */
#include "platform/locale/catalogue.h"

#include "platform/engine/asset.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace platform {

// ---------------------------------------------------------------------------------------------
// Plural rules

struct PluralRule::Node {
  // Number and N are the leaves and use no operands; Not uses a; If uses a, b and c; the rest use
  // a and b.
  enum class Op { Number, N, Not, Mul, Div, Mod, Add, Sub, Lt, Gt, Le, Ge, Eq, Ne, And, Or, If };
  Op op = Op::Number;
  uint64_t value = 0;
  // Indices rather than pointers, so they stay valid when the vector grows during parsing.
  int a = -1, b = -1, c = -1;  // operands, indices into the node list
};

namespace {

using Node = PluralRule::Node;
using Op = Node::Op;

// Recursive descent over the C operators a Plural-Forms expression may use, lowest binding
// first. Nesting is capped so a hostile file cannot exhaust the stack.
class PluralParser {
 public:
  // Keeps only a view, so the text must outlive the parser.
  explicit PluralParser(std::string_view text) : text_(text) {}

  // Appends the tree to nodes, children before parents. "n != 1" gives N at 0, Number 1 at 1 and
  // Ne(0, 1) at 2, and the root is then copied to 3, where Evaluate starts. On failure nodes may
  // hold a partial tree, which callers drop.
  bool Parse(std::vector<Node>& nodes, std::string& error) {
    nodes_ = &nodes;
    const int root = Conditional();
    Skip();
    // The grammar stops at the first character it cannot use, so leftovers mean a malformed
    // expression: "n 1" parses n and is then refused for the '1'.
    if (error_.empty() && pos_ < text_.size())
      error_ = "unexpected '" + std::string(1, text_[pos_]) + "' in the plural expression";
    if (!error_.empty() || root < 0) {
      error = error_.empty() ? "the plural expression is empty" : error_;
      return false;
    }
    // The root is evaluated as the last node.
    nodes.push_back(nodes[static_cast<size_t>(root)]);
    return true;
  }

 private:
  // Conditional and Unary both count against this one limit, since each parenthesis, each branch
  // of '?:' and each '!' recurses through one of them.
  static constexpr int kMaxDepth = 64;

  void Skip() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
      ++pos_;
  }
  // Consumes the token only on a match, though leading spaces are skipped either way. It matches
  // plain prefixes, so callers must try "<=" before "<".
  bool Eat(std::string_view token) {
    Skip();
    if (text_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  // Appends a node and returns its index, or -1 when an operator's first operand already failed.
  // The braces rely on the field order of Node: op, value, a, b, c.
  int Add(Op op, int a = -1, int b = -1, int c = -1, uint64_t value = 0) {
    if (a < 0 && (op != Op::Number && op != Op::N)) return -1;
    nodes_->push_back({op, value, a, b, c});
    return static_cast<int>(nodes_->size() - 1);
  }
  // The first error wins. Outer levels call this again while unwinding, and their vaguer messages
  // must not replace the precise one.
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = what;
    return false;
  }

  // Every level below returns a node index, or -1 once an error is set. Both branches recurse into
  // Conditional, which makes '?:' group to the right as in C: "a ? 0 : b ? 1 : 2" reads as "a ? 0
  // : (b ? 1 : 2)".
  int Conditional() {
    if (++depth_ > kMaxDepth) {
      Fail("the plural expression nests too deeply");
      return -1;
    }
    int cond = Or();
    if (cond >= 0 && Eat("?")) {
      const int yes = Conditional();
      if (!Eat(":")) {
        Fail("'?' without ':' in the plural expression");
        cond = -1;
      } else {
        const int no = Conditional();
        cond = yes < 0 || no < 0 ? -1 : Add(Op::If, cond, yes, no);
      }
    }
    --depth_;
    return cond;
  }
  // The binary levels share one shape: parse a tighter-binding operand, then fold further ones
  // into left, so equal operators group to the left. "n - 2 - 1" becomes Sub(Sub(n, 2), 1). A left
  // of -1 ends the loop.
  int Or() {
    int left = And();
    while (left >= 0 && Eat("||"))
      left = Binary(Op::Or, left, And());
    return left;
  }
  int And() {
    int left = Equality();
    while (left >= 0 && Eat("&&"))
      left = Binary(Op::And, left, Equality());
    return left;
  }
  int Equality() {
    int left = Relation();
    while (left >= 0) {
      if (Eat("=="))
        left = Binary(Op::Eq, left, Relation());
      else if (Eat("!="))
        left = Binary(Op::Ne, left, Relation());
      else
        break;
    }
    return left;
  }
  // The two-character operators come first; otherwise "n<=1" would be taken as '<' and then fail
  // on the '='.
  int Relation() {
    int left = Sum();
    while (left >= 0) {
      if (Eat("<="))
        left = Binary(Op::Le, left, Sum());
      else if (Eat(">="))
        left = Binary(Op::Ge, left, Sum());
      else if (Eat("<"))
        left = Binary(Op::Lt, left, Sum());
      else if (Eat(">"))
        left = Binary(Op::Gt, left, Sum());
      else
        break;
    }
    return left;
  }
  int Sum() {
    int left = Product();
    while (left >= 0) {
      if (Eat("+"))
        left = Binary(Op::Add, left, Product());
      else if (Eat("-"))
        left = Binary(Op::Sub, left, Product());
      else
        break;
    }
    return left;
  }
  int Product() {
    int left = Unary();
    while (left >= 0) {
      if (Eat("*"))
        left = Binary(Op::Mul, left, Unary());
      else if (Eat("/"))
        left = Binary(Op::Div, left, Unary());
      else if (Eat("%"))
        left = Binary(Op::Mod, left, Unary());
      else
        break;
    }
    return left;
  }
  // '!' applies to the next unary operand alone, so "!n == 0" means "(!n) == 0". Repeated '!'
  // recurses and is counted in depth_.
  int Unary() {
    Skip();
    // "!=" is a comparison, not a negation.
    if (pos_ < text_.size() && text_[pos_] == '!' && text_.substr(pos_, 2) != "!=") {
      ++pos_;
      if (++depth_ > kMaxDepth) {
        Fail("the plural expression nests too deeply");
        return -1;
      }
      const int operand = Unary();
      --depth_;
      return operand < 0 ? -1 : Add(Op::Not, operand);
    }
    return Primary();
  }
  int Primary() {
    Skip();
    if (pos_ >= text_.size()) {
      Fail("the plural expression ends too early");
      return -1;
    }
    const char c = text_[pos_];
    if (c == 'n') {
      ++pos_;
      return Add(Op::N);
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      uint64_t value = 0;
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
        // Tested before each digit is added, so the largest value that passes is 10,000,000,009,
        // far below the 64-bit limit. The multiplication below therefore cannot overflow.
        if (value > 1'000'000'000) {
          Fail("a number in the plural expression is too large");
          return -1;
        }
        value = value * 10 + static_cast<uint64_t>(text_[pos_++] - '0');
      }
      return Add(Op::Number, -1, -1, -1, value);
    }
    if (c == '(') {
      ++pos_;
      // Starting again at the lowest precedence lets parentheses hold a whole expression, '?:'
      // included.
      const int inner = Conditional();
      if (inner >= 0 && !Eat(")")) {
        Fail("a '(' without ')' in the plural expression");
        return -1;
      }
      return inner;
    }
    Fail("unexpected '" + std::string(1, c) + "' in the plural expression");
    return -1;
  }
  // A failed right side has usually reported its own error already, and that one is kept: "n +"
  // says that the expression ends too early.
  int Binary(Op op, int left, int right) {
    if (right < 0) {
      Fail("an operator without its right side in the plural expression");
      return -1;
    }
    return Add(op, left, right);
  }

  std::string_view text_;
  size_t pos_ = 0;
  int depth_ = 0;
  std::vector<Node>* nodes_ = nullptr;
  std::string error_;
};

// Walks the tree from index for one count. Arithmetic is unsigned, so "n - 2" with n = 1 wraps to
// a huge value rather than -1, and comparisons see that value. Comparisons and logic yield 0 or 1,
// which lets a rule such as "n != 1" serve directly as a form number.
uint64_t Evaluate(const std::vector<Node>& nodes, int index, uint64_t n) {
  const Node& node = nodes[static_cast<size_t>(index)];
  auto at = [&](int i) { return Evaluate(nodes, i, n); };
  switch (node.op) {
    case Op::Number:
      return node.value;
    case Op::N:
      return n;
    case Op::Not:
      return !at(node.a);
    case Op::Mul:
      return at(node.a) * at(node.b);
    case Op::Div: {
      // The divisor is evaluated first, because integer division by zero is undefined in C++.
      const uint64_t d = at(node.b);
      return d == 0 ? 0 : at(node.a) / d;  // a rule that divides by zero picks the first form
    }
    case Op::Mod: {
      const uint64_t d = at(node.b);
      return d == 0 ? 0 : at(node.a) % d;
    }
    case Op::Add:
      return at(node.a) + at(node.b);
    case Op::Sub:
      return at(node.a) - at(node.b);
    case Op::Lt:
      return at(node.a) < at(node.b);
    case Op::Gt:
      return at(node.a) > at(node.b);
    case Op::Le:
      return at(node.a) <= at(node.b);
    case Op::Ge:
      return at(node.a) >= at(node.b);
    case Op::Eq:
      return at(node.a) == at(node.b);
    case Op::Ne:
      return at(node.a) != at(node.b);
    case Op::And:
      return at(node.a) && at(node.b);
    case Op::Or:
      return at(node.a) || at(node.b);
    case Op::If:
      // Only the chosen branch is evaluated, as with && and || above.
      return at(node.a) ? at(node.b) : at(node.c);
  }
  return 0;
}

}  // namespace

// The constant expression always parses, so its result and error text are ignored. With the
// default count of 2, n = 1 gives form 0 and 0 or 5 gives form 1.
PluralRule::PluralRule() {
  std::string unused;
  auto nodes = std::make_shared<std::vector<Node>>();
  PluralParser("n != 1").Parse(*nodes, unused);
  nodes_ = std::move(nodes);
}

std::optional<PluralRule> PluralRule::Parse(std::string_view header, std::string& error) {
  // Finds "name = value" and returns a view of the value up to the next ';' or the end of the
  // header. The view points into header.
  auto field = [&](std::string_view name) -> std::optional<std::string_view> {
    for (size_t at = header.find(name); at != std::string_view::npos;
         at = header.find(name, at + 1)) {
      // Skips a match inside a longer word: looking for "plural" first hits the one in "nplurals",
      // where the preceding 'n' rules it out.
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(header[at - 1])))) continue;
      size_t pos = at + name.size();
      while (pos < header.size() && header[pos] == ' ')
        ++pos;
      if (pos >= header.size() || header[pos] != '=') continue;
      ++pos;
      const size_t end = header.find(';', pos);
      return header.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    }
    return std::nullopt;
  };
  const auto count = field("nplurals");
  const auto expression = field("plural");
  if (!count || !expression) {
    error = "Plural-Forms needs 'nplurals=N; plural=EXPR;', not '" + std::string(header) + "'";
    return std::nullopt;
  }
  // Trailing spaces are dropped, so "nplurals=2 ;" is read as 2.
  std::string digits(*count);
  while (!digits.empty() && digits.back() == ' ')
    digits.pop_back();
  // The limit of 6 matches the msgstr[0] to msgstr[5] that the PO reader accepts.
  if (digits.size() != 1 || digits[0] < '1' || digits[0] > '6') {
    error = "Plural-Forms: nplurals must be a number from 1 to 6, not '" + digits + "'";
    return std::nullopt;
  }
  auto nodes = std::make_shared<std::vector<Node>>();
  std::string problem;
  if (!PluralParser(*expression).Parse(*nodes, problem)) {
    error = "Plural-Forms: " + problem;
    return std::nullopt;
  }
  // Starts as the English rule; both the count and the tree must be replaced together. Copies of a
  // rule share the tree, which is const from here on.
  PluralRule rule;
  rule.count_ = digits[0] - '0';
  rule.nodes_ = std::move(nodes);
  return rule;
}

// The comparison is made in 64 bits before narrowing, so a wrapped or oversized result becomes
// form 0 instead of a bad index.
int PluralRule::FormFor(uint64_t n) const {
  const uint64_t form = Evaluate(*nodes_, static_cast<int>(nodes_->size() - 1), n);
  return form < static_cast<uint64_t>(count_) ? static_cast<int>(form) : 0;
}

// ---------------------------------------------------------------------------------------------
// PO files

namespace {

// One entry as read: its keywords' texts, and where it began.
struct PoEntry {
  // An unset optional means the keyword was not seen, while an empty string means it was given as
  // "". The difference matters because the header is the entry whose msgid is present but empty.
  std::optional<std::string> context, id, plural;
  std::vector<std::optional<std::string>> strings;
  bool fuzzy = false;
  int line = 0;
  bool Empty() const { return !context && !id && !plural && strings.empty(); }
};

// Reads "..." at the start of `text` with C escapes; none with `error` on a fault.
std::optional<std::string> QuotedString(std::string_view text, std::string& error) {
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
    ++pos;
  if (pos >= text.size() || text[pos] != '"') {
    error = "expected a quoted text";
    return std::nullopt;
  }
  std::string out;
  for (++pos; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '"') {
      // After the closing quote only blanks and '\r' may follow, so a stray unescaped quote in the
      // middle of a text is reported instead of cutting it short.
      for (++pos; pos < text.size(); ++pos)
        if (text[pos] != ' ' && text[pos] != '\t' && text[pos] != '\r') {
          error = "text after the closing quote";
          return std::nullopt;
        }
      return out;
    }
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    // A backslash as the last character has nothing to escape and falls out to the missing-quote
    // error below.
    if (++pos >= text.size()) break;
    switch (text[pos]) {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case '"':
        out.push_back('"');
        break;
      case '\\':
        out.push_back('\\');
        break;
      default:
        error = "unknown escape '\\" + std::string(1, text[pos]) + "'";
        return std::nullopt;
    }
  }
  error = "a quoted text without its closing quote";
  return std::nullopt;
}

}  // namespace

std::string Catalogue::Key(std::string_view context, std::string_view source) {
  // gettext's own convention: context and source joined by EOT.
  std::string key;
  // An empty context adds no separator, so msgctxt "" and no msgctxt share a key.
  if (!context.empty()) {
    key.append(context);
    key.push_back('\x04');
  }
  key.append(source);
  return key;
}

std::optional<Catalogue> Catalogue::Parse(std::string_view text, const std::string& fileName,
                                          std::string& error) {
  Catalogue catalogue;
  PoEntry entry;
  // Holds a "#, fuzzy" flag until the next entry starts, since the flag is written above the entry
  // it belongs to.
  bool nextFuzzy = false;
  // Points into entry, so it must be reset whenever entry is replaced. The strings vector may move
  // its elements when it grows, but set() points this at the new slot straight afterwards.
  std::optional<std::string>* last = nullptr;  // the text continuation lines extend
  int lineNumber = 0;
  // Returns nullopt so that Parse can return it directly. The lambdas that return bool add ",
  // false" to discard it.
  auto fail = [&](int line, const std::string& what) {
    error = fileName + ":" + std::to_string(line) + ": " + what;
    return std::nullopt;
  };
  // Files an entry once it is complete; false (with the error set) when it is malformed.
  auto finish = [&]() -> bool {
    // Nothing gathered is not a fault: runs of blank lines and comment blocks on their own end up
    // here.
    if (entry.Empty()) return true;
    if (!entry.id) return fail(entry.line, "an entry without msgid"), false;
    if (entry.strings.empty()) return fail(entry.line, "msgid without msgstr"), false;
    for (size_t i = 0; i < entry.strings.size(); ++i)
      if (!entry.strings[i])
        return fail(entry.line, "msgstr[" + std::to_string(i) + "] is missing"), false;
    // This branch comes before the fuzzy test, so a header marked fuzzy still supplies its
    // language and plural rule.
    if (entry.id->empty() && !entry.context) {
      // The header: its plural rule, and its language for the pictures that show words.
      const std::string& header = *entry.strings[0];
      if (const auto at = header.find("Language:"); at != std::string::npos) {
        const auto end = header.find('\n', at);
        // 9 is the length of "Language:". The value ends at the newline, and the blanks around it
        // are trimmed: " pt_BR" becomes "pt_BR", and a value of spaces alone becomes empty.
        std::string value = header.substr(at + 9, end == std::string::npos ? end : end - at - 9);
        const auto first = value.find_first_not_of(' ');
        const auto last = value.find_last_not_of(" \r");
        catalogue.language_ =
            first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
      }
      // Without this field the catalogue keeps the default English rule. 13 is the length of
      // "Plural-Forms:".
      const auto at = header.find("Plural-Forms:");
      if (at != std::string::npos) {
        const auto end = header.find('\n', at);
        std::string problem;
        auto rule = PluralRule::Parse(std::string_view(header).substr(
                                          at + 13, end == std::string::npos ? end : end - at - 13),
                                      problem);
        if (!rule) return fail(entry.line, problem), false;
        catalogue.plurals_ = *rule;
      }
    } else if (!entry.fuzzy) {
      // Fuzzy entries are a translator's unchecked guesses; like msgfmt, they are not used.
      std::vector<std::string> forms;
      // An entry with all its forms empty is not stored, so it counts as untranslated in Size(). A
      // partly filled one is stored, and its empty forms fall back to English at lookup.
      bool any = false;
      for (auto& s : entry.strings) {
        any = any || !s->empty();
        forms.push_back(std::move(*s));
      }
      // Assigning through operator[] makes a later entry with the same key replace an earlier one.
      if (any) catalogue.entries_[Key(entry.context.value_or(""), *entry.id)] = std::move(forms);
    }
    entry = PoEntry{};
    last = nullptr;
    return true;
  };

  std::string_view rest = text;
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a byte-order mark
  // The lineNumber test lets an empty text through once; it then ends at the blank-line branch as
  // an empty catalogue.
  while (!rest.empty() || lineNumber == 0) {
    ++lineNumber;
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Removing '\r' here makes files with Windows line endings read the same.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    size_t lead = 0;
    while (lead < line.size() && (line[lead] == ' ' || line[lead] == '\t'))
      ++lead;
    line.remove_prefix(lead);
    if (line.empty()) {
      if (!finish()) return std::nullopt;
      if (rest.empty()) break;
      continue;
    }
    if (line[0] == '#') {
      // Comments; "#," carries flags and "#~" an obsolete entry, neither of which is used.
      if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos)
        nextFuzzy = true;
      // A comment does not end the entry, but it does end the text being continued: a quoted line
      // right after it is an error.
      last = nullptr;
      continue;
    }
    std::string problem;
    // Long texts are often written as msgid "" followed by quoted lines; each is unescaped
    // separately and appended with nothing in between.
    if (line[0] == '"') {
      if (!last) return fail(lineNumber, "a quoted text that continues no keyword");
      auto more = QuotedString(line, problem);
      if (!more) return fail(lineNumber, problem);
      **last += *more;
      continue;
    }
    // Stopping at a quote as well as at blanks accepts msgid"text" without a space. The value
    // keeps its delimiter, and QuotedString skips leading blanks.
    const size_t space = line.find_first_of(" \t\"");
    const std::string_view keyword = line.substr(0, space);
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : line.substr(space);
    auto quoted = QuotedString(value, problem);
    if (!quoted) return fail(lineNumber, std::string(keyword) + ": " + problem);
    // A new msgctxt or msgid after a msgstr starts the next entry (blank lines are optional).
    if ((keyword == "msgctxt" || keyword == "msgid") && !entry.strings.empty() && !finish())
      return std::nullopt;
    // Must follow the finish() above, which empties entry when this keyword begins a new one. The
    // entry then takes the pending fuzzy flag and the line number used in its errors.
    if (entry.Empty()) {
      entry.line = lineNumber;
      entry.fuzzy = nextFuzzy;
      nextFuzzy = false;
    }
    // Stores the text just read and makes it the target of continuation lines; a slot already
    // filled is an error.
    auto set = [&](std::optional<std::string>& slot) -> bool {
      if (slot)
        return fail(lineNumber, "a second " + std::string(keyword) + " in one entry"), false;
      slot = std::move(*quoted);
      last = &slot;
      return true;
    };
    if (keyword == "msgctxt") {
      // Enforces the order msgctxt, msgid, msgid_plural, msgstr, which is how the end of an entry
      // can be recognised without a blank line.
      if (entry.id) return fail(lineNumber, "msgctxt after msgid");
      if (!set(entry.context)) return std::nullopt;
    } else if (keyword == "msgid") {
      if (!set(entry.id)) return std::nullopt;
    } else if (keyword == "msgid_plural") {
      if (!entry.id) return fail(lineNumber, "msgid_plural before msgid");
      if (!set(entry.plural)) return std::nullopt;
    } else if (keyword == "msgstr") {
      if (!entry.id) return fail(lineNumber, "msgstr before msgid");
      if (entry.plural) return fail(lineNumber, "an entry with msgid_plural needs msgstr[N]");
      if (!entry.strings.empty()) return fail(lineNumber, "a second msgstr in one entry");
      entry.strings.emplace_back();
      if (!set(entry.strings.back())) return std::nullopt;
    } else if (keyword.substr(0, 7) == "msgstr[" && keyword.back() == ']' && keyword.size() == 9 &&
               keyword[7] >= '0' && keyword[7] <= '5') {
      if (!entry.plural) return fail(lineNumber, "msgstr[N] in an entry without msgid_plural");
      const size_t index = static_cast<size_t>(keyword[7] - '0');
      // Indices must run 0, 1, 2 without gaps, so each form's position in strings is its form
      // number. msgstr[2] right after msgstr[0] is refused.
      if (index != entry.strings.size())
        return fail(lineNumber, "msgstr[" + std::to_string(index) + "] out of order");
      entry.strings.emplace_back();
      if (!set(entry.strings.back())) return std::nullopt;
    } else {
      return fail(lineNumber, "unknown keyword '" + std::string(keyword) + "'");
    }
  }
  // The last entry needs no blank line after it. The form counts are compared only now because the
  // header may follow other entries, and plurals_ is final only once everything is read.
  if (!finish()) return std::nullopt;
  // Plural entries must hold as many forms as the rule names, or a count could pick a form
  // that is not there.
  for (const auto& [key, forms] : catalogue.entries_)
    if (forms.size() > 1 && forms.size() != static_cast<size_t>(catalogue.plurals_.Count())) {
      // The context is cut from the key for the message. Without a separator, find gives npos, and
      // npos + 1 wraps to 0, so the whole key is shown.
      error = fileName + ": the entry '" + key.substr(key.find('\x04') + 1) + "' has " +
              std::to_string(forms.size()) + " plural forms where Plural-Forms names " +
              std::to_string(catalogue.plurals_.Count());
      return std::nullopt;
    }
  return catalogue;
}

std::optional<Catalogue> Catalogue::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file inserts nothing and leaves an empty string, which Parse accepts.
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

// The result refers either to source or to a string held by this catalogue, so it must not be kept
// beyond the life of either. Replacing the current catalogue ends the latter.
const std::string& Catalogue::Translate(const std::string& source, std::string_view context) const {
  // Saves building a key when there is nothing to find, as when the interface stays English.
  if (entries_.empty()) return source;
  const auto it = entries_.find(Key(context, source));
  if (it == entries_.end() || it->second.empty() || it->second[0].empty()) return source;
  return it->second[0];
}

const std::string& Catalogue::TranslatePlural(const std::string& singular,
                                              const std::string& plural, uint64_t n,
                                              std::string_view context) const {
  // The fallback follows the English rule whatever plurals_ says: 0 takes the plural.
  const std::string& english = n == 1 ? singular : plural;
  // Only the singular and the context form the key; the plural text serves as the fallback alone.
  const auto it = entries_.find(Key(context, singular));
  if (it == entries_.end()) return english;
  const auto form = static_cast<size_t>(plurals_.FormFor(n));
  // An entry with a single form passes Parse under any rule, so the form may lie past its end:
  // with one string and form 1, the English text is returned.
  if (form >= it->second.size() || it->second[form].empty()) return english;
  return it->second[form];
}

std::string TrCount(const std::string& singular, const std::string& plural, uint64_t n,
                    std::string_view context) {
  // A copy, because the placeholders are replaced in place and the catalogue's text must stay
  // intact.
  std::string text = Catalogue::Current().TranslatePlural(singular, plural, n, context);
  const std::string number = std::to_string(n);
  // Replaces every "%d", continuing after the inserted digits: "%d/%d" with 12 becomes "12/%d",
  // then the search goes on from position 2 and gives "12/12".
  for (size_t at = text.find("%d"); at != std::string::npos;
       at = text.find("%d", at + number.size()))
    text.replace(at, 2, number);
  return text;
}

// Translates before filling, since the key is the source with its placeholders still in it.
std::string TrFormat(const std::string& source, std::initializer_list<std::string_view> values) {
  return FillValues(Tr(source), values);
}

namespace {
struct CurrentCatalogue {
  Catalogue catalogue;
  uint64_t generation = 0;
};
// Built on first use, so a text looked up while other static objects are being initialised still
// finds a valid, empty catalogue.
CurrentCatalogue& Held() {
  static CurrentCatalogue held;
  return held;
}
}  // namespace

// The reference always names the same object; SetCurrent assigns into it, so a kept reference sees
// the new language.
const Catalogue& Catalogue::Current() {
  return Held().catalogue;
}

// The language must be read before the move, which leaves the parameter's strings unspecified. The
// generation rises last, once the new texts are in place.
void Catalogue::SetCurrent(Catalogue catalogue) {
  SetPictureLanguage(catalogue.Language());
  Held().catalogue = std::move(catalogue);
  ++Held().generation;
}

// 0 until the first SetCurrent. Setting the same language again raises it too, so a change means
// "look up again", not "a different language".
uint64_t Catalogue::Generation() {
  return Held().generation;
}

}  // namespace platform
