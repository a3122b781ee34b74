/*
 * Turns the plural expression of a Plural-Forms header into a flat list of steps and computes that
 * list for a count. from_header splits the header into its fields and hands the expression to
 * parse, which runs the recursive-descent parser once and keeps its steps in the rule. form then
 * walks the steps from the last one back to their operands through value_of. Both sides rest on
 * one order: an operand's step is stored before the operation that uses it, so the last step is
 * the whole expression. Failure travels as an empty optional, from unreadable text as from a
 * division by zero.
 */
#include "text/plural_rule.h"

#include <limits>

namespace quorvel {

namespace {

using operation = plural_rule::operation;
using step = plural_rule::step;

// The longest expression read, in steps, and the deepest nesting of its
// parts: the rules of real languages take a few dozen steps and a few levels.
constexpr std::size_t most_steps = 256;
// Counted in calls of choice and unary under way, not in parentheses: each pair costs two, one for
// unary and one for the choice inside it. With the outermost choice and the innermost unary, 31
// pairs around n reach 64 and still read, while 32 do not. This bounds the parser's recursion on
// hostile lengths of "(((" or "!!!".
constexpr unsigned most_nesting = 64;
constexpr unsigned decimal_base = 10;

constexpr std::string_view forms_field = "nplurals";
constexpr std::string_view expression_field = "plural";
constexpr char field_end = ';';
constexpr char field_equals = '=';

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the same characters, so it lives no longer than they do; text of
// blanks alone gives an empty view.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// The binary operators of each level of precedence, from the loosest.
struct binary_operator {
  std::string_view spelling;
  operation what;
};
constexpr binary_operator any_operators[] = {{"||", operation::any}};
constexpr binary_operator all_operators[] = {{"&&", operation::all}};
constexpr binary_operator equality_operators[] = {{"==", operation::equal},
                                                  {"!=", operation::not_equal}};
// The two-character ones first, so that "<=" is not read as "<".
constexpr binary_operator order_operators[] = {{"<=", operation::less_or_equal},
                                               {">=", operation::greater_or_equal},
                                               {"<", operation::less},
                                               {">", operation::greater}};
constexpr binary_operator sum_operators[] = {{"+", operation::add}, {"-", operation::subtract}};
constexpr binary_operator product_operators[] = {
    {"*", operation::multiply}, {"/", operation::divide}, {"%", operation::remainder}};

// One row of operators that bind equally tightly, as a half-open range: `end` is one past the
// last.
struct level {
  const binary_operator* begin;
  const binary_operator* end;
};
template <std::size_t count>
constexpr level level_of(const binary_operator (&operators)[count]) {
  return {operators, operators + count};
}
// The index here is the `depth` that binary works at, so the order of the rows is the precedence
// itself. In "n + 2 * 3" the sum row (4) asks the product row (5) for its right operand and gets 2
// * 3 whole.
constexpr level levels[] = {level_of(any_operators),      level_of(all_operators),
                            level_of(equality_operators), level_of(order_operators),
                            level_of(sum_operators),      level_of(product_operators)};
constexpr std::size_t level_count = sizeof levels / sizeof levels[0];

// Reads an expression by recursive descent into steps, each operand before
// its operation; every function gives the place of its step, or nothing
// when the text does not read.
class parser {
 public:
  explicit parser(std::string_view text) : text_(text) {}

  // Text left over after a readable start is refused too: "n 1" stops after n with at_ short of
  // the end. The steps are moved out, so a parser serves for one call.
  std::optional<std::vector<step>> whole() {
    const std::optional<std::uint16_t> root = choice();
    skip_spaces();
    if (!root || at_ != text_.size()) return std::nullopt;
    return std::move(steps_);
  }

 private:
  // condition ? then : else, the loosest of all, grouped from the right.
  std::optional<std::uint16_t> choice() {
    // The early returns leave nesting_ raised, which does no harm: an empty result makes every
    // caller give up, and nothing more is read.
    if (++nesting_ > most_nesting) return std::nullopt;
    std::optional<std::uint16_t> result = binary(0);
    if (result && take("?")) {
      // Both branches are read by choice again, so a further ?: may stand in either without
      // parentheses; in the last one it makes "a ? 0 : b ? 1 : 2" mean "a ? 0 : (b ? 1 : 2)".
      const std::optional<std::uint16_t> then = choice();
      if (!then || !take(":")) return std::nullopt;
      const std::optional<std::uint16_t> otherwise = choice();
      if (!otherwise) return std::nullopt;
      result = add({operation::choice, 0, *result, *then, *otherwise});
    }
    --nesting_;
    return result;
  }

