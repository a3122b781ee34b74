#pragma once

// The Quorvel value of the days to come. The value is the high half of a
// 32-bit daily state; each new day the game steps that state once, by the
// linear congruential rule below, so the value of any later day follows from
// the state saved today.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/value_scan.h"
#include "save/game_profile.h"
#include "save/save_image.h"

namespace quorvel {

// The longest forecast the tool makes, in days.
inline constexpr unsigned max_forecast_days = 65535;
inline constexpr unsigned least_forecast_days = 1;
inline constexpr unsigned default_forecast_days = 365;

// The days of a forecast as the user typed them: decimal digits only, from
// least_forecast_days to max_forecast_days; nothing for any other text.
std::optional<unsigned> parse_forecast_days(std::string_view digits);

// The state of the next day: (1103515245 s + 12345) mod 2^32.
std::uint32_t next_daily_state(std::uint32_t state);

// The Quorvel value that a daily state shows.
std::uint16_t value_of_state(std::uint32_t state);

// Today's state: the Quorvel value as its high half, the u16 that follows it
// in section 2 as its low half.
std::uint32_t read_daily_state(const mapped_save& save, const game_profile& profile);

// A day on which the value matches creatures of the save.
struct forecast_day {
  unsigned day = 0;  // 1 for tomorrow
  std::uint16_t value = 0;
  std::vector<creature_place> matches;  // in the scan's order
};

// The days from 1 to `days` whose value equals the PID low half of one of
// `creatures`, in order, each with those creatures. Today (day 0) is not one.
std::vector<forecast_day> forecast(const std::vector<creature>& creatures,
                                   std::uint32_t today_state, unsigned days);

}  // namespace quorvel
