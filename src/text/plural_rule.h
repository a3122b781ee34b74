#pragma once

// A language's rule for plural forms, as a gettext catalogue states it in its
// Plural-Forms header: "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && ... ? 1 : 2);".
// The expression is the C-like one of gettext: n, decimal integers, ?:, ||,
// &&, ==, !=, <, >, <=, >=, +, -, *, /, %, ! and parentheses, computed in
// unsigned 64-bit arithmetic, a comparison giving 1 or 0. It is read once,
// when the rule is made; a text it cannot read gives no rule at all.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvel {

class plural_rule {
 public:
  // The most forms a rule may have: those of Arabic, the most of any language.
  static constexpr unsigned most_forms = 6;

  // English's rule, which is also gettext's when a catalogue states none:
  // two forms, the first for 1 and the second for any other number.
  plural_rule();

  // The rule of a Plural-Forms header's value, its fields "nplurals=N" and
  // "plural=EXPRESSION" apart by ';' (a last ';' may follow). Nothing when a
  // field is missing, repeated or unknown, N is not 1 to most_forms, or the
  // expression cannot be read.
  static std::optional<plural_rule> from_header(std::string_view value);

  // The rule of `expression` with `forms` forms; nothing when it cannot read
  // the expression, or `forms` is not 1 to most_forms.
  static std::optional<plural_rule> parse(std::string_view expression, unsigned forms);

  unsigned forms() const { return forms_; }

  // The form for `n`, from 0: the expression's value for `n`. Nothing when
  // that value is not below forms() or the expression divides by zero.
  std::optional<unsigned> form(std::uint64_t n) const;

  // One step of the expression: a value, or an operation on the steps it
  // names by their place in the list, which come before it.
  enum class operation : std::uint8_t {
    number,
    n,
    negation,
    multiply,
    divide,
    remainder,
    add,
    subtract,
    less,
    greater,
    less_or_equal,
    greater_or_equal,
    equal,
    not_equal,
    all,
    any,
    choice
  };
  struct step {
    operation what;
    std::uint64_t number;                // of a number
    std::uint16_t first, second, third;  // the operands (choice: condition, then, else)
  };

 private:
  unsigned forms_;
  std::vector<step> steps_;  // the whole expression is the last one
};

}  // namespace quorvel
