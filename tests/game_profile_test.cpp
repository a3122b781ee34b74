#include "save/game_profile.h"

#include <gtest/gtest.h>

#include "save_builder.h"
#include "session.h"

namespace quorvel {
namespace {

using testing::game_not_specified;
using testing::middle;
using testing::question;
using testing::run_on;
using testing::save_builder;

constexpr char ruby_detected[] = "Ruby/Sapphire savegame detected.\n\n";
constexpr char emerald_detected[] = "Emerald savegame detected.\n\n";
constexpr char firered_detected[] =
    "Fire Red/Leaf Green savegame detected.\n\nThese games don't have Quorvel!\n\n";

TEST(ProfileFor, HoldsEachGamesOffsets) {
  const game_profile ruby = profile_for(game_family::ruby_sapphire);
  EXPECT_EQ(ruby.value_offset, 0x408u);
  EXPECT_EQ(ruby.daycare_first, 0x11Cu);
  EXPECT_EQ(ruby.daycare_second, 0x16Cu);
  const game_profile emerald = profile_for(game_family::emerald);
  EXPECT_EQ(emerald.value_offset, 0x464u);
  EXPECT_EQ(emerald.daycare_first, 0x1B0u);
  EXPECT_EQ(emerald.daycare_second, 0x23Cu);
}

struct code_case {
  std::uint32_t code;
  const char* message;
  bool emerald_offsets;
};

TEST(DetectGame, ComparesAllThirtyTwoBitsOfTheCode) {
  const code_case cases[] = {
      {0, ruby_detected, false},
      {2, emerald_detected, true},
      {0x100, emerald_detected, true},
      {0x101, emerald_detected, true},
      {0x80000000, emerald_detected, true},
      {0xFFFFFFFF, emerald_detected, true},
  };
  for (const code_case& c : cases) {
    // The value is planted at both games' offsets, so that the shown value
    // tells which profile was used.
    save_builder save(c.emerald_offsets ? game_family::emerald : game_family::ruby_sapphire);
    save.game_code(c.code).value(0xBEEF).party_pid(1, 0x1111);
    const auto run = run_on(save.build(), "");
    EXPECT_EQ(middle(run.transcript), game_not_specified + c.message + "\nQuorvel Value: BEEF\n\n" +
                                          "No Pokemon in the savegame has a matching PID.\n" +
                                          question(0x1111))
        << std::hex << c.code;
  }
}

TEST(DetectGame, RefusesFireRedWithoutAnOption) {
  const auto run = run_on(save_builder(game_family::firered_leafgreen).build(), "");
  EXPECT_EQ(middle(run.transcript), game_not_specified + firered_detected);
}

struct option_case {
  const char* option;
  game_family saved_as;
  std::uint16_t shown;  // which of the two planted values the run shows
};

TEST(ResolveGame, TheOptionWinsWithoutAMessage) {
  // Ruby/Sapphire offsets hold 0x1234, Emerald offsets hold 0xABCD.
  const option_case cases[] = {
      {"-e", game_family::ruby_sapphire, 0xABCD}, {"-r", game_family::emerald, 0x1234},
      {"-s", game_family::emerald, 0x1234},       {"-r", game_family::firered_leafgreen, 0x1234},
      {"-e", game_family::emerald, 0xABCD},
  };
  for (const option_case& c : cases) {
    save_builder save(c.saved_as);
    save.poke(2, 0x408, 0x34).poke(2, 0x409, 0x12).poke(2, 0x464, 0xCD).poke(2, 0x465, 0xAB);
    const auto run = run_on(save.build(), c.option);
    char shown[64];
    std::snprintf(shown, sizeof shown, "\nQuorvel Value: %04X\n\n", c.shown);
    EXPECT_EQ(middle(run.transcript).rfind(shown, 0), 0u) << c.option << ": " << run.transcript;
  }
}

TEST(ResolveGame, ComesBeforeThePartySizeCheck) {
  // Valid sections, a party of 0: the detection message, then the refusal.
  const auto run = run_on(save_builder(game_family::ruby_sapphire).party_size(0).build(), "");
  EXPECT_EQ(middle(run.transcript),
            game_not_specified + ruby_detected + "This is not a valid Ru/Sa/Em save file!\n");
  // Invalid sections: no detection message at all.
  const auto broken =
      run_on(save_builder(game_family::ruby_sapphire)
                 .section_ids(testing::slot_id::a, {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
                 .build(),
             "");
  EXPECT_EQ(middle(broken.transcript),
            game_not_specified + "This is not a valid Ru/Sa/Em save file!\n");
}

}  // namespace
}  // namespace quorvel
