#pragma once

// The words of the game's day: when the day that the value holds for ends
// (and, when game days have begun since, when the game's day now ends), the
// days of the forecast, and the copies for the game's day now and later ones.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/game_day.h"
#include "calendar/calendar.h"
#include "words/words.h"

namespace quorvel::words {

// The lines that say when the save's game day ends, or why the value stays:
// one, or, when game days have begun since a dated day, two (the second of
// kind day_after, with no empty line before it).
std::vector<line> day_lines(const game_day& day);

// The first of them: the save's day line.
line day_line(const game_day& day);

// Said after the day lines when a date the run gives for a Ruby/Sapphire save
// whose clock was in 2000 is in 2001 or later (`any_past_2000` of the dates given).
line year_2000_line();

// Whether any of these dates is on or after the clock's 2001-01-01.
bool any_past_2000(const std::vector<wall_time>& dates);

// The dates the day lines give.
std::vector<wall_time> day_line_dates(const game_day& day);

// "The game counts days only up to day 32767 of its clock", or "The real-time
// clock's last year, 2099, ends on day Z of this save's clock": why no day
// past `last` comes.
std::string last_day_reason(const last_day_limit& last);

// A time of day, "14:00:00", and a reading of a clock, "14:00:00 on Fri
// 2023-07-07" (English weekdays).
std::string clock_time_of_day(std::int64_t seconds);
std::string clock_reading(wall_time time);

// A reading of a clock as --json gives it: "2023-07-07T14:00:00", with no
// time zone.
std::string iso_wall_time(wall_time time);

// Inside a forecast line's brackets, after the value, when the day's start is
// known: "; from 14:00:00 on Tue 2023-07-18".
std::string day_start_note(wall_time start);

// " in 3 days" (" in 1 day"), as the question for a later day ends.
std::string in_days(unsigned days);

// After a yes for a later day, in place of the reminder: on which of the
// game's days the copy matches, and when that day is on a clock if known.
std::string later_copy_matches(const game_day& day, unsigned days);

// After a yes for the game's day now when game days have begun since the
// save's, or the game's day now is past the last day, in place of the
// reminder; empty otherwise.
std::string now_copy_matches(const game_day& day);

// Whether the copy for the game's day now is not the save's own day: the
// question then says so.
bool copy_is_for_day_now(const game_day& day);

// The page's choice of the day the copy is for: for 0 days, "Today, until
// 14:00:00 on Mon 2027-01-04" when the game's day now is dated, else "This
// game day"; else "In 3 days" and, when dated, ", from 14:00:00 on Sun
// 2023-07-09".
std::string play_day_choice(const game_day& day, unsigned days);

// The page's step that says which of the game's days a copy made `days`
// after the game's day now is for; for the day now's copy, what the console
// says after it, or the day line, which says until when.
std::string copy_day_step(const game_day& day, unsigned days);

// Said in place of the question when no copy for `days` after the day now is made.
std::string no_later_copy(later_copy_refusal why, const game_day& day);

}  // namespace quorvel::words