  // Operands of the level `depth` and the tighter ones, grouped from the left.
  std::optional<std::uint16_t> binary(std::size_t depth) {
    if (depth == level_count) return unary();
    // The left operand comes from the next tighter level, and each operator found wraps what has
    // been read so far. "10 - n - 2" thus becomes (10 - n) - 2, as the first difference is the
    // left operand of the second.
    std::optional<std::uint16_t> left = binary(depth + 1);
    while (left) {
      const binary_operator* found = nullptr;
      for (const binary_operator* o = levels[depth].begin; o != levels[depth].end; ++o) {
        if (take(o->spelling)) {
          found = o;
          break;
        }
      }
      if (!found) break;
      const std::optional<std::uint16_t> right = binary(depth + 1);
      if (!right) return std::nullopt;
      left = add({found->what, 0, *left, *right, 0});
    }
    return left;
  }

  // !operand, (expression), n or a number.
  std::optional<std::uint16_t> unary() {
    if (++nesting_ > most_nesting) return std::nullopt;
    std::optional<std::uint16_t> result;
    skip_spaces();
    // "!=" is an operator between two operands, never a negation.
    if (take("!")) {
      const std::optional<std::uint16_t> operand = unary();
      if (operand) result = add({operation::negation, 0, *operand, 0, 0});
    } else if (take("(")) {
      result = choice();
      // Parentheses add no step of their own; the step inside them stands for the whole, which
      // keeps the root last in the list.
      if (result && !take(")")) result = std::nullopt;
    } else if (take("n")) {
      result = add({operation::n, 0, 0, 0, 0});
    } else if (at_ < text_.size() && is_digit(text_[at_])) {
      std::uint64_t value = 0;
      constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
      while (at_ < text_.size() && is_digit(text_[at_])) {
        const unsigned digit = static_cast<unsigned>(text_[at_++] - '0');
        // Tests before multiplying, so value never wraps. At 1844674407370955161 a last digit 5
        // passes, giving the largest 64-bit number; for a 6 the limit is 1844674407370955160 and
        // the number is refused.
        if (value > (largest - digit) / decimal_base) return std::nullopt;
        value = value * decimal_base + digit;
      }
      result = add({operation::number, value, 0, 0, 0});
    }
    --nesting_;
    return result;
  }

  // Gives the new step's index. The limit of most_steps also keeps each index well within 16 bits.
  std::optional<std::uint16_t> add(step s) {
    if (steps_.size() == most_steps) return std::nullopt;
    steps_.push_back(s);
    return static_cast<std::uint16_t>(steps_.size() - 1);
  }

  void skip_spaces() {
    while (at_ < text_.size() && is_space(text_[at_])) ++at_;
  }

  // Takes `token` when the text goes on with it.
  bool take(std::string_view token) {
    skip_spaces();
    if (text_.substr(at_, token.size()) != token) return false;
    // A single '!' before '=' is the operator "!=", a single '<' or '>' before
    // '=' is "<=" or ">=", and '=' alone is no operator at all.
    if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
        (token == "!" || token == "<" || token == ">")) {
      return false;
    }
    at_ += token.size();
    return true;
  }

