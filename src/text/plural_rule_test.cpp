/*
 * Checks plural rules from the outside, through from_header, parse and form. The first tests
 * compare whole headers of real languages with tables of expected forms. The next ones take the
 * expression apart operator by operator, then list texts that must give no rule, whether as an
 * expression or as a header. Two kinds of failure are kept apart: a rule that cannot be made, and
 * a rule that is made but has no form for some count.
 */
#include "text/plural_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// The Plural-Forms of the catalogues of the games' languages but English.
constexpr const char* french = "nplurals=2; plural=(n > 1);";
constexpr const char* german = "nplurals=2; plural=(n != 1);";
constexpr const char* spanish = "nplurals=2; plural=(n != 1);";
constexpr const char* italian = "nplurals=2; plural=(n != 1);";
constexpr const char* japanese = "nplurals=1; plural=0;";

TEST(PluralRule, TheFormsOfTheGamesLanguages) {
  struct number_case {
    std::uint64_t n;
    unsigned english, french, german, spanish, italian, japanese;
  };
  const number_case cases[] = {
      {0, 1, 0, 1, 1, 1, 0},   {1, 0, 0, 0, 0, 0, 0},     {2, 1, 1, 1, 1, 1, 0},
      {3, 1, 1, 1, 1, 1, 0},   {11, 1, 1, 1, 1, 1, 0},    {21, 1, 1, 1, 1, 1, 0},
      {101, 1, 1, 1, 1, 1, 0}, {65535, 1, 1, 1, 1, 1, 0}, {UINT64_MAX, 1, 1, 1, 1, 1, 0},
  };
  // Built by the default constructor, with no header read, so this column checks the built-in
  // steps.
  const plural_rule english;
  // The order matters: the checks below reach each language by its index here, French at 0 to
  // Japanese at 4.
  const std::optional<plural_rule> rules[] = {
      plural_rule::from_header(french), plural_rule::from_header(german),
      plural_rule::from_header(spanish), plural_rule::from_header(italian),
      plural_rule::from_header(japanese)};
  // Stops the test at a header that was not read, as the checks after it use the rules without
  // looking.
  for (const std::optional<plural_rule>& rule : rules) ASSERT_TRUE(rule.has_value());
  EXPECT_EQ(english.forms(), 2u);
  EXPECT_EQ(rules[4]->forms(), 1u);
  for (const number_case& c : cases) {
    // form gives an optional, and an empty one equals no number, so a missing form fails here as a
    // wrong one does.
    EXPECT_EQ(english.form(c.n), c.english) << c.n;
    EXPECT_EQ(rules[0]->form(c.n), c.french) << c.n;
    EXPECT_EQ(rules[1]->form(c.n), c.german) << c.n;
    EXPECT_EQ(rules[2]->form(c.n), c.spanish) << c.n;
    EXPECT_EQ(rules[3]->form(c.n), c.italian) << c.n;
    EXPECT_EQ(rules[4]->form(c.n), c.japanese) << c.n;
  }
}

// Rules of three forms and more, as gettext's manual gives them: the
// precedence and grouping of ?:, ||, && and the comparisons together.
TEST(PluralRule, RulesOfManyFormsChooseAsTheirLanguagesDo) {
  // For 21 the last digit is 1 and 21 % 100 is not 11, so the form is 0. For 11 the first
  // condition fails on its second half and the next on 1 >= 2, leaving 2. For 12 the last digit
  // fits the middle form, but 12 is neither below 10 nor at least 20, so it is 2 as well.
  const std::optional<plural_rule> russian = plural_rule::from_header(
      "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
      "n%100>=20) ? 1 : 2);");
  // Here only 1 itself takes form 0, so 21, which is form 0 in the rule above, falls through to 2.
  const std::optional<plural_rule> polish = plural_rule::from_header(
      "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);");
  // The tests run in order, and the later ones look at n % 100: 103 gives 3 and so form 3, 111
  // gives 11 and form 4, while 101 gives 1, passes neither bound and ends at form 5.
  const std::optional<plural_rule> arabic = plural_rule::from_header(
      "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
      "n%100>=11 ? 4 : 5);");
  ASSERT_TRUE(russian && polish && arabic);
  struct number_case {
    std::uint64_t n;
    unsigned russian, polish, arabic;
  };
  const number_case cases[] = {{0, 2, 2, 0},   {1, 0, 0, 1},   {2, 1, 1, 2},  {3, 1, 1, 3},
                               {5, 2, 2, 3},   {10, 2, 2, 3},  {11, 2, 2, 4}, {12, 2, 2, 4},
                               {21, 0, 2, 4},  {22, 1, 1, 4},  {99, 2, 2, 4}, {100, 2, 2, 5},
                               {101, 0, 2, 5}, {103, 1, 1, 3}, {111, 2, 2, 4}};
  for (const number_case& c : cases) {
    EXPECT_EQ(russian->form(c.n), c.russian) << c.n;
    EXPECT_EQ(polish->form(c.n), c.polish) << c.n;
    EXPECT_EQ(arabic->form(c.n), c.arabic) << c.n;
  }
}

