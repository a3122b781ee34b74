#include "analysis/forecast.h"

#include <bitset>
#include <limits>

#include "save/save_layout.h"

namespace quorvel {

namespace {

// The games' own daily step, checked on real saves of one playthrough made
// days apart, and on 20+ real saves whose state is the step taken as many
// times from 0 as the day of their last daily update.
constexpr std::uint32_t daily_multiplier = 1103515245;
constexpr std::uint32_t daily_increment = 12345;
constexpr std::uint32_t inverse_multiplier = 0xEEB9EB65;  // daily_multiplier's, mod 2^32
static_assert(static_cast<std::uint32_t>(daily_multiplier * inverse_multiplier) == 1,
              "the step's inverse multiplier");
constexpr unsigned value_shift = 16;

}  // namespace

std::uint32_t next_daily_state(std::uint32_t state) {
  return daily_multiplier * state + daily_increment;  // wraps mod 2^32
}

std::uint32_t previous_daily_state(std::uint32_t state) {
  return inverse_multiplier * (state - daily_increment);  // wraps mod 2^32
}

std::uint16_t value_of_state(std::uint32_t state) {
  return static_cast<std::uint16_t>(state >> value_shift);
}

std::uint32_t read_daily_state(const mapped_save& save, const game_profile& profile) {
  const byte_view values = save.section(layout::value_section);
  // Held in 32 bits so that the shift keeps the whole value: 0x4A1C and 0x0B0E join to 0x4A1C0B0E.
  const std::uint32_t high = values.u16(profile.value_offset);
  const std::uint32_t low = values.u16(profile.value_offset + layout::daily_state_low_after_value);
  return high << value_shift | low;
}

namespace {

forecast_span span_to(forecast_span span) {
  const unsigned now = span.day_now();
  span.limit = span.past_last_day || now >= span.last.day ? 0 : span.last.day - now;
  span.days = span.asked < span.limit ? span.asked : span.limit;
  return span;
}

}  // namespace

forecast_span forecast_span_of(unsigned save_day, unsigned asked) {
  forecast_span span;
  span.save_day = save_day;
  span.asked = asked;
  return span_to(span);
}

forecast_span forecast_span_of(const game_day& day, unsigned asked) {
  forecast_span span;
  span.save_day = day.save_day;
  span.days_begun = day.days_begun;
  span.last = day.last;
  span.past_last_day = day.past_last_day;
  span.asked = asked;
  return span_to(span);
}

std::uint32_t daily_state_after(std::uint32_t state, unsigned steps) {
  for (unsigned i = 0; i < steps; ++i) state = next_daily_state(state);
  return state;
}

std::uint16_t read_update_day(const mapped_save& save, const game_profile& profile) {
  return save.section(layout::value_section)
      .u16(profile.value_offset + layout::update_day_after_value);
}

std::vector<forecast_day> forecast(const std::vector<creature>& creatures,
                                   std::uint32_t today_state, unsigned days) {
  // Which PID low halves the save holds, so that a day without a match costs one look-up
  // whatever the number of creatures; a day with one lists its places in the scan's order.
  std::bitset<std::numeric_limits<std::uint16_t>::max() + 1u> held;
  for (const creature& c : creatures) held[c.pid_low] = true;

  std::vector<forecast_day> found;
  std::uint32_t state = today_state;
  for (unsigned day = 1; day <= days; ++day) {
    // Steps before looking, so day 1 is tomorrow and zero days give an empty forecast.
    state = next_daily_state(state);
    const std::uint16_t value = value_of_state(state);
    if (held[value]) found.push_back({day, value, matching_places(creatures, value)});
  }
  return found;
}

}  // namespace quorvel