  // A view of the caller's text, which must outlive the parser; the steps hold no part of it.
  std::string_view text_;
  std::size_t at_ = 0;
  unsigned nesting_ = 0;
  std::vector<step> steps_;
};

// The value of the step `at` for `n`; nothing on a division by zero.
std::optional<std::uint64_t> value_of(const std::vector<step>& steps, std::uint16_t at,
                                      std::uint64_t n) {
  // The recursion ends because a step names only steps of lower index.
  const step& s = steps[at];
  switch (s.what) {
    case operation::number:
      return s.number;
    case operation::n:
      return n;
    case operation::negation: {
      const std::optional<std::uint64_t> operand = value_of(steps, s.first, n);
      if (!operand) return std::nullopt;
      return *operand == 0 ? 1 : 0;
    }
    case operation::choice: {
      const std::optional<std::uint64_t> condition = value_of(steps, s.first, n);
      if (!condition) return std::nullopt;
      return value_of(steps, *condition != 0 ? s.second : s.third, n);
    }
    case operation::all:
    case operation::any: {
      // Only as much as decides, as in C.
      const std::optional<std::uint64_t> left = value_of(steps, s.first, n);
      if (!left) return std::nullopt;
      // A true left side settles `any` and a false one settles `all`. For "0 && n % 0" the left is
      // 0, so the answer is 0 and the division by zero is never reached.
      if ((*left != 0) == (s.what == operation::any)) return *left != 0 ? 1 : 0;
      const std::optional<std::uint64_t> right = value_of(steps, s.second, n);
      if (!right) return std::nullopt;
      return *right != 0 ? 1 : 0;
    }
    default:
      break;
  }
  // The remaining operations need both operands, so a failure in either one fails the whole.
  const std::optional<std::uint64_t> left = value_of(steps, s.first, n);
  const std::optional<std::uint64_t> right = value_of(steps, s.second, n);
  if (!left || !right) return std::nullopt;
  const std::uint64_t a = *left;
  const std::uint64_t b = *right;
  switch (s.what) {
    case operation::multiply:
      // Unsigned arithmetic wraps instead of being undefined: 1 - 2 gives 18446744073709551615.
      return a * b;
    case operation::divide:
      if (b == 0) return std::nullopt;
      return a / b;
    case operation::remainder:
      if (b == 0) return std::nullopt;
      return a % b;
    case operation::add:
      return a + b;
    case operation::subtract:
      return a - b;
    case operation::less:
      return a < b ? 1 : 0;
    case operation::greater:
      return a > b ? 1 : 0;
    case operation::less_or_equal:
      return a <= b ? 1 : 0;
    case operation::greater_or_equal:
      return a >= b ? 1 : 0;
    case operation::equal:
      return a == b ? 1 : 0;
    case operation::not_equal:
      return a != b ? 1 : 0;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The steps spell n != 1: step 2 compares steps 0 and 1, giving form 0 for a count of 1 and form 1
// otherwise.
plural_rule::plural_rule()
    : forms_(2),
      steps_{{operation::n, 0, 0, 0, 0},
             {operation::number, 1, 0, 0, 0},
             {operation::not_equal, 0, 0, 1, 0}} {}

// Only the reading is checked here. An expression that can exceed `forms`, such as "n" with two
// forms, still makes a rule, and form gives nothing for the counts that go past it.
std::optional<plural_rule> plural_rule::parse(std::string_view expression, unsigned forms) {
  if (forms < 1 || forms > most_forms) return std::nullopt;
  std::optional<std::vector<step>> steps = parser(expression).whole();
  if (!steps) return std::nullopt;
  plural_rule rule;
  rule.forms_ = forms;
  rule.steps_ = std::move(*steps);
  return rule;
}

std::optional<plural_rule> plural_rule::from_header(std::string_view value) {
  std::optional<std::uint64_t> forms;
  std::optional<std::string_view> expression;
  value = trimmed(value);
  while (!value.empty()) {
    const std::size_t end = value.find(field_end);
    const std::string_view field = value.substr(0, end);
    // A last ';' leaves nothing and ends the loop, but an empty field between two of them has no
    // '=' and is refused.
    value = end == std::string_view::npos ? std::string_view{} : trimmed(value.substr(end + 1));
    // The first '=' parts name from text, so those of "==" or "!=" stay in the expression.
    const std::size_t equals = field.find(field_equals);
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = trimmed(field.substr(0, equals));
    const std::string_view text = trimmed(field.substr(equals + 1));
    if (name == expression_field && !expression) {
      expression = text;
    } else if (name == forms_field && !forms && !text.empty()) {
      forms = 0;
      for (const char c : text) {
        // The size is tested before each further digit, so the number stays below 70 and cannot
        // overflow however many digits follow. A lone 7 gets through and is caught after the loop.
        if (!is_digit(c) || *forms > most_forms) return std::nullopt;
        *forms = *forms * decimal_base + static_cast<unsigned>(c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  if (!forms || !expression || *forms > most_forms) return std::nullopt;
  return parse(*expression, static_cast<unsigned>(*forms));
}

std::optional<unsigned> plural_rule::form(std::uint64_t n) const {
  const std::optional<std::uint64_t> value =
      value_of(steps_, static_cast<std::uint16_t>(steps_.size() - 1), n);
  // Compared in 64 bits before the cast, so a huge value is not cut down to a small, valid-looking
  // form.
  if (!value || *value >= forms_) return std::nullopt;
  return static_cast<unsigned>(*value);
}

}  // namespace quorvel
