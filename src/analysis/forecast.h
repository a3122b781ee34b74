#pragma once

// The Quorvel value of the days to come. The value is the high half of a
// 32-bit daily state; each new day the game steps that state once, by the
// linear congruential rule below, so the value of any later day follows from
// the state saved today.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/game_day.h"
#include "analysis/value_scan.h"
#include "save/game_profile.h"
#include "save/slots.h"

namespace quorvel {

// The longest forecast the tool makes, in days.
inline constexpr unsigned max_forecast_days = 65535;
inline constexpr unsigned least_forecast_days = 1;
inline constexpr unsigned default_forecast_days = 365;


// How far a forecast asked for `asked` days can go from the game's day now,
// `days_begun` days after the save's last daily update on `save_day`: no day
// past the last day the game counts can come.
struct forecast_span {
  unsigned save_day = 0;
  unsigned days_begun = 0;
  last_day_limit last;
  bool past_last_day = false;  // the game's day now is past the last day: no day comes
  unsigned asked = 0;
  unsigned limit = 0;  // the days left to the last day, 0 at or past it
  unsigned days = 0;   // the days forecast: the fewer of `asked` and `limit`

  unsigned day_now() const { return save_day + days_begun; }
  bool limited() const { return past_last_day || asked > limit; }
};

// The span from the save's day alone (the game's last day 32767), or from the
// game's day now of `day`.
forecast_span forecast_span_of(unsigned save_day, unsigned asked);
forecast_span forecast_span_of(const game_day& day, unsigned asked);

// The day of the game's clock of the save's last daily update.
std::uint16_t read_update_day(const mapped_save& save, const game_profile& profile);

// The state of the next day: (1103515245 s + 12345) mod 2^32.
std::uint32_t next_daily_state(std::uint32_t state);

// The state `steps` days on.
std::uint32_t daily_state_after(std::uint32_t state, unsigned steps);

// The state of the day before: the step undone. The multiplier is odd, so the
// step has an inverse, 0xEEB9EB65 (s - 12345) mod 2^32.
std::uint32_t previous_daily_state(std::uint32_t state);

// The Quorvel value that a daily state shows.
std::uint16_t value_of_state(std::uint32_t state);

// Today's state: the Quorvel value as its high half, the u16 that follows it
// in section 2 as its low half.
std::uint32_t read_daily_state(const mapped_save& save, const game_profile& profile);

// A day on which the value matches creatures of the save.
struct forecast_day {
  unsigned day = 0;  // 1 for the day after the game's day now
  std::uint16_t value = 0;
  std::vector<creature_place> matches;  // in the scan's order
};

// The days from 1 to `days` after the day of `today_state` whose value equals
// the PID low half of one of `creatures`, in order, each with those
// creatures. The day of `today_state` (day 0) is not one.
std::vector<forecast_day> forecast(const std::vector<creature>& creatures,
                                   std::uint32_t today_state, unsigned days);

}  // namespace quorvel
