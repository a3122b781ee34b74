// The console's copy for a later day: the question for that day, the copy and
// its name, the line that says when it matches, and the runs that offer none.

#include <gtest/gtest.h>

#include "expected.h"
#include "save_builder.h"
#include "session.h"

namespace quorvel {
namespace {

using testing::memory_files;
using testing::middle;
using testing::party_of_one;
using testing::run_tool;
using testing::save_builder;
namespace says = testing::says;

// The fixture clock's last update, 20:00:00 on 2023-07-06 by the cartridge's
// clock: a file written 90 seconds later dates the day.
const wall_time fixture_update = wall_time_of({2023, 7, 6, 20, 0, 0});

TEST(PlayInRun, WritesTheStateThatReachesThePidOnThatDay) {
  struct later_case {
    unsigned days;
    std::optional<wall_time> modified;  // the file's time, by this computer's clock
    std::string day_line;
    std::string copy;
    std::string closing;
  };
  const later_case cases[] = {
      {3, std::nullopt, says::fixture_day, "game_5A31_in_3_days.sav",
       says::copy_matches_at(3, "14:00:00")},
      {1, std::nullopt, says::fixture_day, "game_5A31_in_1_day.sav",
       says::copy_matches_at(1, "14:00:00")},
      {3, fixture_update + 90, says::day_by_file_time("14:00:00 on Fri 2023-07-07"),
       "game_5A31_in_3_days.sav",
       says::copy_matches(3, "14:00:00 on Sun 2023-07-09", "14:00:00 on Mon 2023-07-10",
                          says::by_file_time)},
      // The fixture's clock was set in 2023: its 2099 ends on the game's day
      // 27937, the last the game counts, whose copy matches until the clock
      // runs back to 2000.
      {27937, fixture_update + 3600, says::day_by_file_time("14:00:00 on Fri 2023-07-07"),
       "game_5A31_in_27937_days.sav",
       says::copy_matches(27937, "14:00:00 on Thu 2099-12-31", "00:00:00 on Fri 2100-01-01",
                          says::by_file_time)},
  };
  const save_builder save = party_of_one();
  for (const later_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = save.build();
    if (c.modified) files.modified["game.sav"] = *c.modified;
    const std::string option = "--play-in=" + std::to_string(c.days);
    const auto run = run_tool(files, {"quorvel", option, "-e", "game.sav"}, "y\n");
    ASSERT_EQ(files.files.count(c.copy), 1u) << option << "\n" << run.transcript;
    const std::vector<std::uint8_t>& copy = files.files[c.copy];
    // The game's steps until that day bring the state to the PID and today's
    // low half, and the copy differs from the save in the state and the
    // checksum alone.
    const std::uint32_t state = testing::state_in_copy(save, copy);
    EXPECT_EQ(testing::reference_state_on_day(state, c.days), 0x5A310B0Eu) << option;
    const testing::expected_copy expected = testing::later_copy_of(save, state);
    EXPECT_EQ(copy, expected.bytes) << option;
    EXPECT_EQ(files.files["game.sav"], save.build()) << option;
    EXPECT_EQ(middle(run.transcript), says::scan(0x1111, {}) + c.day_line + "\n" +
                                          says::change_question(0x5A31, c.days) + "\n" +
                                          says::enter_yes_no + says::changing(expected.checksum) +
                                          "done!\n\nSaved \"" + c.copy + "\"\n\n" + c.closing)
        << option;
  }
}

TEST(PlayInRun, OffersNoCopyWhereTheValueWouldNotStepOrTheDaysRunOut) {
  const testing::party_of_one_clocks saves = testing::party_of_one_clock_cases();
  const save_builder& not_set = saves.not_set;
  const save_builder& stopped = saves.stopped;
  const save_builder& turned = saves.turned;
  const save_builder& near_the_end = saves.near_the_end;
  const save_builder& last_day = saves.last_day;
  const save_builder& near_2099 = saves.near_2099;
  struct refusal_case {
    const char* what;
    save_builder save;
    const char* option;
    std::string day_line;
    std::string said;  // instead of the question
  };
  const refusal_case cases[] = {
      {"not set", not_set, "--play-in=3", says::clock_not_set,
       says::no_later_copy(says::not_set_reason)},
      {"stopped", stopped, "--play-in=3", says::clock_stopped,
       says::no_later_copy(says::stopped_reason)},
      {"turned", turned, "--play-in=3", says::day_turned_by("1 day", "9074"),
       says::no_later_copy(says::turned_reason)},
      {"past the last day", near_the_end, "--play-in=3", says::fixture_day,
       says::no_later_copy(says::last_day_reason(32765))},
      {"on the last day", last_day, "--play-in=1", says::clock_at_last_day,
       says::no_later_copy(says::last_day_reason(32767))},
      {"past the clock's 2099", near_2099, "--play-in=3", says::fixture_day,
       says::no_later_copy(says::clock_end_reason(27937, 27935))},
      {"up to the clock's 2099", near_2099, "--play-in=2", says::fixture_day,
       "\n" + says::change_question(0x5A31, 2) + "\n" + says::enter_yes_no},
      // Up to the last day, the copy is offered.
      {"up to the last day", near_the_end, "--play-in=2", says::fixture_day,
       "\n" + says::change_question(0x5A31, 2) + "\n" + says::enter_yes_no},
  };
  for (const refusal_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = c.save.build();
    const auto run = run_tool(files, {"quorvel", c.option, "-e", "game.sav"}, "n\n");
    EXPECT_EQ(middle(run.transcript), says::scan(0x1111, {}) + c.day_line + c.said) << c.what;
    EXPECT_EQ(files.files.size(), 1u) << c.what;
  }
  // Where no change is offered at all, that is said, as without the option.
  save_builder empty_party = party_of_one();
  empty_party.party_size(0);
  memory_files files;
  files.files["game.sav"] = empty_party.build();
  EXPECT_EQ(middle(run_tool(files, {"quorvel", "--play-in=3", "-e", "game.sav"}, "").transcript),
            says::scan(0x1111, {}) + says::fixture_day + says::no_creature);
}

TEST(PlayInRun, TakesOnlyANumberOfDaysWithItsEqualsSign) {
  const std::string& bad = says::bad_play_in;
  struct form_case {
    std::vector<std::string> args;
    std::string expected;  // between the banner and the closing prompt
  };
  const form_case cases[] = {
      {{"--play-in=0", "-e", "game.sav"}, bad},
      {{"--play-in=65536", "-e", "game.sav"}, bad},
      {{"--play-in", "-e", "game.sav"}, bad},
      {{"--play-in=", "game.sav"}, bad},
      {{"--play-in=three", "game.sav"}, bad},
      {{"--play-in=-3", "game.sav"}, bad},
      {{"--play-in=3"}, says::usage("quorvel")},
      {{"--play-in", "3", "game.sav"}, says::no_equals("--play-in=3")},
      {{"--play-in=3", "--play-in=3", "game.sav"}, "\n--play-in is given twice.\n"},
      {{"game.sav", "--play-in=3", "--forecast"},
       "\n--play-in and --forecast do not go together: --forecast lists the days, --play-in "
       "makes a copy for one of them.\n"},
  };
  for (const form_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = party_of_one().build();
    std::vector<std::string> args{"quorvel"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = run_tool(files, args, "y\n");
    EXPECT_EQ(middle(run.transcript), c.expected) << c.args[0];
    EXPECT_EQ(files.files.size(), 1u) << c.args[0];
  }
}

}  // namespace
}  // namespace quorvel
