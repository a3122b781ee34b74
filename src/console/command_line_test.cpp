/*
 * Runs a table of command lines through `parse_command_line` and compares each resulting request
 * field by field. The rows do not depend on each other, and a failed check prints the words of its
 * row and lets the loop go on.
 */
#include "console/command_line.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

constexpr auto ruby = game_family::ruby_sapphire;
constexpr auto emerald = game_family::emerald;

// Rows are filled by position, so one that gives `days` must also give `game`, if only as
// `std::nullopt`, and a new field belongs at the end with a default.
struct command_case {
  std::vector<std::string> args;
  run_kind run;
  refusal refused;
  std::string save;
  std::optional<game_family> game = std::nullopt;
  std::optional<unsigned> days = std::nullopt;
  bool change = false;
};

// Each option counts only in its place; a dialogue run reads one save and
// passes over a word after it, a --json run takes nothing more.
TEST(CommandLine, EachFormIsReadIntoItsRequest) {
  constexpr auto dialogue = run_kind::dialogue;
  constexpr auto json = run_kind::json;
  constexpr auto none = refusal::none;
  constexpr auto usage = refusal::usage;
  constexpr auto bad_value = refusal::bad_value;
  // A word that is no option in its place becomes the save's name: after `--forecast`, the word
  // `--json` is the save and `a.sav` the ignored second word. After `--json --change`,
  // `--forecast` is not taken, which leaves two words where a --json run accepts one, hence
  // `usage`.
  const command_case cases[] = {
      {{}, dialogue, usage, ""},
      {{"quorvel"}, dialogue, usage, ""},
      {{"quorvel", "a.sav"}, dialogue, none, "a.sav"},
      {{"quorvel", ""}, dialogue, none, ""},
      {{"quorvel", "a.sav", "b.sav"}, dialogue, none, "a.sav"},
      {{"quorvel", "a.sav", "-e"}, dialogue, none, "a.sav"},
      {{"quorvel", "-e", "a.sav"}, dialogue, none, "a.sav", emerald},
      {{"quorvel", "-s", "a.sav"}, dialogue, none, "a.sav", ruby},
      {{"quorvel", "-R", "a.sav"}, dialogue, none, "-R"},
      {{"quorvel", "-e"}, dialogue, usage, ""},
      {{"quorvel", "-e", "a.sav", "b.sav"}, dialogue, usage, ""},
      {{"quorvel", "a", "b", "c"}, dialogue, usage, ""},
      {{"quorvel", "--change", "a.sav"}, dialogue, none, "--change"},
      {{"quorvel", "a.sav", "--help"}, dialogue, none, "a.sav"},
      {{"quorvel", "--forecast", "-e", "a.sav"}, dialogue, none, "a.sav", emerald, 365},
      {{"quorvel", "--forecast=7", "a.sav"}, dialogue, none, "a.sav", std::nullopt, 7},
      {{"quorvel", "--forecast=7", "a.sav", "b"}, dialogue, none, "a.sav", std::nullopt, 7},
      {{"quorvel", "--forecast", "--json", "a.sav"}, dialogue, none, "--json", std::nullopt, 365},
      {{"quorvel", "-e", "--forecast"}, dialogue, none, "--forecast", emerald},
      {{"quorvel", "--forecast"}, dialogue, usage, ""},
      {{"quorvel", "--forecast=0", "a.sav"}, dialogue, bad_value, ""},
      {{"quorvel", "--forecast=", "a.sav"}, dialogue, bad_value, ""},
      {{"quorvel", "--forecast=x"}, dialogue, bad_value, ""},  // before the count of words
      {{"quorvel", "--help", "-e", "a.sav"}, run_kind::help, none, ""},
      {{"quorvel", "--version"}, run_kind::version, none, ""},
      {{"quorvel", "--json", "a.sav"}, json, none, "a.sav"},
      {{"quorvel", "--json", "--change", "-s", "a.sav"}, json, none, "a.sav", ruby, {}, true},
      {{"quorvel", "--json", "--forecast=9", "a"}, json, none, "a", std::nullopt, 9},
      {{"quorvel", "--json", "--forecast", "-e", "a"}, json, none, "a", emerald, 365},
      {{"quorvel", "--json", "--help"}, json, none, "--help"},
      {{"quorvel", "--json", "--forecast=x", "a"}, json, bad_value, ""},
      {{"quorvel", "--json"}, json, usage, ""},
      {{"quorvel", "--json", "-e"}, json, usage, ""},
      {{"quorvel", "--json", "a.sav", "b.sav"}, json, usage, ""},
      {{"quorvel", "--json", "--change", "--forecast", "a"}, json, usage, ""},
  };
  for (const command_case& c : cases) {
    std::string what;
    // The brackets make an empty word visible: `[quorvel][]` has two words, `[quorvel]` one.
    for (const std::string& word : c.args) what += "[" + word + "]";
    const request asked = parse_command_line(c.args, windows_paths);
    EXPECT_EQ(asked.run, c.run) << what;
    EXPECT_EQ(asked.program, c.args.empty() ? "" : c.args[0]) << what;
    EXPECT_EQ(asked.refused, c.refused) << what;
    // The path rules are copied before the first early return, so they are checked for refused,
    // help and version rows too.
    EXPECT_EQ(asked.course.units, name_units::utf16) << what;  // the rules it was given
    EXPECT_EQ(asked.course.folders, folder_marks::slash_or_backslash) << what;
    // Compares addresses, so the parser must point into the same option table. Each `bad_value`
    // row here refuses `--forecast`; a row refusing another option would need its own expected
    // one.
    EXPECT_EQ(asked.refused_option,
              c.refused == bad_value ? &option_of(option_name::forecast) : nullptr)
        << what;
    // A refused request may be partly filled: `--forecast` alone has already set 365 days when the
    // missing save is noticed, while its row lists none.
    if (c.refused != none) continue;
    EXPECT_EQ(asked.course.save_name, c.save) << what;
    EXPECT_EQ(asked.course.game, c.game) << what;
    EXPECT_EQ(asked.course.forecast_days, c.days) << what;
    EXPECT_EQ(asked.change, c.change) << what;
  }
}

}  // namespace
}  // namespace quorvel
