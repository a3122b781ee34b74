#pragma once

// The game's clock as a save records it. The game's time is the cartridge's
// clock less an offset that the player set when the game began; each time the
// game reads its clock and finds its day past the day of the last daily
// update, it steps the daily state once for each day in between (read in the
// decompiled games: src/clock.c, src/time_events.c; the fields are in
// include/global.h).

#include <cstdint>
#include <optional>

#include "calendar/calendar.h"
#include "save/byte_view.h"
#include "save/game_profile.h"
#include "save/slots.h"

namespace quorvel {

// A time on one of the game's clocks: whole days and a time within the day,
// each field signed as the game keeps it.
struct clock_time {
  std::int16_t days = 0;
  std::int8_t hours = 0;
  std::int8_t minutes = 0;
  std::int8_t seconds = 0;

  // hours, minutes and seconds in seconds; negative fields count down.
  std::int64_t seconds_in_day() const;
};

// What a save holds of the game's clock.
struct save_clock {
  bool set = false;        // the player has set the clock
  clock_time offset;       // the cartridge's clock less the game's
  clock_time last_update;  // the game's time at the last daily update
  std::uint16_t day = 0;   // the game's day of that update
};

save_clock read_save_clock(const mapped_save& save, const game_profile& profile);

// The reading of the cartridge's clock, as a wall time, for a time given in
// seconds since its day 1 at 00:00:00: 2000-01-01 00:00:00.
wall_time cartridge_wall_time(std::int64_t seconds_since_day_1);

// Some emulators (mGBA, in 23 of 113 real saves looked at) keep the
// cartridge's clock at the end of the save file, in a footer of 16 bytes
// after the flash image:
//
//   0..6   BCD year (from 2000), month, day, weekday, hour, minute, second
//   7      the clock's control byte; 0x40: the hours run from 0 to 23
//   8..15  u64: the host's time, in seconds since the epoch, at which the
//          emulator read the clock above (in the 78 real footers held, the
//          footer's time less it is the host's offset from UTC)
//
// Its reading when saved, if `file` holds one: a file whose container may end
// in the footer and whose length leaves room for one after a flash image
// (save/container.h), and whose footer holds a real date and time in 24-hour
// mode.
std::optional<civil_time> clock_footer(byte_view file);

// The footer's host time, when `clock_footer` reads a footer in `file`; else 0.
std::uint64_t clock_footer_latch(byte_view file);

}  // namespace quorvel
