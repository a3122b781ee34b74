// The built tool at a chosen now (its clock under libfaketime), as a player
// runs it long after the save was written: the day line says when the save's
// day ended and how many game days have begun since, and the copy is for the
// game's day now. Dated by the file's time and by the emulator's clock in a
// footer, whose host time counts the seconds since.

#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "local_zone.h"
#include "sample_save.h"
#include "session.h"
#include "temp_dir.h"
#include "tool_process.h"

namespace quorvel {
namespace {

using testing::temp_dir;
using testing::tool_process;

// The sample save's last update: 20:00:00 on 2023-07-06 by the cartridge's
// clock, its days turning at 14:00:00; a file written 90 seconds later dates it.
const wall_time update = wall_time_of({2023, 7, 6, 20, 1, 30}) - 90;
const wall_time file_time = update + 90;
constexpr std::int64_t day = 86400;
// 400 days and 5 hours after the file: the day ended at 14:00:00 on
// 2023-07-07, and 400 game days have begun since.
constexpr std::int64_t long_after = 400 * day + 5 * 3600;
constexpr unsigned days_begun = 400;

// A footer of the emulator's clock reading `at` (a cartridge wall time), read
// by the emulator when its host's clock was at `latch` (seconds since the epoch).
std::vector<std::uint8_t> footer(wall_time at, std::uint64_t latch) {
  const civil_time t = civil_time_of(at);
  const auto bcd = [](unsigned v) { return static_cast<std::uint8_t>(v / 10 << 4 | v % 10); };
  std::vector<std::uint8_t> bytes = {bcd(static_cast<unsigned>(t.year - 2000)),
                                     bcd(t.month),
                                     bcd(t.day),
                                     bcd(weekday_of(at)),
                                     bcd(t.hour),
                                     bcd(t.minute),
                                     bcd(t.second),
                                     0x40};
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(latch >> (8 * i)));
  return bytes;
}

struct run_at {
  std::string output;
  std::vector<std::uint8_t> copy;  // empty when none was written
};

run_at yes_at(const std::vector<std::uint8_t>& save, std::int64_t now) {
  temp_dir dir;
  testing::write_bytes(dir.file("em.sav"), save);
  const struct timeval times[2] = {{static_cast<time_t>(file_time), 0},
                                   {static_cast<time_t>(file_time), 0}};
  EXPECT_EQ(::utimes(dir.file("em.sav").c_str(), times), 0);
  tool_process tool({"quorvel", "-e", "em.sav"}, dir.path(), "", now);
  tool.send("y\n\n");
  EXPECT_EQ(tool.finish(), 0);
  run_at run{tool.output(), {}};
  if (dir.names().count("em_5A31.sav") == 1) run.copy = testing::read_bytes(dir.file("em_5A31.sav"));
  return run;
}

TEST(DayNow, ALongAfterRunCountsTheDaysBegunAndCopiesForTheDayNow) {
  if (!testing::clock_can_be_set()) GTEST_SKIP() << testing::clock_cannot_be_set;
  const testing::local_zone utc("UTC");
  const testing::save_builder sample = testing::sample_save();
  const std::uint32_t today = sample.daily_state();
  const std::string value_now =
      testing::hex4(static_cast<std::uint16_t>(testing::reference_state_on_day(today, days_begun) >> 16));
  // The footer's time is the host's, 7 hours behind UTC, read a minute after the update.
  const wall_time footer_at = update + 60;
  const std::int64_t latch = footer_at + 7 * 3600;
  std::vector<std::uint8_t> with_footer = sample.build();
  const std::vector<std::uint8_t> tail = footer(footer_at, static_cast<std::uint64_t>(latch));
  with_footer.insert(with_footer.end(), tail.begin(), tail.end());

  const std::string by_file = " by this computer's clock (going by the file's time)";
  const std::string by_emulator = " by the emulator's clock";
  struct now_case {
    const char* what;
    std::vector<std::uint8_t> save;
    std::int64_t now;
    std::string by;
    bool begun;  // days have begun since the save's day: else the day line is today's
  };
  const now_case cases[] = {
      {"the file's time, a minute on", sample.build(), file_time + 60, by_file, false},
      {"the file's time, long after", sample.build(), file_time + long_after, by_file, true},
      // The footer moves on by the host's seconds since its latch.
      {"the footer, long after its latch", with_footer, latch + long_after, by_emulator, true},
      {"the footer, at its latch", with_footer, latch, by_emulator, false},
      // A latch after now (a host clock set back) leaves the footer's time as it is.
      {"the footer, before its latch", with_footer, latch - 1, by_emulator, false},
  };
  for (const now_case& c : cases) {
    const run_at run = yes_at(c.save, c.now);
    std::string expected = testing::banner + testing::says::scan(0x0777, {testing::says::box_2_1_1_matches});
    if (!c.begun) {
      expected += "\nThis save's game day ends at 14:00:00 on Fri 2023-07-07" + c.by + ".\n\n" +
                  testing::says::change_question(0x5A31) + "\n";
    } else {
      expected += "\nThis save's game day ended at 14:00:00 on Fri 2023-07-07" + c.by +
                  "; 400 game days have begun since, so when the game next loads this save it "
                  "steps the value on by 400 days, to " +
                  value_now + ".\nThe game's day now ends at 14:00:00 on Sat 2024-08-10" + c.by +
                  ".\n\n" + testing::says::change_question(0x5A31) + "\n";
      expected.insert(expected.size() - 2, " on the game's day now");
    }
    ASSERT_FALSE(run.copy.empty()) << c.what << "\n" << run.output;
    const std::uint32_t written = testing::state_in_copy(sample, run.copy);
    const testing::expected_copy copy =
        c.begun ? testing::later_copy_of(sample, written) : testing::copy_of(sample, 0x5A31);
    const std::string closing =
        c.begun ? "This copy matches on the game's day now, until 14:00:00 on Sat 2024-08-10" +
                      c.by + "."
                : testing::reminder;
    expected += testing::says::enter_yes_no + testing::says::changing(copy.checksum) +
                "done!\n\nSaved \"em_5A31.sav\"\n\n" + closing + testing::closing;
    EXPECT_EQ(run.output, expected) << c.what;
    // The copy differs from the save in the state and the checksum alone, and
    // the game's steps for the days begun bring it to the PID.
    std::vector<std::uint8_t> copy_bytes = copy.bytes;  // and the footer, as it was
    copy_bytes.insert(copy_bytes.end(), c.save.begin() + static_cast<std::ptrdiff_t>(copy_bytes.size()),
                      c.save.end());
    EXPECT_EQ(run.copy, copy_bytes) << c.what;
    const unsigned steps = c.begun ? days_begun : 0;
    EXPECT_EQ(testing::reference_state_on_day(written, steps), 0x5A310000u | (today & 0xFFFF))
        << c.what;
  }
}

// Dated by the file's time in New York, where the local clock jumps from
// 02:00:00 to 03:00:00 on 2024-03-10: a save whose days turn at 02:30:00 by
// that clock ends its day at the first reading after the jump, and the days
// after it at 02:30:00 again.
TEST(DayNow, ADayEndInTheHourTheLocalClockSkipsIsSaidAtTheFirstTimeAfterTheJump) {
  if (!testing::clock_can_be_set()) GTEST_SKIP() << testing::clock_cannot_be_set;
  const char* const zone_file = "/usr/share/zoneinfo/America/New_York";
  if (::access(zone_file, R_OK) != 0) {
    GTEST_SKIP() << "the time zone America/New_York is not installed (Debian's tzdata)";
  }
  const testing::local_zone new_york("America/New_York");
  // The last update at 20:00:00 on 2024-03-09 by the cartridge's clock, the
  // game's days turning when it reads 02:30:00; the file written 90 s later,
  // when New York was 5 hours behind UTC.
  testing::save_builder save = testing::sample_save();
  save.clock_offset({8835, 2, 30, 0}).last_update({0, 17, 30, 0});
  const wall_time written = wall_time_of({2024, 3, 9, 20, 1, 30});
  const std::int64_t written_instant = written + 5 * 3600;
  const std::string by_file = " by this computer's clock (going by the file's time)";
  struct skip_case {
    const char* what;
    std::int64_t now;  // seconds since the epoch
    std::string day_lines;
  };
  const skip_case cases[] = {
      {"a minute on", written_instant + 60,
       "This save's game day ends at 03:00:00 on Sun 2024-03-10" + by_file + ".\n"},
      // 03:00:30 on 2024-03-10, summer time (4 hours behind UTC): the next day has begun.
      {"after the jump", wall_time_of({2024, 3, 10, 3, 0, 30}) + 4 * 3600,
       "This save's game day ended at 03:00:00 on Sun 2024-03-10" + by_file +
           "; 1 game day has begun since, so when the game next loads this save it steps the "
           "value on by 1 day, to " +
           testing::hex4(static_cast<std::uint16_t>(
               testing::reference_state_on_day(save.daily_state(), 1) >> 16)) +
           ".\nThe game's day now ends at 02:30:00 on Mon 2024-03-11" + by_file + ".\n"},
  };
  for (const skip_case& c : cases) {
    temp_dir dir;
    testing::write_bytes(dir.file("em.sav"), save.build());
    const struct timeval times[2] = {{static_cast<time_t>(written_instant), 0},
                                     {static_cast<time_t>(written_instant), 0}};
    ASSERT_EQ(::utimes(dir.file("em.sav").c_str(), times), 0);
    tool_process tool({"quorvel", "-e", "em.sav"}, dir.path(), "", c.now);
    tool.send("n\n\n");
    EXPECT_EQ(tool.finish(), 0) << c.what;
    const std::string expected = testing::banner +
                                 testing::says::scan(0x0777, {testing::says::box_2_1_1_matches}) +
                                 "\n" + c.day_lines + "\n";
    EXPECT_EQ(tool.output().substr(0, expected.size()), expected) << c.what << "\n" << tool.output();
  }
}

}  // namespace
}  // namespace quorvel
