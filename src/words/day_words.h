#pragma once

// The words of the game's day: when the day that the value holds for ends,
// the days of the forecast, and the copy for a later day.

#include <cstdint>
#include <string>

#include "analysis/game_day.h"
#include "save/calendar.h"
#include "words/words.h"

namespace quorvel::words {

// The line that says when the save's game day ends, or why the value stays.
line day_line(const game_day& day);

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

// The page's choice of the day the copy is for: "This game day" for 0 days,
// else "In 3 days" and, when the save's day is dated, ", from 14:00:00 on Sun
// 2023-07-09".
std::string play_day_choice(const game_day& day, unsigned days);

// The page's step that says which of the game's days a copy made `days` from
// now is for; for this game day's copy, the day line, which says until when.
std::string copy_day_step(const game_day& day, unsigned days);

// Said in place of the question when no copy for `days` from now is made.
std::string no_later_copy(later_copy_refusal why, const game_day& day);

}  // namespace quorvel::words
