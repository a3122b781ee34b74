#pragma once

// Dates and times on a clock, as plain calendar arithmetic with no time zone
// and no leap seconds: the proleptic Gregorian calendar, days of 86400
// seconds. A wall time is a reading of some clock (the cartridge's, an
// emulator's, this computer's local time) as seconds since 1970-01-01
// 00:00:00 on that same clock.

#include <cstdint>

namespace quorvel {

using wall_time = std::int64_t;

inline constexpr std::int64_t seconds_per_minute = 60;
inline constexpr std::int64_t seconds_per_hour = 3600;
inline constexpr std::int64_t seconds_per_day = 86400;

// One reading of a clock, field by field.
struct civil_time {
  int year = 1970;
  unsigned month = 1;  // 1..12
  unsigned day = 1;    // 1..31
  unsigned hour = 0;   // 0..23
  unsigned minute = 0;
  unsigned second = 0;
};

// True if the month has that day: 29 February only in a leap year.
bool is_real_date(int year, unsigned month, unsigned day);

// The days from 1970-01-01 to the given date; the date must be real.
std::int64_t days_from_epoch(int year, unsigned month, unsigned day);

// `time` as seconds on its clock; its date must be real and its time of day
// within the day.
wall_time wall_time_of(const civil_time& time);

// The reading a wall time stands for.
civil_time civil_time_of(wall_time time);

// The day of the week, 0 for Sunday to 6 for Saturday.
unsigned weekday_of(wall_time time);

// The seconds since midnight, 0 to 86399: `seconds` taken mod one day.
std::int64_t time_of_day(std::int64_t seconds);

}  // namespace quorvel
