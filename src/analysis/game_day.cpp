#include "analysis/game_day.h"

#include <algorithm>

#include "analysis/forecast.h"

namespace quorvel {

namespace {

// A clock read at most this long after the last update dates it.
constexpr std::int64_t greatest_gap = seconds_per_hour;
constexpr std::int64_t days_of_2000 = 366;
constexpr unsigned value_shift = 16;
constexpr std::uint32_t low_half = 0xFFFF;
constexpr int first_year_after_2000 = 2001;

// The real-time clock's last day, 2099-12-31, as the game's count of its
// days (day 1 is 2000-01-01); the first releases of Ruby and Sapphire leave
// out the 366 days of 2000 (the decompiled game's RTC code, checked in the game).
constexpr std::int64_t clock_days_to_2099 = 36525;
constexpr std::int64_t clock_days_to_2099_skipping_2000 = clock_days_to_2099 - days_of_2000;
constexpr civil_time clock_runs_back_at{2100, 1, 1, 0, 0, 0};

// Division that rounds toward minus infinity: a game time before its day 0
// still falls on a day.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The cartridge's clock at the last update, in seconds since its day 1 at
// 00:00:00 (2000-01-01 by the later releases' count).
std::int64_t clock_seconds_at_update(const save_clock& clock) {
  return (static_cast<std::int64_t>(clock.last_update.days) + clock.offset.days - 1) *
             seconds_per_day +
         clock.last_update.seconds_in_day() + clock.offset.seconds_in_day();
}

// The seconds from the last update to the start of the game's day after the
// update's day (0 or less: the game's day had turned by the update's time).
std::int64_t seconds_from_last_step_to_day_end(const save_clock& clock) {
  return seconds_per_day * (static_cast<std::int64_t>(clock.day) + 1 - clock.last_update.days) -
         clock.last_update.seconds_in_day();
}

// A dated last update: the day's end, the clock at the update on the same
// clock, and which releases' count the file's time fits, when it tells.
struct dating {
  day_end end;
  wall_time last_step = 0;
  std::optional<bool> skips_2000;
};

std::optional<dating> dated_end(const save_clock& clock, const save_time_evidence& evidence) {
  const std::int64_t at_update = clock_seconds_at_update(clock);
  const std::int64_t left = seconds_from_last_step_to_day_end(clock);
  if (evidence.footer) {
    const wall_time footer = wall_time_of(*evidence.footer);
    const std::int64_t gap = time_of_day(time_of_day(footer) - time_of_day(at_update));
    if (gap <= greatest_gap) {
      const wall_time step = footer - gap;
      return dating{{step + left, day_end_source::emulator_clock}, step, std::nullopt};
    }
  }
  if (evidence.file_time) {
    const wall_time update = cartridge_wall_time(at_update);
    const wall_time candidates[] = {update, update + days_of_2000 * seconds_per_day};
    const std::size_t tried = evidence.clock_may_skip_2000 ? 2 : 1;
    for (std::size_t i = 0; i < tried; ++i) {
      const std::int64_t after = *evidence.file_time - candidates[i];
      if (after < 0 || after > greatest_gap) continue;
      std::optional<bool> skips;
      if (i == 1) {
        skips = true;  // one of the first releases
      } else if (civil_time_of(update).year >= first_year_after_2000) {
        skips = false;  // the plain count on a date past 2000: a later release
      }
      return dating{{candidates[i] + left, day_end_source::file_time}, candidates[i], skips};
    }
  }
  return std::nullopt;
}

last_day_limit last_day_of(const save_clock& clock, const save_time_evidence& evidence,
                           const std::optional<dating>& dated) {
  const bool skips =
      evidence.clock_may_skip_2000 && !(dated && dated->skips_2000 == std::optional<bool>(false));
  const std::int64_t clock_end = skips ? clock_days_to_2099_skipping_2000 : clock_days_to_2099;
  const std::int64_t by_clock = clock_end - clock.offset.days;
  if (by_clock >= static_cast<std::int64_t>(last_clock_day)) return {last_clock_day, false};
  return {static_cast<unsigned>(std::max<std::int64_t>(by_clock, 0)), true};
}

// The real-time clock now, on the clock that dates the day: the footer's
// time moved on by the host's seconds since its latch, or this computer's
// local time.
wall_time clock_now_on(day_end_source by, const save_time_evidence& evidence,
                       const clock_now& now) {
  if (by == day_end_source::file_time) return now.local;
  const wall_time footer = evidence.footer ? wall_time_of(*evidence.footer) : 0;
  const std::uint64_t latch = evidence.footer_latch;
  if (latch == 0 || now.instant < 0 || latch > static_cast<std::uint64_t>(now.instant)) {
    return footer;
  }
  return footer + (now.instant - static_cast<std::int64_t>(latch));
}

// The game days begun from the day's end `end` to `now`.
unsigned days_begun_between(wall_time end, wall_time now) {
  if (now < end) return 0;
  const std::int64_t begun = 1 + (now - end) / seconds_per_day;
  // Past the last day the count no longer matters: it is held there.
  return static_cast<unsigned>(std::min<std::int64_t>(begun, last_clock_day + 1));
}

// An undated turned save: the steps the game makes at its next read, on the
// last update's own day at least, up to the last day.
unsigned steps_at_next_read(const save_clock& clock, unsigned last_day) {
  const std::int64_t game_day_at_update =
      floor_div(static_cast<std::int64_t>(clock.last_update.days) * seconds_per_day +
                    clock.last_update.seconds_in_day(),
                seconds_per_day);
  const std::int64_t reached = std::min<std::int64_t>(game_day_at_update, last_day);
  return reached > clock.day ? static_cast<unsigned>(reached - clock.day) : 0;
}

}  // namespace

namespace {

// Where the game's day `days` after the game's day now starts, as the days
// count on the clock of the day's end (`day_end::at`).
wall_time counted_start(const game_day& day, unsigned days) {
  const wall_time end = day.ends ? day.ends->at : 0;
  return end + (static_cast<std::int64_t>(day.days_begun) + days - 1) * seconds_per_day;
}

}  // namespace

wall_time game_day::shown(wall_time reading) const {
  if (!ends || ends->by != day_end_source::file_time) return reading;
  return shown_on_local_clock(reading, local_zone);
}

wall_time game_day::end_shown() const { return shown(ends ? ends->at : 0); }

wall_time game_day::start_of(unsigned days) const { return shown(counted_start(*this, days)); }

wall_time game_day::end_of(unsigned days) const {
  const wall_time next = counted_start(*this, days + 1);
  if (!last.by_clock || static_cast<std::uint64_t>(day_now()) + days != last.day) {
    return shown(next);
  }
  return shown(std::min(next, wall_time_of(clock_runs_back_at)));
}

game_day game_day_of(const save_clock& clock, const save_time_evidence& evidence,
                     const clock_now& now) {
  game_day day;
  day.turns_at = time_of_day(clock.offset.seconds_in_day());
  day.save_day = clock.day;
  day.last = {last_clock_day, false};
  if (!clock.set) {
    day.state = day_state::not_set;
    return day;
  }
  const std::optional<dating> dated = dated_end(clock, evidence);
  day.last = last_day_of(clock, evidence, dated);
  if (clock.day >= day.last.day) {
    day.state = day_state::last_day;
    return day;
  }
  if (clock_seconds_at_update(clock) == 0) {
    day.state = day_state::stopped;
    return day;
  }
  const bool turned = seconds_from_last_step_to_day_end(clock) <= 0;
  day.state = turned ? day_state::turned : day_state::running;
  if (dated) {
    const wall_time at = clock_now_on(dated->end.by, evidence, now);
    const unsigned begun = days_begun_between(dated->end.at, at);
    // A turned save whose clock now is before its day's end (a clock set
    // back) is told as an undated one.
    if (!turned || begun > 0) {
      day.ends = dated->end;
      day.now = at;
      if (dated->end.by == day_end_source::file_time) day.local_zone = now.zone;
      day.dates_may_skip_2000 = evidence.clock_may_skip_2000 && !dated->skips_2000.has_value() &&
                                civil_time_of(dated->last_step).year < first_year_after_2000;
      if (static_cast<std::uint64_t>(clock.day) + begun > day.last.day) {
        day.past_last_day = true;  // the game steps no more: the value stays as it is
      } else {
        day.days_begun = begun;
      }
      return day;
    }
  }
  if (turned) day.days_begun = steps_at_next_read(clock, day.last.day);
  return day;
}

std::optional<later_copy_refusal> later_copy_refused(const game_day& day, unsigned days) {
  switch (day.state) {
    case day_state::not_set:
      return later_copy_refusal::clock_not_set;
    case day_state::stopped:
      return later_copy_refusal::clock_stopped;
    case day_state::turned:
      if (!day.ends) return later_copy_refusal::day_turned;
      break;
    case day_state::running:
    case day_state::last_day:
      break;
  }
  if (day.past_last_day || static_cast<std::uint64_t>(day.day_now()) + days > day.last.day) {
    return later_copy_refusal::past_last_day;
  }
  return std::nullopt;
}

std::uint32_t state_for_later_day(std::uint32_t today_state, std::uint16_t new_value,
                                  unsigned steps) {
  std::uint32_t state =
      static_cast<std::uint32_t>(new_value) << value_shift | (today_state & low_half);
  for (unsigned i = 0; i < steps; ++i) state = previous_daily_state(state);
  return state;
}

}  // namespace quorvel
