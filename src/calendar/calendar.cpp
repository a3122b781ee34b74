/*
 * Converts between calendar dates and seconds since 1970 by integer arithmetic, without loops or
 * tables of years. Both directions split a day count into 400-year eras and number months from
 * March, so they must share the same constants and month formula. Each division of a count that
 * may be negative goes through floor_div, which keeps the remainders from falling below zero.
 */
#include "calendar/calendar.h"

namespace quorvel {

namespace {

constexpr unsigned months_per_year = 12;
constexpr unsigned days_in_months[months_per_year] = {31, 28, 31, 30, 31, 30,
                                                      31, 31, 30, 31, 30, 31};
constexpr unsigned february = 2;

// The calendar repeats every 400 years, 146097 days; counting the year from
// March puts the leap day at its end.
constexpr std::int64_t years_per_era = 400;
// 400 * 365 days plus 97 leap days (100 - 4 + 1).
constexpr std::int64_t days_per_era = 146097;
constexpr std::int64_t days_to_epoch_from_era_start = 719468;  // 0000-03-01 to 1970-01-01
constexpr unsigned weekday_of_epoch = 4;                       // 1970-01-01 was a Thursday
constexpr unsigned days_per_week = 7;

// Floor division, for counts before the epoch too.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  // C++ division truncates toward zero, so -1 / 86400 is 0; the correction makes it -1, while an
  // exact -86400 / 86400 stays -1.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

bool is_real_date(int year, unsigned month, unsigned day) {
  // The month must pass first, since it indexes the table below.
  if (month < 1 || month > months_per_year || day < 1) return false;
  const unsigned last = days_in_months[month - 1] + (month == february && is_leap_year(year));
  return day <= last;
}

std::int64_t days_from_epoch(int year, unsigned month, unsigned day) {
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= february ? 1 : 0);
  const std::int64_t era = floor_div(y, years_per_era);
  const std::int64_t year_of_era = y - era * years_per_era;                     // 0..399
  const std::int64_t month_from_march = (month + 9) % months_per_year;          // March is 0
  // Gives the days before each month: April (1) gives 155 / 5 = 31, May (2) gives 308 / 5 = 61.
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + day - 1;  // 0..365
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * days_per_era + day_of_era - days_to_epoch_from_era_start;
}

wall_time wall_time_of(const civil_time& time) {
  return days_from_epoch(time.year, time.month, time.day) * seconds_per_day +
         time.hour * seconds_per_hour + time.minute * seconds_per_minute + time.second;
}

civil_time civil_time_of(wall_time time) {
  const std::int64_t days = floor_div(time, seconds_per_day);
  const std::int64_t seconds = time - days * seconds_per_day;

  const std::int64_t from_era_start = days + days_to_epoch_from_era_start;
  const std::int64_t era = floor_div(from_era_start, days_per_era);
  const std::int64_t day_of_era = from_era_start - era * days_per_era;  // 0..146096
  // Takes out the leap days before dividing by 365. On the era's last day, 146096 - 100 + 4 - 1 =
  // 145999 gives year 399; without the last term it would give 400.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;

  civil_time civil;
  civil.day = static_cast<unsigned>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  civil.month =
      static_cast<unsigned>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  // Needs civil.month set above: January and February belong to the next calendar year.
  civil.year =
      static_cast<int>(year_of_era + era * years_per_era + (civil.month <= february ? 1 : 0));
  civil.hour = static_cast<unsigned>(seconds / seconds_per_hour);
  civil.minute = static_cast<unsigned>(seconds % seconds_per_hour / seconds_per_minute);
  civil.second = static_cast<unsigned>(seconds % seconds_per_minute);
  return civil;
}

unsigned weekday_of(wall_time time) {
  const std::int64_t days = floor_div(time, seconds_per_day);
  // Floored, so day -1 gives 6, and (6 + 4) % 7 is 3, a Wednesday.
  const std::int64_t from_thursday = days - floor_div(days, days_per_week) * days_per_week;
  return static_cast<unsigned>((from_thursday + weekday_of_epoch) % days_per_week);
}

std::int64_t time_of_day(std::int64_t seconds) {
  return seconds - floor_div(seconds, seconds_per_day) * seconds_per_day;
}

}  // namespace quorvel
