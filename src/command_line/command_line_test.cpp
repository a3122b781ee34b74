/*
 * Runs command lines through parse_command_line and compares the requests that come back, and the
 * sentences help.h words for the refused ones, with expected values. One test walks a table of
 * rows through a shared helper that fixes the path rules and a made-up set of existing file names,
 * so the results do not depend on the disk. The other passes its own lookup, which records the
 * names it is asked for, to pin down when the parser looks for a file at all.
 */
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <set>

#include "command_line/help.h"

namespace quorvel {
namespace {

constexpr auto ruby = game_family::ruby_sapphire;
constexpr auto emerald = game_family::emerald;

// One row of the table, filled by position. The members with defaults may be left off the end of a
// row, and are then still compared, as "not asked for": a row that stops after the save also
// checks that no game, days or change were read.
struct command_case {
  // Includes the program's name as the first word. An empty list stands for a line without even
  // that.
  std::vector<std::string> args;
  // Compared for refused lines too: "--json=1" is refused in a dialogue run, because a --json with
  // a value does not select the json run.
  run_kind run;
  refusal refused;
  std::string save;  // or, for a refusal but the usage, the line that says it
  // Stays empty when the game option stands after the save: "a.sav -e" names no game, "-e a.sav"
  // names emerald.
  std::optional<game_family> game = std::nullopt;
  // The forecast's days: 365 when --forecast stands alone, 7 for "--forecast=7", empty without the
  // option.
  std::optional<unsigned> days = std::nullopt;
  std::optional<unsigned> play_in = std::nullopt;
  bool change = false;
};

// The names that exist for these command lines: a save whose name begins
// with "--", and one named by digits.
const std::set<std::string> existing = {"--odd.sav", "30"};

// Fixes the two arguments the table does not vary. The Windows rules given here are what the
// loop's checks of units and folder marks rely on, so changing them means changing those checks.
request parsed(const std::vector<std::string>& args) {
  return parse_command_line(args, windows_paths,
                            [](const std::string& name) { return existing.count(name) != 0; });
}

// The tool's own options count wherever they stand; "--" ends them. A
// dialogue run reads one save and passes over a word after it, a --json run
// takes nothing more; a game option counts only before the save.
TEST(CommandLine, EachFormIsReadIntoItsRequest) {
  constexpr auto dialogue = run_kind::dialogue;
  constexpr auto json = run_kind::json;
  constexpr auto help = run_kind::help;
  constexpr auto none = refusal::none;
  constexpr auto usage = refusal::usage;
  // Fills the optional members a row has to step over: to expect play_in 3 with no game and no
  // forecast, the row ends in "no, no, 3".
  const auto no = std::nullopt;
  // Once the tool's own options are taken out, a dialogue run accepts at most two words. "-e
  // a.sav" and "a.sav b.sav" pass, while "-e a.sav b.sav" leaves three and is a usage refusal. In
  // "-- -e a.sav" the save is "-e", and "a.sav" is the word passed over.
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
      {{"quorvel", "-"}, dialogue, none, "-"},
      {{"quorvel", "-e"}, dialogue, usage, ""},
      {{"quorvel", "-e", "a.sav", "b.sav"}, dialogue, usage, ""},
      {{"quorvel", "a", "b", "c"}, dialogue, usage, ""},
      // Before or after the save, and a game option after them.
      {{"quorvel", "a.sav", "--play-in=3"}, dialogue, none, "a.sav", no, no, 3},
      {{"quorvel", "--forecast", "-e", "a.sav"}, dialogue, none, "a.sav", emerald, 365},
      {{"quorvel", "-e", "--forecast", "a.sav"}, dialogue, none, "a.sav", emerald, 365},
      {{"quorvel", "-e", "a.sav", "--forecast=7"}, dialogue, none, "a.sav", emerald, 7},
      {{"quorvel", "--forecast=7", "a.sav", "b"}, dialogue, none, "a.sav", no, 7},
      {{"quorvel", "a.sav", "-e", "--forecast"}, dialogue, none, "a.sav", no, 365},
      {{"quorvel", "--forecast"}, dialogue, usage, ""},
      {{"quorvel", "-e", "--forecast"}, dialogue, usage, ""},
      // A word of two signs is the save when a file of that name exists; "--" makes the next
      // word the save, and none after it is an option.
      {{"quorvel", "--odd.sav"}, dialogue, none, "--odd.sav"},
      {{"quorvel", "--", "--odd"}, dialogue, none, "--odd"},
      {{"quorvel", "--", "-e", "a.sav"}, dialogue, none, "-e"},
      {{"quorvel", "-e", "--", "--help"}, dialogue, none, "--help", emerald},
      {{"quorvel", "--", "--"}, dialogue, none, "--"},
      {{"quorvel", "--forecast", "--", "30"}, dialogue, none, "30", no, 365},
      {{"quorvel", "--forecast", "30"}, dialogue, none, "30", no, 365},  // a file "30" exists
      {{"quorvel", "--"}, dialogue, usage, ""},
      // --help and -h, wherever they stand before "--", are a run of their own.
      {{"quorvel", "--help", "-e", "a.sav"}, help, none, ""},
      {{"quorvel", "a.sav", "--help"}, help, none, ""},
      {{"quorvel", "-h"}, help, none, ""},
      {{"quorvel", "--forcast", "-h"}, help, none, ""},
      {{"quorvel", "--json", "--help"}, help, none, ""},
      {{"quorvel", "--version", "--help"}, run_kind::version, none, ""},
      {{"quorvel", "a.sav", "--version"}, run_kind::version, none, ""},
      // --json runs.
      {{"quorvel", "--json", "a.sav"}, json, none, "a.sav"},
      {{"quorvel", "a.sav", "--json"}, json, none, "a.sav"},
      {{"quorvel", "--json", "--change", "-s", "a.sav"}, json, none, "a.sav", ruby, no, no, true},
      {{"quorvel", "--change", "a.sav", "--json"}, json, none, "a.sav", no, no, no, true},
      {{"quorvel", "--json", "--forecast=9", "a"}, json, none, "a", no, 9},
      {{"quorvel", "--json", "--forecast", "-e", "a"}, json, none, "a", emerald, 365},
      {{"quorvel", "--play-in=4", "--json", "--change", "a"}, json, none, "a", no, no, 4, true},
      {{"quorvel", "--json"}, json, usage, ""},
      {{"quorvel", "--json", "-e"}, json, usage, ""},
      {{"quorvel", "--json", "a.sav", "b.sav"}, json, usage, ""},
      // What is refused, with the line that says why.
      {{"quorvel", "--forecast=0", "a.sav"},
       dialogue,
       refusal::bad_value,
       "Please give the days as a number from 1 to 65535, like --forecast=365."},
      {{"quorvel", "--forecast=", "a.sav"},
       dialogue,
       refusal::bad_value,
       "Please give the days as a number from 1 to 65535, like --forecast=365."},
      {{"quorvel", "--forecast=x"},
       dialogue,
       refusal::bad_value,  // before the count of words
       "Please give the days as a number from 1 to 65535, like --forecast=365."},
      {{"quorvel", "a.sav", "--play-in"},
       dialogue,
       refusal::bad_value,
       "Please give the days as a number from 1 to 65535, like --play-in=3."},
      {{"quorvel", "--json", "--forecast=x", "a"},
       json,
       refusal::bad_value,
       "Please give the days as a number from 1 to 65535, like --forecast=365."},
      {{"quorvel", "--forecast", "365", "g.sav"},
       dialogue,
       refusal::no_equals,
       "Please give the days with an equals sign, like --forecast=365."},
      {{"quorvel", "--play-in", "007", "g.sav"},
       dialogue,
       refusal::no_equals,
       "Please give the days with an equals sign, like --play-in=007."},
      {{"quorvel", "--forcast", "g.sav"},
       dialogue,
       refusal::unknown,
       "Unknown option \"--forcast\": quorvel --help lists the options."},
      {{"quorvel", "g.sav", "--verison"},
       dialogue,
       refusal::unknown,
       "Unknown option \"--verison\": quorvel --help lists the options."},
      {{"quorvel", "--json=1", "g.sav"},
       dialogue,
       refusal::unknown,
       "Unknown option \"--json=1\": quorvel --help lists the options."},
      {{"quorvel", "--\x1b[2J", "g.sav"},
       dialogue,
       refusal::unknown,
       "Unknown option \"--\\x1B[2J\": quorvel --help lists the options."},
      {{"quorvel", "--play-in=3", "--play-in=3", "g.sav"},
       dialogue,
       refusal::twice,
       "--play-in is given twice."},
      {{"quorvel", "--json", "g.sav", "--json"}, json, refusal::twice, "--json is given twice."},
      {{"quorvel", "--play-in=3", "--forecast", "g.sav"},
       dialogue,
       refusal::not_together,
       "--play-in and --forecast do not go together: --forecast lists the days, --play-in makes "
       "a copy for one of them."},
      {{"quorvel", "--forecast=2", "g.sav", "--play-in=3"},
       dialogue,
       refusal::not_together,
       "--forecast and --play-in do not go together: --forecast lists the days, --play-in makes "
       "a copy for one of them."},
      {{"quorvel", "--json", "--change", "--forecast", "a"},
       json,
       refusal::not_together,
       "--change and --forecast do not go together."},
      {{"quorvel", "--change", "a.sav"},
       dialogue,
       refusal::only_with,
       "--change goes only with --json."},
      {{"quorvel", "--json", "--play-in=3", "a.sav"},
       json,
       refusal::only_with,
       "With --json, --play-in goes only with --change."},
  };
  for (const command_case& c : cases) {
    // Labels a failure with its command line. The brackets keep empty words visible: a program
    // name and an empty save give "[quorvel][]".
    std::string what;
    for (const std::string& word : c.args) what += "[" + word + "]";
    const request asked = parsed(c.args);
    EXPECT_EQ(asked.run, c.run) << what;
    // The empty row has no element 0 to read, so its program is expected to be empty.
    EXPECT_EQ(asked.program, c.args.empty() ? "" : c.args[0]) << what;
    EXPECT_EQ(asked.refused, c.refused) << what;
    // Stands before the skips below, so it holds for refused lines as well: command_refused uses
    // these units to show the typed word.
    EXPECT_EQ(asked.course.units, name_units::utf16) << what;  // the rules it was given
    EXPECT_EQ(asked.course.folders, folder_marks::slash_or_backslash) << what;
    // command_refused gives an empty text for this refusal, so the row has no sentence to compare.
    if (c.refused == usage) continue;
    if (c.refused != none) {
      // The whole sentence is compared, which also checks the order of the pair. For "--play-in=3
      // --forecast" the refused option is --forecast and the other one --play-in, and they are
      // named as typed, whichever row holds the reason.
      EXPECT_EQ(words::command_refused(asked), c.save) << what;
      continue;
    }
    // Help and version rows expect an empty name even when the line has a save, as in "a.sav
    // --help".
    EXPECT_EQ(asked.course.save_name, c.save) << what;
    EXPECT_EQ(asked.course.game, c.game) << what;
    EXPECT_EQ(asked.course.forecast_days, c.days) << what;
    EXPECT_EQ(asked.course.play_in, c.play_in) << what;
    EXPECT_EQ(asked.change, c.change) << what;
  }
}

// A line that needs no file asks of none: the yes-run looks nowhere before it loads the save.
TEST(CommandLine, OnlyAWordThatCouldBeTheSaveIsLookedFor) {
  std::vector<std::string> asked_for;
  // Answers that no file exists, so a number after a bare --forecast cannot be taken for the save.
  const auto exists = [&](const std::string& name) {
    asked_for.push_back(name);
    return false;
  };
  // The 3 is joined to its option, -e is a game option and "a.sav" does not begin with "--", so no
  // word is in doubt.
  parse_command_line({"quorvel", "-e", "--forecast=3", "a.sav"}, windows_paths, exists);
  EXPECT_TRUE(asked_for.empty());
  parse_command_line({"quorvel", "--forecast", "12", "--odd", "a.sav"}, windows_paths, exists);
  // "12" might be days or a save, so it is looked for. With no such file the line is refused for
  // the missing equals sign, and the list shows that "--odd" after it is not looked for.
  EXPECT_EQ(asked_for, (std::vector<std::string>{"12"}));
}

}  // namespace
}  // namespace quorvel
