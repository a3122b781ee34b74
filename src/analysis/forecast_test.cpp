/*
 * Checks the daily step against fixed numbers, the reading of the state against built saves, and
 * the forecast against a planted save. The expected forecast values come from a separate reference
 * stepper, so an error in the tool's own step cannot confirm itself.
 */
#include "analysis/forecast.h"

#include <gtest/gtest.h>

#include "analysis/games.h"
#include "planted_forecast.h"
#include "save_builder.h"

namespace quorvel {
namespace {

using testing::planted_save;
using testing::save_builder;

TEST(DailyState, StepsByTheGamesRule) {
  struct step_case {
    std::uint32_t state, next;
  };
  // Worked out by hand: (1103515245 s + 12345) mod 2^32.
  const step_case cases[] = {
      {0x00000000, 0x00003039}, {0x00003039, 0xD3DC167E}, {0xD3DC167E, 0xA70427DF},
      {0xFFFFFFFF, 0xBE39E1CC}, {0x2F8A0000, 0x49C23039}, {0x49C23039, 0x5776167E},
  };
  for (const step_case& c : cases) {
    EXPECT_EQ(next_daily_state(c.state), c.next) << std::hex << c.state;
  }
  EXPECT_EQ(value_of_state(0xD3DC167E), 0xD3DC);
}

TEST(DailyState, IsTheValueThenTheHalfAfterIt) {
  for (game_family family : {game_family::emerald, game_family::ruby_sapphire}) {
    // The two halves differ, so reading them in the wrong order would fail. `bytes` must stay
    // alive while the mapped save views it.
    const auto bytes = save_builder(family).value(0x4A1C).daily_state_low(0x0B0E).build();
    const auto save = mapped_save_of(byte_view(bytes.data(), bytes.size()));
    ASSERT_TRUE(save);
    EXPECT_EQ(read_daily_state(*save, *game_of(family).profile), 0x4A1C0B0Eu);
  }
}

TEST(Forecast, NamesEachDayAndItsCreaturesInScanOrder) {
  const save_builder save = planted_save();
  const auto bytes = save.build();
  const auto mapped = mapped_save_of(byte_view(bytes.data(), bytes.size()));
  ASSERT_TRUE(mapped);
  const game_profile profile = emerald_profile;
  const auto creatures = examined_creatures(*mapped, profile, 3);
  // The fixture's days, stepped without the tool.
  ASSERT_EQ(testing::reference_value_on_day(save.daily_state(), 2), 0x1234);
  ASSERT_EQ(testing::reference_value_on_day(save.daily_state(), 364), 0xA579);
  // Day 365 has a match of its own, so this also checks that the last day is included, and day 100
  // checks that party places come before box places.
  const auto found = forecast(creatures, read_daily_state(*mapped, profile), 365);
  using place = creature_place;
  const std::vector<std::pair<unsigned, std::vector<creature_place>>> expected = {
      {1, {place::in_party(2)}},
      {2, {place::in_party(1)}},
      {100, {place::in_party(3), place::in_box({7, 4, 3})}},
      {364, {place::in_box({1, 2, 5})}},
      {365, {place::at_daycare(1)}},
  };
  // Stops here on a mismatch, because the loop indexes both lists by the same count.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].day, expected[i].first);
    EXPECT_EQ(found[i].value, testing::reference_value_on_day(save.daily_state(), found[i].day));
    EXPECT_TRUE(found[i].matches == expected[i].second) << found[i].day;
  }
}

}  // namespace
}  // namespace quorvel
