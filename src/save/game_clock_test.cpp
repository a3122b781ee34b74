/*
 * Checks the clock readers against saves and files built in memory. The save tests build a save
 * for each of two game families, map it and compare the fields read with those put in, then check
 * the arithmetic on clock times. The footer tests fill a buffer, put registers at its end and vary
 * the length, one register or the file's first bytes, to show what makes a footer accepted or
 * refused.
 */
#include "save/game_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "save_builder.h"

namespace quorvel {
namespace {

using testing::game_time;
using testing::save_builder;

TEST(SaveClock, ReadsTheOffsetTheLastUpdateTheDayAndTheFlagOfEachGame) {
  for (game_family family : {game_family::emerald, game_family::ruby_sapphire}) {
    for (bool set : {true, false}) {
      const auto bytes = save_builder(family)
                             .noise(7)
                             .clock_set(set)
                             .clock_offset({-2, 23, 59, 9})
                             .last_update({1437, 22, 5, 37})
                             .update_day(938)
                             .build();
      const auto save = mapped_save_of(byte_view(bytes.data(), bytes.size()));
      // Stops the test here when no save could be mapped, since the optional is dereferenced
      // below.
      ASSERT_TRUE(save);
      // The profile must follow the family the save was built for, because the flag and the day
      // lie at different offsets in the two games.
      const game_profile& profile =
          family == game_family::emerald ? emerald_profile : ruby_sapphire_profile;
      const save_clock clock = read_save_clock(*save, profile);
      EXPECT_EQ(clock.set, set);
      // The days are negative while the time within the day is positive: each field keeps its own
      // sign.
      EXPECT_EQ(clock.offset.days, -2);
      EXPECT_EQ(clock.offset.seconds_in_day(), 23 * 3600 + 59 * 60 + 9);
      EXPECT_EQ(clock.last_update.days, 1437);
      EXPECT_EQ(clock.last_update.seconds_in_day(), 22 * 3600 + 5 * 60 + 37);
      // 938 differs from the 1437 days of the last update, so reading one in place of the other
      // would fail.
      EXPECT_EQ(clock.day, 938);
    }
  }
}

TEST(SaveClock, CountsNegativeFieldsDown) {
  const clock_time t{0, -1, 30, 0};
  EXPECT_EQ(t.seconds_in_day(), -3600 + 30 * 60);
}

TEST(SaveClock, TheCartridgesDayOneIsTheFirstOf2000) {
  EXPECT_EQ(cartridge_wall_time(0), wall_time_of({2000, 1, 1, 0, 0, 0}));
  // 2000 is a leap year, so 366 days reach 2001-01-01, and 3661 seconds are 1 hour, 1 minute and 1
  // second.
  EXPECT_EQ(cartridge_wall_time(366 * 86400 + 3661), wall_time_of({2001, 1, 1, 1, 1, 1}));
}

// A file of `length` bytes that ends in the footer `registers` (then eight
// bytes of the emulator's own).
std::vector<std::uint8_t> footed_file(std::size_t length, std::array<std::uint8_t, 8> registers) {
  // The length must be at least 16, as the copies below count back from the end.
  std::vector<std::uint8_t> file(length, 0xFF);
  std::copy(registers.begin(), registers.end(), file.end() - 16);
  std::fill(file.end() - 8, file.end(), 0x12);
  return file;
}

TEST(ClockFooter, TakesOnlyARealTimeInTwentyFourHourModeAfterAFlashImage) {
  constexpr std::array<std::uint8_t, 8> good = {0x24, 0x10, 0x18, 0x05, 0x18, 0x37, 0x04, 0x40};
  // Changes one register of a good footer, so that a refused case has a single cause.
  const auto with = [&](std::size_t at, std::uint8_t byte) {
    std::array<std::uint8_t, 8> r = good;
    r[at] = byte;
    return r;
  };
  struct footer_case {
    const char* what;
    std::size_t length;
    std::array<std::uint8_t, 8> registers;
    bool taken;
  };
  // A length of 0x20010 is 128 KiB plus the 16 bytes of the footer; 0x20011 leaves 17 bytes and is
  // refused.
  const footer_case cases[] = {
      {"128 KiB and a footer", 0x20010, good, true},
      {"64 KiB and a footer", 0x10010, good, true},
      {"a 64 KiB image, 256 bytes and a footer", 0x10110, good, true},
      {"256 bytes short of 64 KiB, and a footer", 0xFF10, good, false},
      {"the control's other bits too", 0x20010, with(7, 0xC3), true},
      {"a 12-hour clock", 0x20010, with(7, 0x00), false},
      {"a minute of 0x5A", 0x20010, with(5, 0x5A), false},
      {"a weekday of 0x0A", 0x20010, with(3, 0x0A), false},
      {"hour 24", 0x20010, with(4, 0x24), false},
      {"minute 60", 0x20010, with(5, 0x60), false},
      {"second 60", 0x20010, with(6, 0x60), false},
      {"month 13", 0x20010, with(1, 0x13), false},
      {"month 0", 0x20010, with(1, 0x00), false},
      {"no footer", 0x20000, good, false},
      {"17 bytes after", 0x20011, good, false},
      {"too short", 0x00110, good, false},
  };
  for (const footer_case& c : cases) {
    const auto file = footed_file(c.length, c.registers);
    const auto footer = clock_footer(byte_view(file.data(), file.size()));
    EXPECT_EQ(footer.has_value(), c.taken) << c.what;
  }
  // 30 February has valid digits and a day under 32, so it takes a check of the whole date to
  // refuse it.
  auto february = footed_file(0x20010, {0x24, 0x02, 0x30, 0x05, 0x18, 0x37, 0x04, 0x40});
  EXPECT_FALSE(clock_footer(byte_view(february.data(), february.size())));
  // A real 29 February, at the last second of the day, tests the upper limits that must still
  // pass.
  auto leap = footed_file(0x20010, {0x24, 0x02, 0x29, 0x04, 0x23, 0x59, 0x59, 0x40});
  const auto leap_day = clock_footer(byte_view(leap.data(), leap.size()));
  ASSERT_TRUE(leap_day);
  EXPECT_EQ(wall_time_of(*leap_day), wall_time_of({2024, 2, 29, 23, 59, 59}));

  // The table checks only whether a footer is taken; this checks the values decoded from it.
  const auto file = footed_file(0x20010, good);
  const auto footer = clock_footer(byte_view(file.data(), file.size()));
  ASSERT_TRUE(footer);
  EXPECT_EQ(wall_time_of(*footer), wall_time_of({2024, 10, 18, 18, 37, 4}));
}

// The container says whether a footer can end the file: a No$GBA file's
// never does, wherever its length would put one.
TEST(ClockFooter, IsNotReadInANoCashFile) {
  // The first length is one the table above accepts, so there the magic alone makes the
  // difference; the others add the 76-byte header.
  for (std::size_t length : {0x20010, 76 + 0x20010, 76 + 0x10010}) {
    auto file = footed_file(length, {0x24, 0x10, 0x18, 0x05, 0x18, 0x37, 0x04, 0x40});
    std::memcpy(file.data(), "Nocash", 6);
    EXPECT_FALSE(clock_footer(byte_view(file.data(), file.size()))) << length;
  }
}

}  // namespace
}  // namespace quorvel
