#include "calendar/local_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quorvel {
namespace {

// A zone given as values: its offset before the first change, and each
// change's instant (UTC) and the offset from it on.
struct offset_change {
  std::int64_t from;
  std::int64_t offset;
};

utc_offset_at zone_of(std::int64_t first, std::vector<offset_change> changes) {
  return [first, changes](std::int64_t instant) {
    std::int64_t offset = first;
    for (const offset_change& change : changes) {
      if (instant >= change.from) offset = change.offset;
    }
    return offset;
  };
}

constexpr std::int64_t hour = 3600;
constexpr std::int64_t standard = -5 * hour;
constexpr std::int64_t summer = -4 * hour;

// New York in 2024: from 02:00:00 on 10 March the clock jumps to 03:00:00,
// and from 02:00:00 on 3 November it goes back to 01:00:00.
const wall_time spring_jump = wall_time_of({2024, 3, 10, 2, 0, 0});
const wall_time fall_back = wall_time_of({2024, 11, 3, 2, 0, 0});
const utc_offset_at new_york = zone_of(
    standard, {{spring_jump - standard, summer}, {fall_back - summer, standard}});

TEST(LocalClock, AReadingTheClockSkipsIsShownAtTheFirstReadingAfterTheJump) {
  struct shown_case {
    civil_time reading;
    civil_time shown;
  };
  const shown_case cases[] = {
      {{2024, 3, 10, 1, 59, 59}, {2024, 3, 10, 1, 59, 59}},
      {{2024, 3, 10, 2, 0, 0}, {2024, 3, 10, 3, 0, 0}},
      {{2024, 3, 10, 2, 30, 0}, {2024, 3, 10, 3, 0, 0}},
      {{2024, 3, 10, 2, 59, 59}, {2024, 3, 10, 3, 0, 0}},
      {{2024, 3, 10, 3, 0, 0}, {2024, 3, 10, 3, 0, 0}},
      {{2024, 3, 10, 14, 0, 0}, {2024, 3, 10, 14, 0, 0}},
      // The hour the clock repeats reads the same at its first pass.
      {{2024, 11, 3, 0, 59, 59}, {2024, 11, 3, 0, 59, 59}},
      {{2024, 11, 3, 1, 0, 0}, {2024, 11, 3, 1, 0, 0}},
      {{2024, 11, 3, 1, 30, 0}, {2024, 11, 3, 1, 30, 0}},
      {{2024, 11, 3, 2, 0, 0}, {2024, 11, 3, 2, 0, 0}},
      {{2024, 7, 7, 14, 0, 0}, {2024, 7, 7, 14, 0, 0}},
  };
  for (const shown_case& c : cases) {
    EXPECT_EQ(shown_on_local_clock(wall_time_of(c.reading), new_york), wall_time_of(c.shown))
        << c.reading.month << "-" << c.reading.day << " " << c.reading.hour << ":"
        << c.reading.minute << ":" << c.reading.second;
  }
}

TEST(LocalClock, WithoutAZoneOrAJumpEveryReadingIsShownAsItIs) {
  const wall_time in_gap = wall_time_of({2024, 3, 10, 2, 30, 0});
  EXPECT_EQ(shown_on_local_clock(in_gap, {}), in_gap);
  EXPECT_EQ(shown_on_local_clock(in_gap, zone_of(0, {})), in_gap);
  // A zone east of UTC that skips half an hour at midnight, and one that
  // skips a whole day (the clock jumps from the end of 29 December to 31 December).
  const wall_time midnight = wall_time_of({2024, 3, 31, 0, 0, 0});
  const utc_offset_at half_hour = zone_of(10 * hour, {{midnight - 10 * hour, 10 * hour + 1800}});
  EXPECT_EQ(shown_on_local_clock(midnight + 600, half_hour), midnight + 1800);
  const wall_time day_gone = wall_time_of({2011, 12, 30, 0, 0, 0});
  const utc_offset_at whole_day = zone_of(-10 * hour, {{day_gone + 10 * hour, 14 * hour}});
  EXPECT_EQ(shown_on_local_clock(day_gone + 12 * hour, whole_day),
            wall_time_of({2011, 12, 31, 0, 0, 0}));
}

}  // namespace
}  // namespace quorvel
