#pragma once

// The game's day as a player can see it on a clock: when the day that the
// save's value holds for ends, by the emulator's clock that the file carries,
// by this computer's clock (going by the file's time), or only as a time of
// the game's own clock; and the daily state that makes a copy match on a
// later day.

#include <cstdint>
#include <optional>

#include "save/calendar.h"
#include "save/game_clock.h"

namespace quorvel {

// Whether the value changes with the days, and if not, why.
enum class day_state {
  running,  // the day ends when the game's clock next reads `turns_at`
  not_set,  // the player never set the clock: the game makes no daily update
  stopped,  // the cartridge's clock read 2000-01-01 00:00:00 at the last update: it does not run
  turned,  // the day is already past the last update's: the game steps when it next reads its clock
  last_day,  // the game's day is at the end of its counter
};

// The clock by which the day's end is dated.
enum class day_end_source { emulator_clock, file_time };

struct day_end {
  wall_time at = 0;  // on the clock that `by` names
  day_end_source by = day_end_source::emulator_clock;
};

struct game_day {
  day_state state = day_state::not_set;
  std::int64_t turns_at = 0;    // the time of day at which the game's days begin, 0 to 86399 s
  unsigned day = 0;             // the game's day of the last daily update
  std::optional<day_end> ends;  // a running day whose end can be dated

  // Where day `days` from now (1 for the next) starts on the clock of `ends`.
  wall_time start_of(unsigned days) const;
};

// What else the file tells of the time it was saved.
struct save_time_evidence {
  std::optional<civil_time> footer;    // the emulator's clock in the file (`clock_footer`)
  std::optional<wall_time> file_time;  // the file's modification time, on this computer's clock
  // Some versions of Ruby and Sapphire count the cartridge's clock without the
  // 366 days of 2000, so that its date is that much too early.
  bool clock_may_skip_2000 = false;
};

// The save's day, in the order: the clock not set, the game's last day, the
// clock not running, the day already turned; a running day is dated by the
// footer when its time of day agrees with the last update's to within an
// hour after it, else by the file's time when that is up to an hour after the
// last update, else not.
game_day game_day_of(const save_clock& clock, const save_time_evidence& evidence);

// A copy for a later day is for 1 to 65535 days from now.
inline constexpr unsigned least_play_in_days = 1;
inline constexpr unsigned max_play_in_days = 65535;

// Why no copy for a day `days` from now is made.
enum class later_copy_refusal {
  clock_not_set,
  clock_stopped,
  day_turned,
  past_last_day,  // the game's day counter ends before that day
};

std::optional<later_copy_refusal> later_copy_refused(const game_day& day, unsigned days);

// The daily state that, after the game's `days` daily steps, shows `new_value`
// and keeps today's low half.
std::uint32_t state_for_later_day(std::uint32_t today_state, std::uint16_t new_value,
                                  unsigned days);

}  // namespace quorvel