TEST(PluralRule, EachOperatorComputesAsInC) {
  struct expression_case {
    const char* expression;
    std::uint64_t n;
    // Empty when the expression reads but has no usable value for n.
    std::optional<unsigned> form;
  };
  // Most expressions end in a comparison or a negation, because a rule of two forms can only show
  // 0 or 1. The numbers tell the groupings apart: 10 - 1 - 2 is 7 from the left but would be 11
  // from the right, and 100 / 10 / 5 is 2 rather than 50.
  const expression_case cases[] = {
      {"n + 2 * 3 == 7", 1, 1},
      {"(n + 2) * 3 == 9", 1, 1},
      {"10 - n - 2 == 7", 1, 1},  // from the left
      {"100 / n / 5 == 2", 10, 1},
      {"n % 7 == 3", 10, 1},
      {"n%7==3", 11, 0},
      {"!n", 0, 1},
      {"!n", 5, 0},
      {"!!n", 5, 1},
      {"! (n != 1)", 1, 1},
      {"n >= 2 && n <= 4", 3, 1},
      {"n >= 2 && n <= 4", 5, 0},
      {"n < 2 || n > 4", 3, 0},
      {"n<2||n>4", 1, 1},
      {"n == 1 ? 0 : n == 2 ? 1 : 0", 2, 1},  // from the right
      {"n ? n == 3 ? 1 : 0 : 0", 3, 1},
      {"1 == 1 == 1", 0, 1},
      {"2 > 1 > 0", 0, 1},
      // Unsigned arithmetic: 1 - 2 wraps round, and so does the largest number.
      {"n - 2 > 5", 1, 1},
      {"18446744073709551615 + 1 == 0", 0, 1},
      // Only as much as decides is computed, as in C.
      {"1 || n / 0", 0, 1},
      {"0 && n % 0", 0, 0},
      {"n ? 0 : 1 / 0", 1, 0},
      // No form for a division by zero, or a value past the forms.
      {"n / 0", 1, std::nullopt},
      {"n % (n - n)", 4, std::nullopt},
      {"n == 1 ? 5 : 0", 1, std::nullopt},
      {"n", 2, std::nullopt},
  };
  for (const expression_case& c : cases) {
    const std::optional<plural_rule> rule = plural_rule::parse(c.expression, 2);
    // Every expression here must read, even "n / 0": the division fails only when form computes
    // it.
    ASSERT_TRUE(rule.has_value()) << c.expression;
    EXPECT_EQ(rule->form(c.n), c.form) << c.expression << " for " << c.n;
  }
}

TEST(PluralRule, AnExpressionItCannotReadGivesNoRule) {
  // A hundred pairs of parentheses pass the limit on nesting though the expression is otherwise
  // plain.
  const std::string deep = std::string(100, '(') + "n" + std::string(100, ')');
  // 301 operands and 300 additions make 601 steps, past the 256 allowed, with hardly any nesting.
  std::string long_sum = "n";
  for (int i = 0; i < 300; ++i) long_sum += " + n";
  // Several begin with a complete expression and fail on what follows it, such as "nn", "1 2" and
  // "n;": the ';' belongs to the header, not to the expression. There is no sign before a number,
  // and the long number is one more than 64 bits hold.
  const std::string unreadable[] = {"",         " ",      "n +",
                                    "(n",       "n)",     "()",
                                    "n == 1 ?", "n ? 1",  "n ? 1 :",
                                    "m",        "N",      "nn",
                                    "n1",       "n = 1",  "n === 1",
                                    "n ! 1",    "n <> 1", "n => 1",
                                    "1 2",      "-1",     "n != -1",
                                    "+n",       "n;",     "n != 1;",
                                    "0x10",     "1.5",    "18446744073709551616",
                                    deep,       long_sum};
  for (const std::string& expression : unreadable) {
    EXPECT_FALSE(plural_rule::parse(expression, 2).has_value()) << expression;
  }
  // Twenty pairs count as 42 levels, two for each pair and two for the outermost choice and the
  // innermost operand, so they stay within 64.
  const std::string shallow = std::string(20, '(') + "n != 1" + std::string(20, ')');
  EXPECT_TRUE(plural_rule::parse(shallow, 2).has_value());
}

TEST(PluralRule, AHeaderStatesTheFormsAndTheExpressionOnce) {
  // Blanks around names, '=' and values are dropped, and the last field needs no ';'. The form for
  // 5 is 5 % 3, or 2.
  const std::optional<plural_rule> spaced =
      plural_rule::from_header("  nplurals = 3 ;plural= n%3 ");
  ASSERT_TRUE(spaced.has_value());
  EXPECT_EQ(spaced->forms(), 3u);
  EXPECT_EQ(spaced->form(5), 2u);
  // Each header breaks one demand: a field missing, repeated, unknown or empty, a number out of
  // range or not of digits, or an expression that does not read. Without its ';', "nplurals=2
  // plural=(n != 1)" is a single field whose number runs into a blank.
  const char* refused[] = {
      "",
      "nplurals=INTEGER; plural=EXPRESSION;",  // the template's, never filled in
      "plural=(n != 1);",
      "nplurals=2;",
      "nplurals=0; plural=0;",
      "nplurals=7; plural=0;",
      "nplurals=99999999999999999999; plural=0;",
      "nplurals=2; plural=(n != 1); plural=0;",
      "nplurals=2; nplurals=2; plural=(n != 1);",
      "nplurals=2; plural=(n != 1); extra=1;",
      "nplurals=2 plural=(n != 1);",
      "nplurals=2; plural=(n != 1;",
      "nplurals=; plural=0;",
      "nplurals=-2; plural=0;",
  };
  for (const char* header : refused) {
    EXPECT_FALSE(plural_rule::from_header(header).has_value()) << header;
  }
}

}  // namespace
}  // namespace quorvel
