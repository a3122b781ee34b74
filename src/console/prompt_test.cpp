#include "console/prompt.h"

#include <gtest/gtest.h>

#include "expected.h"
#include "fakes.h"

namespace quorvel {
namespace {

struct answer_case {
  const char* typed;
  bool yes;
  const char* transcript;
  const char* left;
};

TEST(AskYesNo, AnswersComplaintsAndLeftovers) {
  const std::string& prompt = testing::says::enter_yes_no;
  const std::string& again = testing::says::only_yes_no;
  const answer_case cases[] = {
      {"y\n", true, "", ""},      {"Y\n", true, "", ""},      {"n\n", false, "", ""},
      {"N\n", false, "", ""},     {"x\ny\n", true, "CC", ""}, {"\nn\n", false, "C", ""},
      {"yes\n", true, "", "s\n"}, {"no\n", false, "", "\n"},  {" y\n", true, "C", ""},
      {"", false, "", ""},        {"x\n", false, "CC", ""},   {"y", true, "", ""},
  };
  for (const answer_case& c : cases) {
    testing::script_console io(c.typed);
    EXPECT_EQ(ask_yes_no(io), c.yes) << '"' << c.typed << '"';
    std::string expected = prompt;
    for (const char* p = c.transcript; *p; ++p) expected += again;
    EXPECT_EQ(io.transcript(), expected) << '"' << c.typed << '"';
    EXPECT_EQ(io.unread(), c.left) << '"' << c.typed << '"';
  }
}

}  // namespace
}  // namespace quorvel
