/*
 * Tests the forecast at three levels: the arithmetic that steps one day's 32-bit state to the
 * next, the search that pairs coming days with creatures in a save, and whole runs of the tool
 * with the text they print. The search test and several run tests share the save from
 * planted_save, whose creatures match on known days. The day_ strings hold the lines printed for
 * those days, and the run tests join them into the expected transcripts. Saves are kept in memory,
 * so counting the files after a run shows whether a copy was written.
 */
#include "analysis/forecast.h"

#include <gtest/gtest.h>

#include "save_builder.h"
#include "session.h"

namespace quorvel {
namespace {

using testing::memory_files;
using testing::middle;
using testing::run_tool;
using testing::save_builder;

// The first three rows follow one state over three days: 0 gives 0x3039, the bare increment 12345,
// and each result is the next row's input. 0xFFFFFFFF checks that the product is cut to 32 bits.
// The last two rows start from a low half of 0000 and pass through 3039 and 167E just as the first
// two do, because the upper half never affects the lower.
TEST(DailyState, StepsByTheGamesRule) {
  struct step_case {
    std::uint32_t state, next;
  };
  // Worked out by hand: (1103515245 s + 12345) mod 2^32.
  const step_case cases[] = {
      {0x00000000, 0x00003039}, {0x00003039, 0xD3DC167E}, {0xD3DC167E, 0xA70427DF},
      {0xFFFFFFFF, 0xBE39E1CC}, {0x2F8A0000, 0x49C23039}, {0x49C23039, 0x5776167E},
  };
  for (const step_case& c : cases) {
    EXPECT_EQ(next_daily_state(c.state), c.next) << std::hex << c.state;
  }
  // The value is the upper half of the state; the lower half only feeds the next step.
  EXPECT_EQ(value_of_state(0xD3DC167E), 0xD3DC);
}

// The value is the upper half of the state although it comes first in the save: 4A1C and 0B0E join
// to 4A1C0B0E. Reading the four bytes as one little-endian word would give 0B0E4A1C. Both games
// are tried because the value lies at a different offset in each.
TEST(DailyState, IsTheValueThenTheHalfAfterIt) {
  for (game_family family : {game_family::emerald, game_family::ruby_sapphire}) {
    const auto bytes = save_builder(family).value(0x4A1C).daily_state_low(0x0B0E).build();
    const auto save = map_save(byte_view(bytes.data(), bytes.size()));
    ASSERT_TRUE(save);
    EXPECT_EQ(read_daily_state(*save, profile_for(family)), 0x4A1C0B0Eu);
  }
}

// A save whose value 1234 comes back on day 2 (state low half 1E8C), with a
// creature planted for each of these days of the next 365:
//   day 1    CDC7  party slot 2
//   day 2    1234  party slot 1, which matches today too
//   day 100  3FCE  party slot 3 and PC record 200 (box 7, row 4, slot 3)
//   day 364  A579  PC record 10 (box 1, row 2, slot 5)
//   day 365  A016  the first Day Care place
// No other day of the 365 shows any of these values.
save_builder planted_save() {
  save_builder save;
  // These two halves make today's state 12341E8C, from which the days listed above follow.
  // Changing either half moves the matches, and the expected lines further down with them. The
  // party size of 3 makes slots 2 and 3 count.
  save.value(0x1234).daily_state_low(0x1E8C).party_size(3);
  save.party_pid(1, 0x1234).party_pid(2, 0xCDC7).party_pid(3, 0x3FCE);
  // PC records count from 0, with 30 to a box and 6 to a row: 200 = 6 * 30 + 3 * 6 + 2 is box 7,
  // row 4, slot 3, and 10 = 1 * 6 + 4 is box 1, row 2, slot 5.
  save.pc_record(200, 0x3FCE).pc_record(10, 0xA579).daycare(1, 0xA016);
  return save;
}

// Calls the search directly, without the tool's printing. Days come in rising order, a day without
// a match has no entry, and day 100 shows that the party comes before the PC within one day.
TEST(Forecast, NamesEachDayAndItsCreaturesInScanOrder) {
  const save_builder save = planted_save();
  const auto bytes = save.build();
  const auto mapped = map_save(byte_view(bytes.data(), bytes.size()));
  // Ends the test if the save does not map, since the lines below dereference the result.
  ASSERT_TRUE(mapped);
  const game_profile profile = profile_for(game_family::emerald);
  const auto creatures = examined_creatures(*mapped, profile, 3);
  // The fixture's days, stepped without the tool.
  ASSERT_EQ(testing::reference_value_on_day(save.daily_state(), 2), 0x1234);
  // Checking the fixture first makes a wrongly planted creature fail here, before forecast is
  // called.
  ASSERT_EQ(testing::reference_value_on_day(save.daily_state(), 364), 0xA579);
  const auto found = forecast(creatures, read_daily_state(*mapped, profile), 365);
  using place = creature_place;
  const std::vector<std::pair<unsigned, std::vector<creature_place>>> expected = {
      {1, {place::in_party(2)}},
      {2, {place::in_party(1)}},
      {100, {place::in_party(3), place::in_box({7, 4, 3})}},
      {364, {place::in_box({1, 2, 5})}},
      {365, {place::at_daycare(1)}},
  };
  // The sizes must agree before the loop, which uses found's positions to index expected.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].day, expected[i].first);
    // The value is compared with the separate stepping too, so the right creature under the wrong
    // value still fails.
    EXPECT_EQ(found[i].value, testing::reference_value_on_day(save.daily_state(), found[i].day));
    EXPECT_TRUE(found[i].matches == expected[i].second) << found[i].day;
  }
}

// The scan of today's value is printed before the forecast, and slot 1 already matches 1234 today.
const std::string today_line = "The Pokemon in slot 1 in your party has a matching PID!\n";
const std::string planted_today = "\nQuorvel Value: 1234\n\n" + today_line;

const std::string day_1 =
    "In 1 day (Quorvel Value CDC7) the Pokemon in slot 2 in your party has a matching PID!\n";
const std::string day_2 =
    "In 2 days (Quorvel Value 1234) the Pokemon in slot 1 in your party has a matching PID!\n";
// Two creatures matching on one day get a full line each, with the day and value repeated.
const std::string day_100 =
    "In 100 days (Quorvel Value 3FCE) the Pokemon in slot 3 in your party has a matching PID!\n"
    "In 100 days (Quorvel Value 3FCE) the Pokemon in box 7, row 4, slot 3 has a matching PID!\n";
const std::string day_364 =
    "In 364 days (Quorvel Value A579) the Pokemon in box 1, row 2, slot 5 has a matching PID!\n";
const std::string day_365 =
    "In 365 days (Quorvel Value A016) the first Pokemon at the Day Care has a matching PID!\n";

// A579 comes back on later days, so this creature matches again; the longest forecast needs the
// line for days 6524, 14743 and 19457.
std::string later_box_10(const std::string& day) {
  return "In " + day +
         " days (Quorvel Value A579) the Pokemon in box 1, row 2, slot 5 has a matching PID!\n";
}

// The program's name is left out of args. ListsTheDaysInsteadOfAsking also appends game.sav, while
// TheArgumentForms lists its file names itself.
struct forecast_case {
  std::vector<std::string> args;
  std::string expected;  // between the banner and the closing prompt
};

// A bare --forecast means 365 days. Shorter lengths cut the same list: 364 loses the Day Care
// match of day 365, and 99 loses all from day 100 on. Under -s the Emerald save is read at
// Ruby/Sapphire's offsets, so the value is 0000 and nothing matches. Leading zeros, as in 00002,
// are accepted.
TEST(ForecastRun, ListsTheDaysInsteadOfAsking) {
  const std::string all_days = day_1 + day_2 + day_100 + day_364 + day_365;
  const std::string emerald = testing::game_not_specified + "Emerald savegame detected.\n\n";
  const forecast_case cases[] = {
      {{"--forecast", "-e"}, planted_today + "\nForecast for the next 365 days:\n" + all_days},
      {{"--forecast"}, emerald + planted_today + "\nForecast for the next 365 days:\n" + all_days},
      {{"--forecast=365", "-e"}, planted_today + "\nForecast for the next 365 days:\n" + all_days},
      {{"--forecast=364", "-s"},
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
    // Only game.sav is left, so the 'y' did not lead to a copy.
    EXPECT_EQ(files.files.size(), 1u) << c.args[0];
  }
}

// Only a limit of 1 takes the singular; a limit of 0 reads "ends after 0 days."
std::string limit_line(unsigned day, unsigned limit) {
  return "\nThe game counts days only up to day 32767 of its clock; this save is on day " +
         std::to_string(day) + ", so the forecast ends after " + std::to_string(limit) +
         (limit == 1 ? " day.\n" : " days.\n");
}

struct limit_case {
  std::uint16_t save_day;
  unsigned days;
  std::string expected;  // after the scan
};

// No daily update comes past day 32767 of the game's clock, so a forecast
// from day D ends after 32767 - D days at most.
TEST(ForecastRun, EndsAtTheGamesLastDay) {
  // After the first year, 1234 returns once and A579 three times. The 16-bit upper half can repeat
  // long before the whole 32-bit state does.
  const std::string up_to_32767 =
      day_1 + day_2 + day_100 + day_364 + day_365 +
      "In 4167 days (Quorvel Value 1234) the Pokemon in slot 1 in your party has a matching "
      "PID!\n" +
      later_box_10("6524") + later_box_10("14743") + later_box_10("19457");
  const std::string next_32767 = "\nForecast for the next 32767 days:\n";
  const std::string next_day = "\nForecast for the next day:\n";
  // The limit line appears only when more days are asked for than remain: from day 0, 32767 fits
  // and 32768 does not. With no days left, the heading and list are dropped as well. Day 40000 is
  // already past the end, where 32767 - 40000 is negative, so the limit must stop at 0 and not
  // wrap to a huge count.
  const limit_case cases[] = {
      {0, 1, next_day + day_1},
      {0, 32767, next_32767 + up_to_32767},
      {0, 32768, limit_line(0, 32767) + next_32767 + up_to_32767},
      {0, 65535, limit_line(0, 32767) + next_32767 + up_to_32767},
      {32766, 1, next_day + day_1},
      {32766, 2, limit_line(32766, 1) + next_day + day_1},
      {32767, 1, limit_line(32767, 0)},
      {32767, 365, limit_line(32767, 0)},
      {40000, 1, limit_line(40000, 0)},
      {40000, 65535, limit_line(40000, 0)},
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
  // 32767 - 32000 leaves 767 days, so the 768 asked for is one too many and is cut by one.
  files.files["game.sav"] = save_builder(game_family::ruby_sapphire)
                                .value(0x1234)
                                .party_pid(1, 0x0001)
                                .update_day(32000)
                                .build();
  const auto run = run_tool(files, {"quorvel", "--forecast=768", "game.sav"}, "");
  EXPECT_EQ(middle(run.transcript),
            testing::game_not_specified + "Ruby/Sapphire savegame detected.\n\n" +
                "\nQuorvel Value: 1234\n\nNo Pokemon in the savegame has a matching PID.\n" +
                limit_line(32000, 767) +
                "\nForecast for the next 767 days:\n"
                "No Pokemon in the savegame has a matching PID in the next 767 days.\n");
}

// One day is worded "the next day" in both the heading and the closing line, while 3 is given as a
// number. The 0001 in slot 1 matches neither today's value nor those of the days asked for.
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

// The days are checked before the file arguments, so --forecast=0 without a file gets the message
// about days and not the usage. Only plain digits from 1 to 65535 pass: a sign, a space or a
// trailing letter is refused, and the 20-digit number must not wrap into the range.
TEST(ForecastRun, TheArgumentForms) {
  const std::string bad_days =
      "\nPlease give the days as a number from 1 to 65535, like --forecast=365.\n";
  const std::string usage =
      "\nPlease use like this: quorvel [-r|-s|-e] SAVEFILE\n\n or drag and drop a savefile";
  const std::string forecast_365 = "\nForecast for the next 365 days:\n";
  // After a game option exactly one file is accepted, so two give the usage; without one, a second
  // file is ignored. A misplaced or misspelt option is taken as a file name, which is why "-e
  // --forecast" ends in a loading failure.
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
       testing::game_not_specified + "Emerald savegame detected.\n\n" + planted_today +
           forecast_365 + day_1 + day_2 + day_100 + day_364 + day_365},
      {{"--forecast", "-e", "game.SAV"},
       "\nOnly raw (.sav) and uncompressed No$GBA (.sav) save files are supported.\n"},
      {{"--forecast", "-e", "missing.sav"}, "\nFile loading failed!\n"},
      // Only the first argument, and only these words, ask for a forecast.
      {{"-e", "--forecast"}, "\nFile loading failed!\n"},
      {{"--forecasts", "-e"}, testing::game_not_specified + "\nFile loading failed!\n"},
      {{"--Forecast", "game.sav"}, testing::game_not_specified + "\nFile loading failed!\n"},
  };
  for (const forecast_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = planted_save().build();
    std::vector<std::string> args{"quorvel"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = run_tool(files, args, "y\n");
    EXPECT_EQ(middle(run.transcript), c.expected) << c.args[0] << " " << c.args.size();
    // Neither a refusal nor a finished forecast adds a file, even with 'y' waiting as input.
    EXPECT_EQ(files.files.size(), 1u);
  }
}

}  // namespace
}  // namespace quorvel
