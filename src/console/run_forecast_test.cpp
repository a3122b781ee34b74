// The console's forecast runs: the days listed instead of the question, the
// game's clock, and the forms of --forecast.

#include <gtest/gtest.h>

#include "expected.h"
#include "planted_forecast.h"
#include "save_builder.h"
#include "session.h"

namespace quorvel {
namespace {

using testing::memory_files;
using testing::middle;
using testing::planted_save;
using testing::run_tool;
using testing::save_builder;
namespace says = testing::says;

using place = creature_place;

// The report before the forecast: the value, its match and the day line.
const std::string planted_today = says::scan(0x1234, {says::party_1_matches}) + says::fixture_day;

// Each expected line gives the day, the value on that day and where the matching creature is. One
// day is written "1 day", the rest "days", so this text is spelled out apart.
const std::string day_1 =
    "In 1 day (Quorvel Value CDC7) the Pokemon in slot 2 in your party has a matching PID!\n";
// Day 2 brings back today's value, 1234, yet day 3 does not bring back CDC7: a forecast of 99 days
// lists days 1 and 2 alone. The 16-bit value by itself therefore does not fix the next one, and a
// forecast must step the whole state.
const std::string day_2 =
    "In 2 days (Quorvel Value 1234) the Pokemon in slot 1 in your party has a matching PID!\n";
// Two creatures match on the same day. Each gets its own line with the day and value repeated, the
// party before the boxes.
const std::string day_100 =
    "In 100 days (Quorvel Value 3FCE) the Pokemon in slot 3 in your party has a matching PID!\n"
    "In 100 days (Quorvel Value 3FCE) the Pokemon in box 7, row 4, slot 3 has a matching PID!\n";
// PC record 10's value, on `day` (more than one) and on later days it comes back.
std::string box_10_on(unsigned day) {
  // Records count from 0, with six to a row: 10 = 1 * 6 + 4, which is row 2, slot 5 of box 1.
  return "In " + std::to_string(day) +
         " days (Quorvel Value A579) the Pokemon in box 1, row 2, slot 5 has a matching PID!\n";
}
// Days 364 and 365 both have a match, so a forecast that ends one day early or late changes the
// expected text.
const std::string day_364 = box_10_on(364);
const std::string day_365 =
    "In 365 days (Quorvel Value A016) the first Pokemon at the Day Care has a matching PID!\n";

// A save where nothing matches, today or later.
save_builder nothing_planted() { return save_builder().value(0x1234).party_pid(1, 0x0001); }

// Shared by two tests that fill `args` differently: ListsTheDaysInsteadOfAsking adds the save's
// name after them, while TheArgumentForms passes them as they stand. Neither includes the
// program's name.
struct forecast_case {
  std::vector<std::string> args;
  std::string expected;  // between the banner and the closing prompt
  // Cases that leave this out get the planted save.
  save_builder save = planted_save();
};

TEST(ForecastRun, ListsTheDaysInsteadOfAsking) {
  // Matches come in order of day, and the last day asked for is included: 364 keeps day_364 and
  // drops day_365, 99 stops before day_100.
  const std::string all_days = day_1 + day_2 + day_100 + day_364 + day_365;
  const std::string emerald = testing::game_not_specified + says::emerald_detected;
  const std::string none_today = says::scan(0x1234, {}) + says::fixture_day;
  // Plain "--forecast" means 365 days, and leading zeros in a number are accepted. An Emerald save
  // read as Ruby/Sapphire shows the value 0 and no day line, but its forecast still runs.
  const forecast_case cases[] = {
      {{"--forecast", "-e"}, planted_today + says::forecast_heading(365) + all_days},
      {{"--forecast"}, emerald + planted_today + says::forecast_heading(365) + all_days},
      {{"--forecast=365", "-e"}, planted_today + says::forecast_heading(365) + all_days},
      {{"--forecast=364", "-s"},  // an Emerald save read as asked
       says::read_as_asked("Emerald", "Ruby/Sapphire") + says::scan(0, {}) +
           says::forecast_heading(364) + says::no_match_in(364)},
      {{"--forecast=364", "-e"},
       planted_today + says::forecast_heading(364) + day_1 + day_2 + day_100 + day_364},
      {{"--forecast=99"}, emerald + planted_today + says::forecast_heading(99) + day_1 + day_2},
      {{"--forecast=1", "-e"}, planted_today + says::forecast_heading_next_day + day_1},
      {{"--forecast=00002", "-e"}, planted_today + says::forecast_heading(2) + day_1 + day_2},
      {{"--forecast=1", "-e"},
       none_today + says::forecast_heading_next_day + says::no_match_next_day,
       nothing_planted()},
      {{"--forecast=3", "-e"},
       none_today + says::forecast_heading(3) + says::no_match_in(3),
       nothing_planted()},
  };
  for (const forecast_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = c.save.build();
    std::vector<std::string> args{"quorvel"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("game.sav");
    const auto run = run_tool(files, args, "y\n");
    EXPECT_EQ(middle(run.transcript), c.expected) << c.args[0];
    EXPECT_EQ(run.unread, "\n") << c.args[0];  // the 'y' only ended the final wait
    EXPECT_EQ(files.files.size(), 1u) << c.args[0];
  }
}

// `days` is the number asked for, which may be more than the clock has left.
struct limit_case {
  std::uint16_t save_day;
  unsigned days;
  std::string expected;  // after the scan
};

// No daily update comes past day 32767 of the game's clock, so a forecast
// from day D ends after 32767 - D days at most.
TEST(ForecastRun, EndsAtTheGamesLastDay) {
  const std::string up_to_32767 = day_1 + day_2 + day_100 + day_364 + day_365 +
                                  "In 4167 days (Quorvel Value 1234) the Pokemon in slot 1 in your "
                                  "party has a matching PID!\n" +
                                  box_10_on(6524) + box_10_on(14743) + box_10_on(19457);
  const std::string next_32767 = says::forecast_heading(32767);
  const std::string& next_day = says::forecast_heading_next_day;
  const limit_case cases[] = {
      {0, 1, next_day + day_1},
      {0, 32767, next_32767 + up_to_32767},
      {0, 32768, says::forecast_limit(0, 32767) + next_32767 + up_to_32767},
      {0, 65535, says::forecast_limit(0, 32767) + next_32767 + up_to_32767},
      {32766, 1, next_day + day_1},
      {32766, 2, says::forecast_limit_one_day(32766) + next_day + day_1},
      {32767, 1, says::forecast_at_last_day(32767)},
      {32767, 365, says::forecast_at_last_day(32767)},
      {32768, 1, says::past_last_day(32768)},
      {40000, 1, says::past_last_day(40000)},
      {40000, 65535, says::past_last_day(40000)},
  };
  for (const limit_case& c : cases) {
    memory_files files;
    // A clock set early in 2000: the game's day 32767 comes before the clock's 2099 ends.
    files.files["game.sav"] =
        planted_save().clock_offset({100, 14, 0, 0}).update_day(c.save_day).build();
    const std::string option = "--forecast=" + std::to_string(c.days);
    const auto run = run_tool(files, {"quorvel", option, "-e", "game.sav"}, "");
    // From the last day on, the day line says the value no longer changes.
    const std::string report =
        c.save_day >= 32767 ? says::scan(0x1234, {says::party_1_matches}) + says::clock_at_last_day
                            : planted_today;
    EXPECT_EQ(middle(run.transcript), report + c.expected)
        << "day " << c.save_day << ", " << option;
  }
  // The day lies 0x38 after the value, in each game's profile.
  memory_files files;
  files.files["game.sav"] = save_builder(game_family::ruby_sapphire)
                                .value(0x1234)
                                .party_pid(1, 0x0001)
                                .clock_offset({100, 14, 0, 0})
                                .update_day(32000)
                                .build();
  const auto run = run_tool(files, {"quorvel", "--forecast=768", "game.sav"}, "");
  EXPECT_EQ(middle(run.transcript), testing::game_not_specified + says::ruby_detected +
                                        says::scan(0x1234, {}) + says::fixture_day +
                                        says::forecast_limit(32000, 767) +
                                        says::forecast_heading(767) + says::no_match_in(767));

  // The fixture's clock was set in 2023: its 2099 ends on the game's day 27937
  // (Emerald counts the days of 2000), before day 32767.
  files.files["game.sav"] = planted_save().build();
  EXPECT_EQ(middle(run_tool(files, {"quorvel", "--forecast=65535", "-e", "game.sav"}, "").transcript),
            planted_today + says::forecast_clock_limit(27937, 0, 27937) +
                says::forecast_heading(27937) + up_to_32767);
}

TEST(ForecastRun, TheArgumentForms) {
  const std::string& bad_days = says::bad_days;
  const std::string usage = says::usage("quorvel");
  const std::string forecast_365 = says::forecast_heading(365);
  const forecast_case cases[] = {
      {{"--forecast=0", "-e", "game.sav"}, bad_days},
      {{"--forecast=65536", "-e", "game.sav"}, bad_days},
      {{"--forecast=99999999999999999999", "game.sav"}, bad_days},
      {{"--forecast=abc", "game.sav"}, bad_days},
      {{"--forecast=", "-e", "game.sav"}, bad_days},
      {{"--forecast=-1", "game.sav"}, bad_days},
      {{"--forecast=+5", "game.sav"}, bad_days},
      {{"--forecast= 5", "game.sav"}, bad_days},
      {{"--forecast=12a", "game.sav"}, bad_days},
      {{"--forecast=0"}, bad_days},
      {{"--forecast"}, usage},
      {{"--forecast", "-e"}, usage},
      {{"--forecast=7", "-e", "a.sav", "b.sav"}, usage},
      {{"--forecast", "game.sav", "ignored.sav"},
       testing::game_not_specified + says::emerald_detected + planted_today + forecast_365 + day_1 +
           day_2 + day_100 + day_364 + day_365},
      {{"--forecast", "-e", "game.sav.bak"}, says::only_sav},
      {{"--forecast", "-e", "game.ss0"}, says::only_sav + says::savestate},
      {{"--forecast", "-e", "missing.sav"}, says::load_failed},
      // The option counts wherever it stands; a word of its like is none.
      {{"-e", "--forecast"}, usage},
      {{"game.sav", "--forecast"},
       testing::game_not_specified + says::emerald_detected + planted_today + forecast_365 + day_1 +
           day_2 + day_100 + day_364 + day_365},
      {{"--forecasts", "-e"}, says::unknown_option("--forecasts")},
      {{"--Forecast", "game.sav"}, says::unknown_option("--Forecast")},
      {{"--forecast", "30", "game.sav"}, says::no_equals("--forecast=30")},
  };
  for (const forecast_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = planted_save().build();
    std::vector<std::string> args{"quorvel"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = run_tool(files, args, "y\n");
    EXPECT_EQ(middle(run.transcript), c.expected) << c.args[0] << " " << c.args.size();
    EXPECT_EQ(files.files.size(), 1u);
  }
}

}  // namespace
}  // namespace quorvel
