/*
 * Tests the calendar arithmetic against fixed readings, in both directions, and against its own
 * continuity over a century of days. The cases gather around leap days, century years and times
 * before 1970, where the era split and the floor division matter.
 */
#include "calendar/calendar.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(Calendar, ReadsBackEveryFieldAndTheWeekday) {
  struct reading_case {
    civil_time time;
    wall_time seconds;
    unsigned weekday;  // 0 Sunday
  };
  // Seconds and weekdays as a calendar of the dates gives them.
  const reading_case cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0, 4},
      {{1969, 12, 31, 23, 59, 59}, -1, 3},
      {{2000, 1, 1, 0, 0, 0}, 946684800, 6},
      {{2000, 2, 29, 12, 0, 0}, 951825600, 2},
      {{2000, 3, 1, 0, 0, 0}, 951868800, 3},
      {{2023, 7, 7, 14, 0, 0}, 1688738400, 5},
      {{2024, 2, 29, 23, 59, 59}, 1709251199, 4},
      {{2100, 3, 1, 0, 0, 0}, 4107542400, 1},
  };
  for (const reading_case& c : cases) {
    EXPECT_EQ(wall_time_of(c.time), c.seconds) << c.time.year << "-" << c.time.month;
    const civil_time back = civil_time_of(c.seconds);
    EXPECT_EQ(back.year, c.time.year) << c.seconds;
    EXPECT_EQ(back.month, c.time.month) << c.seconds;
    EXPECT_EQ(back.day, c.time.day) << c.seconds;
    EXPECT_EQ(back.hour, c.time.hour) << c.seconds;
    EXPECT_EQ(back.minute, c.time.minute) << c.seconds;
    EXPECT_EQ(back.second, c.time.second) << c.seconds;
    EXPECT_EQ(weekday_of(c.seconds), c.weekday) << c.seconds;
  }
}

TEST(Calendar, DaysFollowOneAnotherAcrossMonthsAndYears) {
  // Every day from 1999 to 2101 is one day after the one before.
  wall_time previous = wall_time_of({1999, 1, 1, 0, 0, 0});
  for (int year = 1999; year <= 2101; ++year) {
    for (unsigned month = 1; month <= 12; ++month) {
      for (unsigned day = 1; day <= 31; ++day) {
        // The filter is under test too: were 29 February 2100 let through, it would get the same
        // day number as 1 March, and the step between them would be 0.
        if (!is_real_date(year, month, day)) continue;
        const wall_time t = wall_time_of({year, month, day, 0, 0, 0});
        // The first day has no day before it; `previous` starts out equal to it.
        if (year != 1999 || month != 1 || day != 1) {
          ASSERT_EQ(t - previous, seconds_per_day) << year << "-" << month << "-" << day;
        }
        previous = t;
      }
    }
  }
}

TEST(Calendar, KnowsWhichDatesAreReal) {
  struct date_case {
    int year;
    unsigned month, day;
    bool real;
  };
  // 2000 and 2100 tell the 400-year rule from the 100-year one; months 0 and 13 lie just outside
  // the table of month lengths.
  const date_case cases[] = {
      {2024, 2, 29, true},  {2023, 2, 29, false}, {2000, 2, 29, true},
      {2100, 2, 29, false}, {2023, 4, 31, false}, {2023, 12, 31, true},
      {2023, 13, 1, false}, {2023, 0, 1, false},  {2023, 1, 0, false},
  };
  for (const date_case& c : cases) {
    EXPECT_EQ(is_real_date(c.year, c.month, c.day), c.real)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(Calendar, TimeOfDayWrapsBothWays) {
  EXPECT_EQ(time_of_day(0), 0);
  EXPECT_EQ(time_of_day(86399), 86399);
  EXPECT_EQ(time_of_day(86400), 0);
  EXPECT_EQ(time_of_day(-1), 86399);
  // Three days and a minute before zero floors to day -4, leaving 345600 - 259260 = 86340, which
  // is 23:59:00.
  EXPECT_EQ(time_of_day(-86400 * 3 - 60), 86340);
}

}  // namespace
}  // namespace quorvel
