#include "analysis/game_day.h"

#include <gtest/gtest.h>

#include "analysis/forecast.h"

namespace quorvel {
namespace {

constexpr std::int64_t hour = 3600;
constexpr std::int64_t day = 86400;

// A save whose last daily update came when the cartridge's clock read
// `update` (a whole second of some day), with the game's days turning at
// `turn` o'clock: the offset's time of day is `turn`, and the update's own
// game time is what is left, on game day `game_day` (also the day of the
// update).
save_clock clock_at(const civil_time& update, std::int8_t turn, std::uint16_t game_day = 100) {
  const std::int64_t cartridge = wall_time_of(update) - cartridge_wall_time(0) + day;  // from day 0
  const std::int64_t game = cartridge - turn * hour;  // game time = cartridge less the offset
  save_clock clock;
  clock.set = true;
  clock.day = game_day;
  // The caller may pick any game day: `offset.days` below takes up the difference, so the two day
  // counts still add up to the update's real date.
  clock.last_update.days = static_cast<std::int16_t>(game_day);
  // Taking the offset away can cross midnight: 10:00 with a turn at 14 becomes 20:00 of the day
  // before, which leaves four hours until the game day ends at 14:00 on the wall clock.
  const std::int64_t in_day = time_of_day(game);
  clock.last_update.hours = static_cast<std::int8_t>(in_day / hour);
  clock.last_update.minutes = static_cast<std::int8_t>(in_day % hour / 60);
  clock.last_update.seconds = static_cast<std::int8_t>(in_day % 60);
  // cartridge = (last_update.days + offset.days) days + the two times of day
  clock.offset.days = static_cast<std::int16_t>((game - in_day) / day - game_day);
  clock.offset.hours = turn;
  return clock;
}

const civil_time july_7_10am{2023, 7, 7, 10, 0, 0};

// Pins which state wins when two apply: not set before last day, last day before stopped, stopped
// before turned. The combined clocks meet two conditions at once, so swapping two of those checks
// fails a row.
TEST(GameDay, TheStatesInTheirOrder) {
  const save_clock running = clock_at(july_7_10am, 14);
  save_clock not_set = running;
  not_set.set = false;
  save_clock not_set_last_day = not_set;
  not_set_last_day.day = 32767;
  save_clock last_day = running;
  last_day.day = 32767;
  // Both day counts move together, so this clock is on the last day without also looking turned.
  last_day.last_update.days = 32767;
  save_clock far_past_last_day = running;
  // `last_update.days` stays at 100, so the two days differ as well, and the last day must still
  // win over turned.
  far_past_last_day.day = 40000;
  save_clock stopped;  // the cartridge read 2000-01-01 00:00:00: day 1
  stopped.set = true;
  // The offset's 14 hours and the update's 10 add up to 24, which carries into day 1 at 00:00:00
  // although both day counts are zero.
  stopped.offset = {0, 14, 0, 0};
  stopped.last_update = {0, 10, 0, 0};
  save_clock stopped_last_day = stopped;
  stopped_last_day.day = 32767;
  save_clock stopped_and_turned = stopped;
  // The 3 and -3 cancel, so the cartridge's reading is the same as for `stopped` though the
  // update's own day has moved.
  stopped_and_turned.last_update.days = 3;
  stopped_and_turned.offset.days = -3;
  save_clock turned = running;
  turned.last_update.days = static_cast<std::int16_t>(running.day + 1);
  save_clock turned_at_the_second = running;  // the update at the very end of its day
  // The limit is exclusive: 24:00:00 is already past the day, while 23:59:59 below still counts as
  // running.
  turned_at_the_second.last_update = {static_cast<std::int16_t>(running.day), 24, 0, 0};
  save_clock one_second_left = running;
  one_second_left.last_update = {static_cast<std::int16_t>(running.day), 23, 59, 59};

  struct state_case {
    const char* what;
    save_clock clock;
    day_state state;
  };
  const state_case cases[] = {
      {"running", running, day_state::running},
      {"not set", not_set, day_state::not_set},
      {"not set, on the last day", not_set_last_day, day_state::not_set},
      {"on the last day", last_day, day_state::last_day},
      {"past the last day", far_past_last_day, day_state::last_day},
      {"stopped on the last day", stopped_last_day, day_state::last_day},
      {"stopped", stopped, day_state::stopped},
      {"stopped and turned", stopped_and_turned, day_state::stopped},
      {"turned", turned, day_state::turned},
      {"turned at the second", turned_at_the_second, day_state::turned},
      {"one second left", one_second_left, day_state::running},
  };
  for (const state_case& c : cases) {
    // With neither a footer nor a file time given, the state has to come from the clock alone.
    const game_day found = game_day_of(c.clock, {});
    EXPECT_EQ(found.state, c.state) << c.what;
    EXPECT_EQ(found.ends.has_value(), false) << c.what;  // nothing dates it
    // The turning time is expected whatever the state, even for a clock that is not set.
    EXPECT_EQ(found.turns_at, c.clock.offset.seconds_in_day() % day) << c.what;
  }
}

// Only the offset differs between rows. 23:59:09 gives 82800 + 3540 + 9 = 86349, and an offset of
// -1 hour wraps round to 23:00, so the result stays within one day.
TEST(GameDay, EndsAtTheOffsetsTimeOfDay) {
  struct turn_case {
    std::int8_t hours, minutes, seconds;
    std::int64_t turns_at;
  };
  const turn_case cases[] = {
      {14, 0, 0, 14 * hour}, {23, 59, 9, 86349}, {0, 0, 0, 0}, {-1, 0, 0, 23 * hour}};
  for (const turn_case& c : cases) {
    save_clock clock = clock_at(july_7_10am, 14);
    clock.offset.hours = c.hours;
    clock.offset.minutes = c.minutes;
    clock.offset.seconds = c.seconds;
    // Streamed as it is, an 8-bit integer would print as a character, so it is widened first.
    EXPECT_EQ(game_day_of(clock, {}).turns_at, c.turns_at) << int{c.hours};
  }
}

// An update at 10:00 with a turn at 14:00 leaves four hours, so a dated day ends at 14:00 on the
// date the evidence gives. The window is closed at both ends, from 0 to 3600 seconds after the
// update. A footer is matched by time of day alone; a file time must fall on the update's date
// too, except that with the last flag set, as for Ruby/Sapphire, one 366 days on is accepted.
TEST(GameDay, IsDatedByTheFooterOrTheFilesTimeWithinTheHourAfterTheUpdate) {
  const save_clock clock = clock_at(july_7_10am, 14);
  const wall_time update = wall_time_of(july_7_10am);
  const wall_time end = wall_time_of({2023, 7, 7, 14, 0, 0});
  const auto footer_at = [](wall_time t) { return std::optional<civil_time>(civil_time_of(t)); };
  struct dating_case {
    const char* what;
    save_time_evidence evidence;
    std::optional<day_end> ends;
  };
  const dating_case cases[] = {
      {"footer at the update",
       {footer_at(update), {}, false},
       day_end{end, day_end_source::emulator_clock}},
      {"footer an hour on",
       {footer_at(update + hour), {}, false},
       day_end{end, day_end_source::emulator_clock}},
      {"footer an hour and a second on", {footer_at(update + hour + 1), {}, false}, std::nullopt},
      {"footer a second before", {footer_at(update - 1), {}, false}, std::nullopt},
      // The footer's own date counts: the save was made on it.
      {"footer days later",
       {footer_at(update + 40 * day + 90), {}, false},
       day_end{end + 40 * day, day_end_source::emulator_clock}},
      {"file at the update", {{}, update, false}, day_end{end, day_end_source::file_time}},
      {"file an hour on", {{}, update + hour, false}, day_end{end, day_end_source::file_time}},
      {"file an hour and a second on", {{}, update + hour + 1, false}, std::nullopt},
      {"file a second before", {{}, update - 1, false}, std::nullopt},
      // A file copied on another day at the same time of day is not dated.
      {"file a day later", {{}, update + day + 90, false}, std::nullopt},
      {"file 366 days on, Emerald", {{}, update + 366 * day + 90, false}, std::nullopt},
      {"file 366 days on, Ruby/Sapphire",
       {{}, update + 366 * day + 90, true},
       day_end{end + 366 * day, day_end_source::file_time}},
      {"file at the update, Ruby/Sapphire",
       {{}, update + 90, true},
       day_end{end, day_end_source::file_time}},
      {"the footer first",
       {footer_at(update + 60), update + 90, false},
       day_end{end, day_end_source::emulator_clock}},
      {"a footer off, then the file",
       {footer_at(update + 2 * hour), update + 90, false},
       day_end{end, day_end_source::file_time}},
  };
  for (const dating_case& c : cases) {
    const game_day found = game_day_of(clock, c.evidence);
    EXPECT_EQ(found.state, day_state::running) << c.what;
    // This check is fatal because the lines below dereference both optionals.
    ASSERT_EQ(found.ends.has_value(), c.ends.has_value()) << c.what;
    if (!c.ends) continue;
    EXPECT_EQ(found.ends->at, c.ends->at) << c.what;
    // Where the footer and the file time both fit, they give the same end, so only the source
    // shows that the footer was preferred.
    EXPECT_EQ(found.ends->by, c.ends->by) << c.what;
  }
}

// Day 1 starts where the current day ends, and day 3 two days after that. From 14:00 on 28
// February, day 3 is 1 March in 2024, which has a 29th, and 2 March in 2023.
TEST(GameDay, LaterDaysFollowAcrossMonthsYearsAndTheLeapDay) {
  struct end_case {
    civil_time update;
    std::int8_t turn;
    civil_time end, day_3;
  };
  const end_case cases[] = {
      {{2023, 7, 31, 20, 0, 0}, 2, {2023, 8, 1, 2, 0, 0}, {2023, 8, 3, 2, 0, 0}},
      {{2023, 12, 31, 23, 0, 0}, 0, {2024, 1, 1, 0, 0, 0}, {2024, 1, 3, 0, 0, 0}},
      {{2024, 2, 28, 10, 0, 0}, 14, {2024, 2, 28, 14, 0, 0}, {2024, 3, 1, 14, 0, 0}},
      {{2023, 2, 28, 10, 0, 0}, 14, {2023, 2, 28, 14, 0, 0}, {2023, 3, 2, 14, 0, 0}},
  };
  for (const end_case& c : cases) {
    const wall_time update = wall_time_of(c.update);
    // 90 seconds after the update is inside the one-hour window, so the file time alone dates the
    // day.
    const game_day found = game_day_of(clock_at(c.update, c.turn), {{}, update + 90, false});
    ASSERT_TRUE(found.ends) << c.update.year << "-" << c.update.month;
    EXPECT_EQ(found.ends->at, wall_time_of(c.end)) << c.update.year << "-" << c.update.month;
    EXPECT_EQ(found.start_of(1), wall_time_of(c.end));
    EXPECT_EQ(found.start_of(3), wall_time_of(c.day_3)) << c.update.year << "-" << c.update.month;
  }
}

// The game days begun from the save's day end to now: none before the end,
// one from it on, one more every day after, by plain calendar arithmetic
// (months, years and 29 February as they fall); the emulator's clock moved on
// by the host's seconds since its latch.
TEST(GameDay, CountsTheDaysBegunToNow) {
  struct begun_case {
    const char* what;
    civil_time update;
    std::int8_t turn;
    bool footer;         // dated by a footer at the update plus a minute, else by the file's time
    std::int64_t latch;  // the footer's host time
    clock_now now;
    unsigned begun;
  };
  const wall_time july_7_2pm = wall_time_of({2023, 7, 7, 14, 0, 0});
  const civil_time july_7_10am{2023, 7, 7, 10, 0, 0};
  const std::int64_t latch = 1688727660;  // the host's time at the footer's reading
  const begun_case cases[] = {
      {"a second before the end", july_7_10am, 14, false, 0, {0, july_7_2pm - 1}, 0},
      {"at the end", july_7_10am, 14, false, 0, {0, july_7_2pm}, 1},
      {"a second before the next", july_7_10am, 14, false, 0, {0, july_7_2pm + day - 1}, 1},
      {"the next day's start", july_7_10am, 14, false, 0, {0, july_7_2pm + day}, 2},
      {"across a month", {2023, 7, 31, 20, 0, 0}, 2, false, 0,
       {0, wall_time_of({2023, 9, 1, 2, 0, 0})}, 32},
      {"across a leap year", {2023, 12, 31, 23, 0, 0}, 0, false, 0,
       {0, wall_time_of({2025, 1, 1, 0, 0, 0})}, 367},
      {"across 29 February", {2024, 2, 28, 10, 0, 0}, 14, false, 0,
       {0, wall_time_of({2024, 3, 1, 13, 59, 59})}, 2},
      // A file written after its day's end (within the hour) dates a day
      // that has ended already.
      {"a file time after the end", {2023, 7, 7, 13, 30, 0}, 14, false, 0,
       {0, wall_time_of({2023, 7, 7, 14, 31, 0})}, 1},
      {"a latch of 0", july_7_10am, 14, true, 0, {latch + 2 * day, 0}, 0},
      {"a latch after now", july_7_10am, 14, true, latch, {latch - 1, 0}, 0},
      {"a latch at now", july_7_10am, 14, true, latch, {latch, 0}, 0},
      {"a latch before now", july_7_10am, 14, true, latch, {latch + 2 * day, 0}, 2},
  };
  for (const begun_case& c : cases) {
    const wall_time update = wall_time_of(c.update);
    save_time_evidence evidence;
    if (c.footer) {
      evidence.footer = civil_time_of(update + 60);
      evidence.footer_latch = static_cast<std::uint64_t>(c.latch);
    } else {
      evidence.file_time = update + (c.update.minute == 30 ? hour : 90);
    }
    const game_day found = game_day_of(clock_at(c.update, c.turn), evidence, c.now);
    ASSERT_TRUE(found.ends) << c.what;
    EXPECT_EQ(found.state, day_state::running) << c.what;
    EXPECT_EQ(found.days_begun, c.begun) << c.what;
    EXPECT_FALSE(found.past_last_day) << c.what;
    EXPECT_EQ(found.day_now(), 100 + c.begun) << c.what;
    // The game's day now ends a day after the last begun one starts.
    if (c.begun > 0) {
      EXPECT_EQ(found.end_of(0), found.ends->at + c.begun * day) << c.what;
    }
  }
}

// A save whose game day had turned by its last step (the last step's day 3
// past the day counter): dated, its days begun count from that earlier end;
// undated, the game's next read steps it at least 3 times.
TEST(GameDay, ATurnedSaveStepsTheDaysItMissed) {
  save_clock turned = clock_at(july_7_10am, 14);
  turned.last_update.days = static_cast<std::int16_t>(turned.day + 3);
  turned.offset.days = static_cast<std::int16_t>(turned.offset.days - 3);  // the same cartridge time
  const game_day undated = game_day_of(turned, {});
  EXPECT_EQ(undated.state, day_state::turned);
  EXPECT_FALSE(undated.ends);
  EXPECT_EQ(undated.days_begun, 3u);
  EXPECT_EQ(later_copy_refused(undated, 1), later_copy_refusal::day_turned);

  const wall_time update = wall_time_of(july_7_10am);
  const game_day dated = game_day_of(turned, {{}, update + 90, false}, {0, update + 150});
  EXPECT_EQ(dated.state, day_state::turned);  // as the save holds it
  ASSERT_TRUE(dated.ends);
  EXPECT_EQ(dated.days_begun, 3u);
  EXPECT_EQ(dated.end_of(0), wall_time_of({2023, 7, 7, 14, 0, 0}));
  EXPECT_EQ(later_copy_refused(dated, 1), std::nullopt);
}

// The last day the game reaches: day 32767, or the day the clock's 2099 ends
// (36525 days from 2000-01-01, 366 fewer on the first Ruby/Sapphire releases,
// less the offset's days); past it the game steps no more.
TEST(GameDay, TheLastDayIsTheCountersOrTheClocks) {
  const civil_time early{2000, 3, 1, 10, 0, 0};
  const save_clock set_early = clock_at(early, 14, 32760);
  const save_clock set_2023 = clock_at(july_7_10am, 14, 100);
  const std::int64_t offset_2023 = set_2023.offset.days;
  const wall_time update_2023 = wall_time_of(july_7_10am);
  struct last_case {
    const char* what;
    save_clock clock;
    save_time_evidence evidence;
    last_day_limit last;
  };
  const last_case cases[] = {
      {"set early in 2000", set_early, {}, {32767, false}},
      {"Emerald, set in 2023", set_2023, {}, {static_cast<unsigned>(36525 - offset_2023), true}},
      {"Ruby/Sapphire, undated", set_2023, {{}, {}, true},
       {static_cast<unsigned>(36159 - offset_2023), true}},
      {"Ruby/Sapphire, a later release by the file's time", set_2023,
       {{}, update_2023 + 90, true}, {static_cast<unsigned>(36525 - offset_2023), true}},
      {"Ruby/Sapphire, a first release by the file's time", set_2023,
       {{}, update_2023 + 366 * day + 90, true}, {static_cast<unsigned>(36159 - offset_2023), true}},
  };
  for (const last_case& c : cases) {
    const game_day found = game_day_of(c.clock, c.evidence);
    EXPECT_EQ(found.last.day, c.last.day) << c.what;
    EXPECT_EQ(found.last.by_clock, c.last.by_clock) << c.what;
  }

  // Dated by the file's time, with days begun up to the last day and past it.
  const wall_time update_early = wall_time_of(early);
  const wall_time end_early = wall_time_of({2000, 3, 1, 14, 0, 0});
  struct past_case {
    wall_time now;
    unsigned begun;
    bool past;
  };
  for (const past_case& c : {past_case{end_early + 6 * day, 7, false},
                             past_case{end_early + 7 * day, 0, true}}) {
    const game_day found = game_day_of(set_early, {{}, update_early + 90, false}, {0, c.now});
    EXPECT_EQ(found.days_begun, c.begun) << c.now;
    EXPECT_EQ(found.past_last_day, c.past) << c.now;
    EXPECT_EQ(later_copy_refused(found, 1), later_copy_refusal::past_last_day) << c.now;
  }

  // The last day's copy matches until the clock runs back to 2000, before the
  // next day's start at the offset's 14:00:00: saved at 10:00:00 on
  // 2099-12-28, the save's day ends at 14:00:00 that day, and the day 4 days
  // on, from 14:00:00 on 2099-12-31, is the last.
  const civil_time late{2099, 12, 28, 10, 0, 0};
  const game_day near_2099 = game_day_of(clock_at(late, 14, 10000), {{}, wall_time_of(late) + 90, false});
  ASSERT_TRUE(near_2099.ends);
  EXPECT_EQ(near_2099.last.day, 10004u);
  EXPECT_EQ(later_copy_refused(near_2099, 4), std::nullopt);
  EXPECT_EQ(later_copy_refused(near_2099, 5), later_copy_refusal::past_last_day);
  EXPECT_EQ(near_2099.end_of(3), near_2099.start_of(4));
  EXPECT_EQ(near_2099.start_of(4), wall_time_of({2099, 12, 31, 14, 0, 0}));
  EXPECT_EQ(near_2099.end_of(4), wall_time_of({2100, 1, 1, 0, 0, 0}));
}

// A fixed generator of states, the same on every machine.
std::uint32_t next_random(std::uint32_t& seed) {
  // Unsigned arithmetic wraps on overflow by definition, and the seed advances in place, so
  // successive calls give a sequence.
  seed = seed * 1664525u + 1013904223u;
  return seed;
}

TEST(DailyState, ThePreviousStateIsTheStepBackward) {
  std::uint32_t seed = 28;
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t s = next_random(seed);
    EXPECT_EQ(next_daily_state(previous_daily_state(s)), s) << std::hex << s;
    EXPECT_EQ(previous_daily_state(next_daily_state(s)), s) << std::hex << s;
  }
  EXPECT_EQ(previous_daily_state(0x00003039), 0u);
}

// The state written today must show `pid` once `days` daily steps have passed, with its low half
// then equal to today's. Playing the days forward one by one keeps the check independent of how
// `state_for_later_day` finds its answer.
TEST(DailyState, ALaterDaysStateShowsThePidAfterItsSteps) {
  std::uint32_t seed = 7;
  for (unsigned days : {1u, 2u, 3u, 30u, 365u, 32767u, 65535u}) {
    const std::uint32_t today = next_random(seed);
    const auto pid = static_cast<std::uint16_t>(next_random(seed) >> 8);
    std::uint32_t state = state_for_later_day(today, pid, days);
    for (unsigned d = 0; d < days; ++d) state = next_daily_state(state);
    EXPECT_EQ(value_of_state(state), pid) << days;
    EXPECT_EQ(state & 0xFFFF, today & 0xFFFF) << days;
  }
}

TEST(LaterCopy, IsRefusedWhereTheValueWouldNotStepOrTheDaysRunOut) {
  const game_day running = game_day_of(clock_at(july_7_10am, 14, 32764), {});
  game_day not_set = running;
  not_set.state = day_state::not_set;
  game_day stopped = running;
  stopped.state = day_state::stopped;
  game_day turned = running;
  turned.state = day_state::turned;
  game_day last_day = running;
  last_day.state = day_state::last_day;
  last_day.save_day = 32767;
  struct refusal_case {
    const char* what;
    game_day day;
    unsigned days;
    std::optional<later_copy_refusal> refused;
  };
  const refusal_case cases[] = {
      {"up to the last day", running, 3, std::nullopt},
      {"past the last day", running, 4, later_copy_refusal::past_last_day},
      {"on the last day", last_day, 1, later_copy_refusal::past_last_day},
      {"not set", not_set, 1, later_copy_refusal::clock_not_set},
      {"not set, past the last day", not_set, 65535, later_copy_refusal::clock_not_set},
      {"stopped", stopped, 1, later_copy_refusal::clock_stopped},
      {"turned", turned, 1, later_copy_refusal::day_turned},
  };
  for (const refusal_case& c : cases) {
    EXPECT_EQ(later_copy_refused(c.day, c.days), c.refused) << c.what;
  }
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// New York's clock, given as values: 5 hours behind UTC, 4 in summer, from
// 02:00:00 on 2024-03-10 (the clock jumps to 03:00:00) to 02:00:00 on
// 2024-11-03 (it goes back to 01:00:00).
std::int64_t new_york_offset(std::int64_t instant) {
  const std::int64_t summer_from = wall_time_of({2024, 3, 10, 2, 0, 0}) + 5 * hour;
  const std::int64_t summer_to = wall_time_of({2024, 11, 3, 2, 0, 0}) + 4 * hour;
  return instant >= summer_from && instant < summer_to ? -4 * hour : -5 * hour;
}

// A day dated by the file's time is said as the local clock shows it: a day
// end in the hour the clock skips at the first time after the jump, the days
// after it at their own time, and one in the hour the clock repeats at its
// first pass, which reads the same. The emulator's clock in a footer, and the
// days begun, stay as they read.
TEST(GameDay, ADayDatedByTheFileTimeIsSaidAsTheLocalClockShowsIt) {
  struct shown_case {
    const char* what;
    civil_time update;
    std::int8_t turn;
    bool footer;
    civil_time now;  // local
    unsigned begun;
    civil_time ends, next_starts, next_ends;
  };
  const shown_case cases[] = {
      {"skipped", {2024, 3, 9, 20, 0, 0}, 2, false, {2024, 3, 9, 21, 0, 0}, 0,
       {2024, 3, 10, 3, 0, 0}, {2024, 3, 10, 3, 0, 0}, {2024, 3, 11, 2, 0, 0}},
      {"skipped, a day begun", {2024, 3, 9, 20, 0, 0}, 2, false, {2024, 3, 10, 3, 0, 0}, 1,
       {2024, 3, 10, 3, 0, 0}, {2024, 3, 11, 2, 0, 0}, {2024, 3, 12, 2, 0, 0}},
      {"the day after skipped", {2024, 3, 8, 20, 0, 0}, 2, false, {2024, 3, 8, 21, 0, 0}, 0,
       {2024, 3, 9, 2, 0, 0}, {2024, 3, 9, 2, 0, 0}, {2024, 3, 10, 3, 0, 0}},
      {"by the footer", {2024, 3, 9, 20, 0, 0}, 2, true, {2024, 3, 9, 21, 0, 0}, 0,
       {2024, 3, 10, 2, 0, 0}, {2024, 3, 10, 2, 0, 0}, {2024, 3, 11, 2, 0, 0}},
      {"repeated", {2024, 11, 2, 20, 0, 0}, 1, false, {2024, 11, 2, 21, 0, 0}, 0,
       {2024, 11, 3, 1, 0, 0}, {2024, 11, 3, 1, 0, 0}, {2024, 11, 4, 1, 0, 0}},
  };
  for (const shown_case& c : cases) {
    const wall_time update = wall_time_of(c.update);
    save_time_evidence evidence;
    if (c.footer) {
      evidence.footer = civil_time_of(update + 60);
    } else {
      evidence.file_time = update + 90;
    }
    const wall_time local_now = wall_time_of(c.now);
    const clock_now now{local_now - new_york_offset(local_now + 5 * hour), local_now,
                        new_york_offset};
    const game_day found = game_day_of(clock_at(c.update, c.turn), evidence, now);
    ASSERT_TRUE(found.ends) << c.what;
    EXPECT_EQ(found.days_begun, c.begun) << c.what;
    EXPECT_EQ(found.ends->at, update + (24 - 20 + c.turn) * hour) << c.what;  // as the days count
    EXPECT_EQ(found.end_shown(), wall_time_of(c.ends)) << c.what;
    EXPECT_EQ(found.start_of(1), wall_time_of(c.next_starts)) << c.what;
    EXPECT_EQ(found.end_of(1), wall_time_of(c.next_ends)) << c.what;
  }
}

}  // namespace
}  // namespace quorvel
