#pragma once

// The game's day as a player can see it on a clock: when the day that the
// save's value holds for ends, by the emulator's clock that the file carries,
// by this computer's clock (going by the file's time), or only as a time of
// day of the real-time clock; how many game days have begun since, at the
// moment the tool runs; and the daily state that makes a copy match on the
// game's day now or a later one. The game's rules were read in the decompiled
// games (src/clock.c, src/time_events.c), and the day ends, later-day copies
// and dated forecasts checked against Ruby, built from the public
// decompilation, run headless on copies of the real saves.

#include <cstdint>
#include <optional>
#include <utility>

#include "calendar/calendar.h"
#include "calendar/local_clock.h"
#include "save/game_clock.h"

namespace quorvel {

// Whether the value changes with the days, and if not, why. This is the save
// as it is held: a dated save whose day has turned is `turned` too.
enum class day_state {
  running,  // the day ends when the real-time clock next reads `turns_at`
  not_set,  // the player never set the clock: the game makes no daily update
  stopped,  // the cartridge's clock read 2000-01-01 00:00:00 at the last update: it does not run
  turned,  // the day is already past the last update's: the game steps when it next reads its clock
  last_day,  // the game's day is at or past the last day the game counts
};

// The clock by which the day's end is dated.
enum class day_end_source { emulator_clock, file_time };

struct day_end {
  wall_time at = 0;  // on the clock that `by` names, as the days count: a reading it may skip
  day_end_source by = day_end_source::emulator_clock;
};

// The moment a run starts, as its front end read it, once: the instant, and
// this computer's local wall time then, with its time zone's offsets from UTC
// to tell the readings its clock skips. The analysis reads no clock.
struct clock_now {
  clock_now(std::int64_t instant_ = 0, wall_time local_ = 0, utc_offset_at zone_ = {})
      : instant(instant_), local(local_), zone(std::move(zone_)) {}

  std::int64_t instant;  // seconds since 1970-01-01 00:00:00 UTC
  wall_time local;       // the same moment on this computer's clock, in its time zone
  utc_offset_at zone;    // none: a clock that never jumps
};

// The game keeps the day of its clock as a signed 16-bit number and makes no
// daily update once the clock is past this day.
inline constexpr unsigned last_clock_day = 32767;

// The last day the game reaches: the game counts days up to 32767, and the
// real-time clock's years run from 2000 to 2099 (two BCD digits), after which
// it runs back to 2000 and the game steps no more.
struct last_day_limit {
  unsigned day = last_clock_day;
  bool by_clock = false;  // the clock's 2099 ends first: `day` is that year's last day
};

struct game_day {
  day_state state = day_state::not_set;
  std::int64_t turns_at = 0;    // the time of day at which the game's days begin, 0 to 86399 s
  unsigned save_day = 0;        // the game's day of the last daily update
  std::optional<day_end> ends;  // the end of the save's own day, when it can be dated
  std::optional<wall_time> now;  // the real-time clock now, on the clock of `ends`
  // The game days begun since the save's day, at `now`: the game steps the
  // value so many times when it next loads the save. For a turned save that
  // is not dated, the steps at its next read on the last update's own day,
  // "at least".
  unsigned days_begun = 0;
  // The game's day now is past the last day the game counts: the game steps
  // no more, and the value stays as the save holds it.
  bool past_last_day = false;
  last_day_limit last;  // the last day the game counts
  // The value after the `days_begun` steps (the course fills it in).
  std::uint16_t value_now = 0;
  // A Ruby/Sapphire save whose clock was in 2000 at the last update, of a
  // release not told: on the first releases, the dates given from the clock's
  // 2001-01-01 on do not hold.
  bool dates_may_skip_2000 = false;
  // This computer's time zone, for a day dated by the file's time: the
  // emulator's clock follows the local clock, so a day that ends in an hour
  // the local clock skips ends at the first reading after the jump.
  utc_offset_at local_zone;

  // The game's day now.
  unsigned day_now() const { return save_day + days_begun; }
  // The save's day's end as the clock of `ends` shows it.
  wall_time end_shown() const;
  // Where the game's day `days` after the game's day now starts, as the
  // clock of `ends` shows it (1 for the next, 0 for the day now).
  wall_time start_of(unsigned days) const;
  // Where the game's day `days` after the game's day now ends, as that clock
  // shows it: the next day's start, or, for the last day the game counts,
  // the end of the clock's 2099 when that comes first.
  wall_time end_of(unsigned days) const;
  // `reading` on the clock of `ends` as that clock shows it: for the local
  // clock, a reading it skips is shown at the first reading after the jump.
  wall_time shown(wall_time reading) const;
};

// What else the file tells of the time it was saved.
struct save_time_evidence {
  std::optional<civil_time> footer;    // the emulator's clock in the file (`clock_footer`)
  std::optional<wall_time> file_time;  // the file's modification time, on this computer's clock
  // The game's calendar may leave out the 366 days of 2000 (`game::clock_may_skip_2000`),
  // so that its clock's date is that much too early.
  bool clock_may_skip_2000 = false;
  // The footer's host time (`clock_footer_latch`), seconds since the epoch; 0: none.
  std::uint64_t footer_latch = 0;
};

// The save's day, in the order: the clock not set, the game's last day, the
// clock not running, the day dated (also when turned), the day turned. A day
// is dated by the footer when its time of day agrees with the last update's
// to within an hour after it, else by the file's time when that is up to an
// hour after the last update, else not. The days begun count to `now`.
game_day game_day_of(const save_clock& clock, const save_time_evidence& evidence,
                     const clock_now& now = {});

// A copy for a later day is for 1 to 65535 days from now.
inline constexpr unsigned least_play_in_days = 1;
inline constexpr unsigned max_play_in_days = 65535;

// Why no copy for a day `days` after the game's day now is made.
enum class later_copy_refusal {
  clock_not_set,
  clock_stopped,
  day_turned,
  past_last_day,  // the last day the game counts comes before that day
};

std::optional<later_copy_refusal> later_copy_refused(const game_day& day, unsigned days);

// The daily state that, after the game's `steps` daily steps, shows `new_value`
// and keeps today's low half.
std::uint32_t state_for_later_day(std::uint32_t today_state, std::uint16_t new_value,
                                  unsigned steps);

}  // namespace quorvel
