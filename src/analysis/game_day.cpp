/*
 * Works out whether the game's day is still running, when it ends on a real clock, and which state
 * a copy needs to match on a later day. game_day_of classifies the clock first and dates the end
 * only for a running day. later_copy_refused then reads that state, and state_for_later_day runs
 * the daily step backwards.
 */
#include "analysis/game_day.h"

#include "analysis/forecast.h"

namespace quorvel {

namespace {

// A clock read at most this long after the last update dates it.
constexpr std::int64_t greatest_gap = seconds_per_hour;
constexpr std::int64_t days_of_2000 = 366;
constexpr unsigned value_shift = 16;
constexpr std::uint32_t low_half = 0xFFFF;

// The cartridge's clock at the last update, in seconds from its day 0.
std::int64_t cartridge_seconds_at_update(const save_clock& clock) {
  return (static_cast<std::int64_t>(clock.last_update.days) + clock.offset.days) * seconds_per_day +
         clock.last_update.seconds_in_day() + clock.offset.seconds_in_day();
}

// The seconds from the last update to the start of the game's next day.
std::int64_t seconds_left_in_day(const save_clock& clock) {
  // On day 5, an update at 20:00 of day 5 leaves 86400 - 72000 = 14400 seconds. Zero or less means
  // the next day has already begun.
  return seconds_per_day * (static_cast<std::int64_t>(clock.day) + 1 - clock.last_update.days) -
         clock.last_update.seconds_in_day();
}

std::optional<day_end> dated_end(const save_clock& clock, const save_time_evidence& evidence) {
  const std::int64_t at_update = cartridge_seconds_at_update(clock);
  const std::int64_t left = seconds_left_in_day(clock);
  if (evidence.footer) {
    const wall_time footer = wall_time_of(*evidence.footer);
    // Compares times of day only, leaving the dates out. The outer call folds a difference across
    // midnight: an update at 23:50 and a footer at 00:10 give -85200, which becomes 1200. A footer
    // slightly before the update folds to nearly a day and is rejected.
    const std::int64_t gap = time_of_day(time_of_day(footer) - time_of_day(at_update));
    if (gap <= greatest_gap) return day_end{footer - gap + left, day_end_source::emulator_clock};
  }
  if (evidence.file_time) {
    // The cartridge's day 1 is 2000-01-01, so one day comes off before conversion. Here the full
    // date must agree, not just the time of day.
    const wall_time update = cartridge_wall_time(at_update - seconds_per_day);
    const wall_time candidates[] = {update, update + days_of_2000 * seconds_per_day};
    const std::size_t tried = evidence.clock_may_skip_2000 ? 2 : 1;
    for (std::size_t i = 0; i < tried; ++i) {
      const std::int64_t after = *evidence.file_time - candidates[i];
      if (after >= 0 && after <= greatest_gap) {
        return day_end{candidates[i] + left, day_end_source::file_time};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

wall_time game_day::start_of(unsigned days) const {
  // Without `ends` the result counts from 0 and is no real date, so check `ends` first.
  const wall_time end = ends ? ends->at : 0;
  return end + (static_cast<std::int64_t>(days) - 1) * seconds_per_day;
}

game_day game_day_of(const save_clock& clock, const save_time_evidence& evidence) {
  game_day day;
  // The game's clock is the cartridge's less the offset, so its midnight falls when the cartridge
  // shows the offset's time of day.
  day.turns_at = time_of_day(clock.offset.seconds_in_day());
  day.day = clock.day;
  if (!clock.set) {
    day.state = day_state::not_set;
  } else if (clock.day >= last_clock_day) {
    day.state = day_state::last_day;
  } else if (cartridge_seconds_at_update(clock) == seconds_per_day) {
    day.state = day_state::stopped;
  } else if (seconds_left_in_day(clock) <= 0) {
    day.state = day_state::turned;
  } else {
    day.state = day_state::running;
    day.ends = dated_end(clock, evidence);
  }
  return day;
}

std::optional<later_copy_refusal> later_copy_refused(const game_day& day, unsigned days) {
  switch (day.state) {
    case day_state::not_set:
      return later_copy_refusal::clock_not_set;
    case day_state::stopped:
      return later_copy_refusal::clock_stopped;
    case day_state::turned:
      return later_copy_refusal::day_turned;
    case day_state::running:
    case day_state::last_day:
      break;
  }
  // Also refuses last_day for one day or more. From day 32000, 767 days reach 32767 and pass; 768
  // do not.
  if (static_cast<std::uint64_t>(day.day) + days > last_clock_day) {
    return later_copy_refusal::past_last_day;
  }
  return std::nullopt;
}

std::uint32_t state_for_later_day(std::uint32_t today_state, std::uint16_t new_value,
                                  unsigned days) {
  std::uint32_t state =
      static_cast<std::uint32_t>(new_value) << value_shift | (today_state & low_half);
  // Starts from the state wanted on the later day and walks back to the one to save now. With low
  // half 0x3039, new value 0 and one day, 0x00003039 goes back to 0.
  for (unsigned i = 0; i < days; ++i) state = undo(state);
  return state;
}

}  // namespace quorvel
