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

const std::string today_line = "The Pokemon in slot 1 in your party has a matching PID!\n";
const std::string planted_today = "\nQuorvel Value: 1234\n\n" + today_line;

const std::string day_1 =
    "In 1 day (Quorvel Value CDC7) the Pokemon in slot 2 in your party has a matching PID!\n";
const std::string day_2 =
    "In 2 days (Quorvel Value 1234) the Pokemon in slot 1 in your party has a matching PID!\n";
const std::string day_100 =
    "In 100 days (Quorvel Value 3FCE) the Pokemon in slot 3 in your party has a matching PID!\n"
    "In 100 days (Quorvel Value 3FCE) the Pokemon in box 7, row 4, slot 3 has a matching PID!\n";
const std::string day_364 =
    "In 364 days (Quorvel Value A579) the Pokemon in box 1, row 2, slot 5 has a matching PID!\n";
const std::string day_365 =
    "In 365 days (Quorvel Value A016) the first Pokemon at the Day Care has a matching PID!\n";

std::string later_box_10(const std::string& day) {
  return "In " + day +
         " days (Quorvel Value A579) the Pokemon in box 1, row 2, slot 5 has a matching PID!\n";
}

struct forecast_case {
  std::vector<std::string> args;
  std::string expected;  // between the banner and the closing prompt
};

TEST(ForecastRun, ListsTheDaysInsteadOfAsking) {
  const std::string all_days = day_1 + day_2 + day_100 + day_364 + day_365;
  const std::string emerald = testing::game_not_specified + says::emerald_detected;
  const forecast_case cases[] = {
      {{"--forecast", "-e"}, planted_today + "\nForecast for the next 365 days:\n" + all_days},
      {{"--forecast"}, emerald + planted_today + "\nForecast for the next 365 days:\n" + all_days},
      {{"--forecast=365", "-e"}, planted_today + "\nForecast for the next 365 days:\n" + all_days},
      {{"--forecast=364", "-s"},  // an Emerald save read as asked
       says::read_as_asked("Emerald", "Ruby/Sapphire") +
           "\nQuorvel Value: 0000\n\n"
       "No Pokemon in the savegame has a matching PID.\n"
       "\nForecast for the next 364 days:\n"
       "No Pokemon in the savegame has a matching PID in the next 364 "
       "days.\n"},
      {{"--forecast=364", "-e"},
       planted_today + "\nForecast for the next 364 days:\n" + day_1 + day_2 + day_100 + day_364},
      {{"--forecast=99"},
       emerald + planted_today + "\nForecast for the next 99 days:\n" + day_1 + day_2},
      {{"--forecast=1", "-e"}, planted_today + "\nForecast for the next day:\n" + day_1},
      {{"--forecast=00002", "-e"},
       planted_today + "\nForecast for the next 2 days:\n" + day_1 + day_2},
  };
  for (const forecast_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = planted_save().build();
    std::vector<std::string> args{"quorvel"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("game.sav");
    const auto run = run_tool(files, args, "y\n");
    EXPECT_EQ(middle(run.transcript), c.expected) << c.args[0];
    EXPECT_EQ(run.unread, "\n") << c.args[0];  // the 'y' only ended the final wait
    EXPECT_EQ(files.files.size(), 1u) << c.args[0];
  }
}

std::string limit_line(unsigned day, unsigned limit) {
  return "\nThe game counts days only up to day 32767 of its clock; this save is on day " +
         std::to_string(day) + ", so the forecast ends after " + std::to_string(limit) +
         (limit == 1 ? " day.\n" : " days.\n");
}

std::string past_last_day_line(unsigned day) {
  return "\nThe game counts days only up to day 32767 of its clock; this save's clock is on day " +
         std::to_string(day) + ", past the game's last day, so no day can be forecast.\n";
}

struct limit_case {
  std::uint16_t save_day;
  unsigned days;
  std::string expected;  // after the scan
};

// No daily update comes past day 32767 of the game's clock, so a forecast
// from day D ends after 32767 - D days at most.
TEST(ForecastRun, EndsAtTheGamesLastDay) {
  const std::string up_to_32767 =
      day_1 + day_2 + day_100 + day_364 + day_365 +
      "In 4167 days (Quorvel Value 1234) the Pokemon in slot 1 in your party has a matching "
      "PID!\n" +
      later_box_10("6524") + later_box_10("14743") + later_box_10("19457");
  const std::string next_32767 = "\nForecast for the next 32767 days:\n";
  const std::string next_day = "\nForecast for the next day:\n";
  const limit_case cases[] = {
      {0, 1, next_day + day_1},
      {0, 32767, next_32767 + up_to_32767},
      {0, 32768, limit_line(0, 32767) + next_32767 + up_to_32767},
      {0, 65535, limit_line(0, 32767) + next_32767 + up_to_32767},
      {32766, 1, next_day + day_1},
      {32766, 2, limit_line(32766, 1) + next_day + day_1},
      {32767, 1, limit_line(32767, 0)},
      {32767, 365, limit_line(32767, 0)},
      {32768, 1, past_last_day_line(32768)},
      {40000, 1, past_last_day_line(40000)},
      {40000, 65535, past_last_day_line(40000)},
  };
  for (const limit_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = planted_save().update_day(c.save_day).build();
    const std::string option = "--forecast=" + std::to_string(c.days);
    const auto run = run_tool(files, {"quorvel", option, "-e", "game.sav"}, "");
    EXPECT_EQ(middle(run.transcript), planted_today + c.expected)
        << "day " << c.save_day << ", " << option;
  }
  // The day lies 0x38 after the value, in each game's profile.
  memory_files files;
  files.files["game.sav"] = save_builder(game_family::ruby_sapphire)
                                .value(0x1234)
                                .party_pid(1, 0x0001)
                                .update_day(32000)
                                .build();
  const auto run = run_tool(files, {"quorvel", "--forecast=768", "game.sav"}, "");
  EXPECT_EQ(middle(run.transcript),
            testing::game_not_specified + says::ruby_detected +
                "\nQuorvel Value: 1234\n\nNo Pokemon in the savegame has a matching PID.\n" +
                limit_line(32000, 767) +
                "\nForecast for the next 767 days:\n"
                "No Pokemon in the savegame has a matching PID in the next 767 days.\n");
}

TEST(ForecastRun, SaysSoWhenNothingMatches) {
  for (unsigned days : {1u, 3u}) {
    memory_files files;
    files.files["game.sav"] = save_builder().value(0x1234).party_pid(1, 0x0001).build();
    const std::string option = "--forecast=" + std::to_string(days);
    const auto run = run_tool(files, {"quorvel", option, "-e", "game.sav"});
    const std::string next = days == 1 ? "the next day" : "the next 3 days";
    EXPECT_EQ(middle(run.transcript),
              "\nQuorvel Value: 1234\n\nNo Pokemon in the savegame has a matching PID.\n"
              "\nForecast for " +
                  next + ":\nNo Pokemon in the savegame has a matching PID in " + next + ".\n");
  }
}

TEST(ForecastRun, TheArgumentForms) {
  const std::string bad_days =
      "\nPlease give the days as a number from 1 to 65535, like --forecast=365.\n";
  const std::string usage = says::usage("quorvel");
  const std::string forecast_365 = "\nForecast for the next 365 days:\n";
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
      // Only the first argument, and only these words, ask for a forecast.
      {{"-e", "--forecast"}, says::load_failed},
      {{"--forecasts", "-e"}, testing::game_not_specified + says::load_failed},
      {{"--Forecast", "game.sav"}, testing::game_not_specified + says::load_failed},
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
