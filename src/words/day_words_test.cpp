/*
 * Holds the sentences made from a game_day to their exact text, so that a changed word, plural
 * form, weekday or date fails here. The tests fill a game_day by hand, pass it to the words
 * functions and compare what comes back either with text spelled out in place or with text that
 * the says helpers build. Most dates count from one moment, 14:00:00 on Friday 2023-07-07, where
 * the save's day ends; a later day N starts N - 1 days after it. The last test sets days_begun as
 * well, which moves the game's day now away from the save's own day.
 */
#include "words/day_words.h"

#include <gtest/gtest.h>

#include "expected.h"

namespace quorvel {
namespace {

using testing::says::bare;
namespace says = testing::says;

constexpr std::int64_t hour = 3600;

// A day whose clock runs and on which no further game day has begun. The words print turns_at just
// where `ends` is empty; with a dated end they give the moment and its clock instead, so dated
// cases can leave the default.
game_day running_day(std::optional<day_end> ends, std::int64_t turns_at = 14 * hour) {
  game_day day;
  day.state = day_state::running;
  day.turns_at = turns_at;
  day.save_day = 100;
  day.ends = ends;
  return day;
}

const wall_time july_7_2pm = wall_time_of({2023, 7, 7, 14, 0, 0});

TEST(DayWords, SayEachStateAndWhereItsEndIsDated) {
  // For these three states day_line returns from its switch before it looks at an end or a turning
  // time, so the state is all they need. A turned day goes on past the switch; with no dated end
  // and no days begun it gets the sentence that names no number of days.
  game_day not_set;
  not_set.state = day_state::not_set;
  game_day last_day;
  last_day.state = day_state::last_day;
  game_day stopped;
  stopped.state = day_state::stopped;
  game_day turned;
  turned.state = day_state::turned;
  struct line_case {
    game_day day;
    std::string line;
  };
  // 86349 is 23 * 3600 + 59 * 60 + 9, so it reads 23:59:09, one second field short of two digits
  // and padded. 0 is midnight and must still show all six digits.
  const line_case cases[] = {
      {running_day(day_end{july_7_2pm, day_end_source::emulator_clock}),
       says::day_by_emulator("14:00:00 on Fri 2023-07-07")},
      {running_day(day_end{july_7_2pm, day_end_source::file_time}),
       says::day_by_file_time("14:00:00 on Fri 2023-07-07")},
      {running_day(std::nullopt), says::day_by_time_of_day("14:00:00")},
      {running_day(std::nullopt, 86349), says::day_by_time_of_day("23:59:09")},
      {running_day(std::nullopt, 0), says::day_by_time_of_day("00:00:00")},
      {not_set, says::clock_not_set},
      {last_day, says::clock_at_last_day},
      {stopped, says::clock_stopped},
      {turned, says::day_turned},
  };
  for (const line_case& c : cases) {
    const words::line said = words::day_line(c.day);
    // The save's own line is of kind day whatever the state; day_after is kept for a line that
    // follows it.
    EXPECT_EQ(said.kind, words::line_kind::day);
    EXPECT_EQ(said.text, bare(c.line));
  }
}

TEST(DayWords, ReadAClockWithItsEnglishWeekday) {
  struct reading_case {
    civil_time time;
    const char* said;
  };
  // The seven dates fall on seven different weekdays, so each name is read once, Saturday
  // included, which weekday_name returns after its switch and not from a case. 01:02:03 has a
  // different number in each field, which shows up a swap of hours, minutes and seconds.
  const reading_case cases[] = {
      {{2023, 7, 18, 14, 0, 0}, "14:00:00 on Tue 2023-07-18"},
      {{2024, 2, 29, 0, 30, 54}, "00:30:54 on Thu 2024-02-29"},
      {{2000, 1, 2, 23, 59, 9}, "23:59:09 on Sun 2000-01-02"},
      {{2026, 12, 21, 1, 2, 3}, "01:02:03 on Mon 2026-12-21"},
      {{2027, 1, 1, 12, 0, 0}, "12:00:00 on Fri 2027-01-01"},
      {{2003, 8, 6, 12, 0, 0}, "12:00:00 on Wed 2003-08-06"},
      {{2003, 8, 9, 12, 0, 0}, "12:00:00 on Sat 2003-08-09"},
  };
  for (const reading_case& c : cases) EXPECT_EQ(words::clock_reading(wall_time_of(c.time)), c.said);
  EXPECT_EQ(words::day_start_note(july_7_2pm), "; from 14:00:00 on Fri 2023-07-07");
}

TEST(DayWords, SayTheCopyForALaterDay) {
  const game_day by_emulator = running_day(day_end{july_7_2pm, day_end_source::emulator_clock});
  const game_day by_file = running_day(day_end{july_7_2pm, day_end_source::file_time});
  const game_day by_game = running_day(std::nullopt);
  EXPECT_EQ(words::change_question(0x5A31, 3), says::change_question(0x5A31, 3));
  // Spelled out, so that the singular "day" and the four hex digits are held to fixed words and
  // not just to what the helper builds.
  EXPECT_EQ(words::change_question(0x5A31, 1),
            "Do you want to change Quorvel Value to match PID from Pokemon in party slot 1 (5A31) "
            "in 1 day?");
  EXPECT_EQ(words::change_question(0x5A31), says::change_question(0x5A31));
  struct closing_case {
    game_day day;
    unsigned days;
    std::string said;
  };
  // The third day after one that ends on 07-07 runs from 07-09 to 07-10, both at 14:00:00. The
  // start is given bare and the end names its clock. Without a dated end there is just the time of
  // day at which days turn.
  const closing_case cases[] = {
      {by_emulator, 3,
       says::copy_matches(3, "14:00:00 on Sun 2023-07-09", "14:00:00 on Mon 2023-07-10",
                          says::by_emulator)},
      {by_file, 1,
       says::copy_matches(1, "14:00:00 on Fri 2023-07-07", "14:00:00 on Sat 2023-07-08",
                          says::by_file_time)},
      {by_game, 3, says::copy_matches_at(3, "14:00:00")},
      {by_game, 1, says::copy_matches_at(1, "14:00:00")},
  };
  for (const closing_case& c : cases) {
    EXPECT_EQ(words::later_copy_matches(c.day, c.days), c.said) << c.days;
  }
  EXPECT_EQ(words::later_copy_matches(by_game, 1),
            "This copy matches on the game's day in 1 day: its days turn when the real-time clock "
            "reads 14:00:00.");
}

TEST(DayWords, NameThePagesDaysToPlayOn) {
  const game_day dated = running_day(day_end{july_7_2pm, day_end_source::emulator_clock});
  const game_day undated = running_day(std::nullopt);
  // Day 0 gives its end and day 1 its start, which are the same moment. Day 30 starts 29 days
  // after 07-07, on 08-05.
  EXPECT_EQ(words::play_day_choice(dated, 0), "Today, until 14:00:00 on Fri 2023-07-07");
  EXPECT_EQ(words::play_day_choice(undated, 0), "This game day");
  EXPECT_EQ(words::play_day_choice(dated, 1), "In 1 day, from 14:00:00 on Fri 2023-07-07");
  EXPECT_EQ(words::play_day_choice(dated, 30), "In 30 days, from 14:00:00 on Sat 2023-08-05");
  EXPECT_EQ(words::play_day_choice(undated, 3), "In 3 days");
  // With no day begun, now_copy_matches is empty and the step falls back to the day line, which
  // says until when the copy holds.
  EXPECT_EQ(words::copy_day_step(dated, 0), words::day_line(dated).text);
  EXPECT_EQ(words::copy_day_step(undated, 0), words::day_line(undated).text);
  EXPECT_EQ(words::copy_day_step(dated, 3), words::later_copy_matches(dated, 3));
}

TEST(DayWords, SayWhyNoCopyForALaterDayIsMade) {
  game_day day = running_day(std::nullopt);
  // Read by the past_last_day case alone: with no day begun and the last day not passed, that
  // reason names the save's own day. The other three reasons are fixed words.
  day.save_day = 32766;
  struct refusal_case {
    later_copy_refusal why;
    std::string reason;
  };
  const refusal_case cases[] = {
      {later_copy_refusal::clock_not_set, says::not_set_reason},
      {later_copy_refusal::clock_stopped, says::stopped_reason},
      {later_copy_refusal::day_turned, says::turned_reason},
      {later_copy_refusal::past_last_day, says::last_day_reason(32766)},
  };
  for (const refusal_case& c : cases) {
    EXPECT_EQ(words::no_later_copy(c.why, day), bare(says::no_later_copy(c.reason)));
  }
}

TEST(DayWords, ForecastLinesNameTheStartOfTheirDayWhenItIsDated) {
  forecast_findings found{forecast_span_of(100, 365),
                          {{1, 0xCDC7, {creature_place::in_party(2)}},
                           {12, 0x7607, {creature_place::in_party(2)}},
                           {150, 0x41E8, {creature_place::in_box({7, 4, 3})}}}};
  // Keeps the text of each line and drops its kind, which this test leaves unchecked.
  const auto texts = [](const std::vector<words::line>& lines) {
    std::vector<std::string> out;
    for (const words::line& l : lines) out.push_back(l.text);
    return out;
  };
  // The source is the file's time, yet the forecast lines name no clock, as day_start_note gives a
  // bare reading. Day 150 starts 149 days after 07-07, on 12-03.
  const game_day dated = running_day(day_end{july_7_2pm, day_end_source::file_time});
  const game_day undated = running_day(std::nullopt);
  const std::vector<std::string> with_dates = {
      "Forecast for the next 365 days:",
      "In 1 day (Quorvel Value CDC7; from 14:00:00 on Fri 2023-07-07) the Pokemon in slot 2 in "
      "your party has a matching PID!",
      "In 12 days (Quorvel Value 7607; from 14:00:00 on Tue 2023-07-18) the Pokemon in slot 2 in "
      "your party has a matching PID!",
      "In 150 days (Quorvel Value 41E8; from 14:00:00 on Sun 2023-12-03) the Pokemon in box 7, "
      "row 4, slot 3 has a matching PID!",
  };
  EXPECT_EQ(texts(words::forecast(found, &dated)), with_dates);
  const std::vector<std::string> without = {
      "Forecast for the next 365 days:",
      "In 1 day (Quorvel Value CDC7) the Pokemon in slot 2 in your party has a matching PID!",
      "In 12 days (Quorvel Value 7607) the Pokemon in slot 2 in your party has a matching PID!",
      "In 150 days (Quorvel Value 41E8) the Pokemon in box 7, row 4, slot 3 has a matching PID!",
  };
  EXPECT_EQ(texts(words::forecast(found, &undated)), without);
  // Passing no day gives the same lines as passing one without a dated end.
  EXPECT_EQ(texts(words::forecast(found)), without);
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// Long after a dated day: how many game days have begun and the value they
// step to, then the game's day now; at the game's last day, and past it, what
// the game does no more; an undated turned save, at least.
TEST(DayWords, SayTheDaysBegunAndTheGamesDayNow) {
  const wall_time july_7_2pm = wall_time_of({2023, 7, 7, 14, 0, 0});
  const std::string by_file = " by this computer's clock (going by the file's time)";
  game_day begun;
  begun.state = day_state::running;
  begun.turns_at = 14 * 3600;
  begun.save_day = 100;
  begun.ends = day_end{july_7_2pm, day_end_source::file_time};
  // Exactly three days after the end. Days begin at 14:00:00 on 07-07, 07-08, 07-09 and 07-10, the
  // last at this very moment, which makes four, and the fourth ends on 07-11.
  begun.now = july_7_2pm + 3 * 86400;
  begun.days_begun = 4;
  begun.value_now = 0x1A2B;
  // `now` stays at 07-10, but the expected end is 07-08: the end of the day now follows
  // days_begun, while the save's own day still ends on 07-07.
  game_day one = begun;
  one.days_begun = 1;
  game_day at_last = begun;
  // Save day 100 and 4 days begun make the day now 104, equal to the last day; `true` picks the
  // reason that speaks of the year 2099.
  at_last.last = {104, true};
  game_day past = begun;
  past.days_begun = 0;
  past.past_last_day = true;
  game_day turned;
  turned.state = day_state::turned;
  turned.turns_at = 14 * 3600;
  turned.save_day = 100;
  turned.days_begun = 3;
  turned.value_now = 0x1A2B;
  const std::string ended = "This save's game day ended at 14:00:00 on Fri 2023-07-07" + by_file;
  struct begun_case {
    const char* what;
    game_day day;
    std::vector<std::string> lines;
    std::string copy;  // after the copy for the day now
  };
  const begun_case cases[] = {
      {"4 days begun", begun,
       {ended + "; 4 game days have begun since, so when the game next loads this save it steps "
                "the value on by 4 days, to 1A2B.",
        "The game's day now ends at 14:00:00 on Tue 2023-07-11" + by_file + "."},
       "This copy matches on the game's day now, until 14:00:00 on Tue 2023-07-11" + by_file + "."},
      {"1 day begun", one,
       {ended + "; 1 game day has begun since, so when the game next loads this save it steps "
                "the value on by 1 day, to 1A2B.",
        "The game's day now ends at 14:00:00 on Sat 2023-07-08" + by_file + "."},
       "This copy matches on the game's day now, until 14:00:00 on Sat 2023-07-08" + by_file + "."},
      // On the last day the copy matches until the day's end (or the clock's
      // 2099's, when that comes first: see the game day's tests).
      {"at the last day", at_last,
       {ended + "; 4 game days have begun since, so when the game next loads this save it steps "
                "the value on by 4 days, to 1A2B.",
        "The game's day now is the game's last day, so the value no longer changes."},
       "This copy matches on the game's day now, until 14:00:00 on Tue 2023-07-11" + by_file + "."},
      {"past the last day", past,
       {ended + "; the game's day now is past the last day the game counts, so the value stays "
                "as the save holds it."},
       "This copy matches on every day from now on: the game steps the value no more."},
      {"turned, not dated", turned,
       {"The game's day has turned since this save's last daily step: when the game next reads "
        "its clock it steps the value on by at least 3 days, to 1A2B, or further if more days "
        "have begun."},
       "This copy matches once the game has stepped the value on by 3 days, if it loads the copy "
       "before the real-time clock next reads 14:00:00."},
  };
  for (const begun_case& c : cases) {
    std::vector<std::string> said;
    for (const words::line& l : words::day_lines(c.day)) said.push_back(l.text);
    // Whole vectors are compared, so the number of lines counts too: a second one comes just for a
    // dated day with days begun that is not past the last day.
    EXPECT_EQ(said, c.lines) << c.what;
    EXPECT_EQ(words::now_copy_matches(c.day), c.copy) << c.what;
  }
  EXPECT_EQ(words::no_later_copy(later_copy_refusal::past_last_day, past),
            "No copy for a later day is offered: the game's day now is past the last day the "
            "game counts, so the value stays as the save holds it.");
  // The number at the end is the day now, 104, and not the save's day 100, because days have begun
  // since.
  EXPECT_EQ(words::no_later_copy(later_copy_refusal::past_last_day, at_last),
            "No copy for a later day is offered: the real-time clock's last year, 2099, ends on "
            "day 104 of this save's clock, and the game's day now is day 104.");
}

}  // namespace
}  // namespace quorvel
