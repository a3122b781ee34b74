/*
 * Reads two clocks by separate paths. One takes a mapped save and gathers the game's clock fields
 * from sections 0 and 2, with the profile telling where those of section 2 lie. The other takes
 * the raw file, checks and decodes the cartridge time in its footer, and gives the footer's host
 * time only once that decoding has succeeded.
 */
#include "save/game_clock.h"

#include "save/container.h"
#include "save/save_layout.h"

namespace quorvel {

namespace {

// 2000-01-01 00:00:00, the cartridge's day 1.
constexpr civil_time cartridge_day_1{2000, 1, 1, 0, 0, 0};

// The fields of an emulator's clock footer (save/container.h says where it lies).
constexpr std::size_t footer_year = 0;
constexpr std::size_t footer_month = 1;
constexpr std::size_t footer_day = 2;
constexpr std::size_t footer_hour = 4;
constexpr std::size_t footer_minute = 5;
constexpr std::size_t footer_second = 6;
// Also the number of BCD registers before it, so it sizes the array and bounds the loop in
// clock_footer.
constexpr std::size_t footer_control = 7;
constexpr std::uint8_t control_24_hours = 0x40;
constexpr std::size_t footer_latch = 8;
constexpr unsigned u32_bits = 32;
constexpr int footer_century = 2000;

clock_time clock_time_at(byte_view section, std::size_t offset) {
  clock_time time;
  // The casts restore the sign of the raw bytes: 0xFFFE becomes -2 days.
  time.days = static_cast<std::int16_t>(section.u16(offset + layout::clock_days_at));
  time.hours = static_cast<std::int8_t>(section.u8(offset + layout::clock_hours_at));
  time.minutes = static_cast<std::int8_t>(section.u8(offset + layout::clock_minutes_at));
  time.seconds = static_cast<std::int8_t>(section.u8(offset + layout::clock_seconds_at));
  return time;
}

// A BCD byte's value, or nothing when a digit is past 9.
std::optional<unsigned> bcd(std::uint8_t byte) {
  // 0x37 splits into 3 and 7 and gives 37; 0x5A has a low digit of 10 and gives nothing.
  const unsigned high = byte >> 4;
  const unsigned low = byte & 0x0F;
  if (high > 9 || low > 9) return std::nullopt;
  return high * 10 + low;
}

}  // namespace

// The days are left out: {0, -1, 30, 0} gives -3600 + 1800 = -1800.
std::int64_t clock_time::seconds_in_day() const {
  return hours * seconds_per_hour + minutes * seconds_per_minute + seconds;
}

save_clock read_save_clock(const mapped_save& save, const game_profile& profile) {
  const byte_view info = save.section(layout::game_info_section);
  const byte_view values = save.section(layout::value_section);
  save_clock clock;
  clock.set = (values.u8(profile.clock_flag_byte) & layout::clock_set_flag_bit) != 0;
  clock.offset = clock_time_at(info, layout::clock_offset_offset);
  clock.last_update = clock_time_at(info, layout::last_daily_update_offset);
  // For Emerald this is 0x464 + 0x38 = 0x49C, so the profile must be that of the save's own game.
  clock.day = values.u16(profile.value_offset + layout::update_day_after_value);
  return clock;
}

wall_time cartridge_wall_time(std::int64_t seconds_since_day_1) {
  return wall_time_of(cartridge_day_1) + seconds_since_day_1;
}

std::optional<civil_time> clock_footer(byte_view file) {
  const byte_view footer = clock_footer_bytes(file);
  if (footer.size() != clock_footer_size) return std::nullopt;
  if ((footer.u8(footer_control) & control_24_hours) == 0) return std::nullopt;

  // Every register must be BCD, the weekday's too, though the date tells it.
  unsigned fields[footer_control];
  for (std::size_t i = 0; i < footer_control; ++i) {
    const std::optional<unsigned> digits = bcd(footer.u8(i));
    if (!digits) return std::nullopt;
    fields[i] = *digits;
  }
  civil_time time;
  time.year = footer_century + static_cast<int>(fields[footer_year]);
  time.month = fields[footer_month];
  time.day = fields[footer_day];
  time.hour = fields[footer_hour];
  time.minute = fields[footer_minute];
  time.second = fields[footer_second];
  constexpr unsigned hours_per_day = 24;
  constexpr unsigned minutes_per_hour = 60;
  // Two BCD digits can reach 99, so a minute of 0x60 passes bcd and is refused only here.
  if (!is_real_date(time.year, time.month, time.day) || time.hour >= hours_per_day ||
      time.minute >= minutes_per_hour || time.second >= minutes_per_hour) {
    return std::nullopt;
  }
  return time;
}

std::uint64_t clock_footer_latch(byte_view file) {
  if (!clock_footer(file)) return 0;
  const byte_view footer = clock_footer_bytes(file);
  // The low word comes first. The high one is widened before the shift, since shifting a 32-bit
  // value by 32 bits is undefined.
  return static_cast<std::uint64_t>(footer.u32(footer_latch + 4)) << u32_bits |
         footer.u32(footer_latch);
}

}  // namespace quorvel
