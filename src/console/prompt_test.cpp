/*
 * Feeds scripted input to the yes/no question and checks the answer, the printed text and the
 * characters left unread, so that reading too many or too few shows up.
 */
#include "console/prompt.h"

#include <gtest/gtest.h>

#include "expected.h"
#include "fakes.h"

namespace quorvel {
namespace {

struct answer_case {
  std::string typed;
  bool yes;
  std::string transcript;  // a C for each complaint
  // What must stay unread: for "yes\n" the y answers and the e is dropped in the line end's place,
  // leaving "s\n".
  std::string left;
};

TEST(AskYesNo, AnswersComplaintsAndLeftovers) {
  const std::string& prompt = testing::says::enter_yes_no;
  const std::string& again = testing::says::only_yes_no;
  const answer_case cases[] = {
      {"y\n", true, "", ""},
      {"Y\n", true, "", ""},
      {"n\n", false, "", ""},
      {"N\n", false, "", ""},
      {"x\ny\n", true, "CC", ""},
      {"\nn\n", false, "C", ""},
      {"yes\n", true, "", "s\n"},
      {"no\n", false, "", "\n"},
      {" y\n", true, "C", ""},
      {"", false, "", ""},
      {"x\n", false, "CC", ""},
      {"y", true, "", ""},
      // An answer within 64 KiB is taken; 64 KiB without one count as the end of input.
      {std::string(longest_unanswered_input - 1, 'x') + "y\n", true,
       std::string(longest_unanswered_input - 1, 'C'), ""},
      {std::string(longest_unanswered_input, '\0') + "y\n", false,
       std::string(longest_unanswered_input, 'C'), "y\n"},
  };
  for (const answer_case& c : cases) {
    // Failure messages show ten characters and the length, since two inputs run past 64 KiB.
    const std::string shown =
        c.typed.substr(0, 10) + "... (" + std::to_string(c.typed.size()) + ")";
    testing::script_console io(c.typed);
    EXPECT_EQ(ask_yes_no(io), c.yes) << shown;
    std::string expected = prompt;
    // Only the length of transcript counts: "x\ny\n" draws one complaint for x and one for its
    // line end.
    for (std::size_t i = 0; i < c.transcript.size(); ++i) expected += again;
    EXPECT_EQ(io.transcript(), expected) << shown;
    EXPECT_EQ(io.unread(), c.left) << shown;
  }
}

}  // namespace
}  // namespace quorvel
