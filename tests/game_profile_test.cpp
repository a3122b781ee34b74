/*
 * Tests how a save is paired with the offsets it is read with: the offsets themselves, the choice
 * by game code, by Battle Tower record and by command-line option, and the point in a run where
 * that choice is made. Apart from the offset test, each runs the whole tool on a built save and
 * compares its output. Where a value is planted, the one shown reveals which offsets were used.
 */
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
// Detection and refusal stand in one string because the run ends there, before any value is shown.
constexpr char firered_detected[] =
    "Fire Red/Leaf Green savegame detected.\n\nThese games don't have Quorvel!\n\n";

// The poke calls below write to 0x408 and 0x464 directly, so they depend on these value offsets.
// The Day Care places are 0x50 apart in Ruby/Sapphire but 0x8C apart in Emerald, so each game
// needs both offsets.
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
  // Also picks the family the save is built for, and so where the value is planted; false means
  // Ruby/Sapphire.
  bool emerald_offsets;
};

// Code 0 means Ruby/Sapphire, and the codes here other than 0 must give Emerald. 0x100 and 0x101
// end in the bytes 00 and 01, and the lower half of 0x80000000 is zero, so a comparison of fewer
// bits could take them for another game.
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
    // The value goes to the offset of the builder's family, so BEEF is shown only if detection
    // picks that same family.
    save.game_code(c.code).value(0xBEEF).party_pid(1, 0x1111);
    const auto run = run_on(save.build(), "");
    EXPECT_EQ(middle(run.transcript), game_not_specified + c.message + "\nQuorvel Value: BEEF\n\n" +
                                          "No Pokemon in the savegame has a matching PID.\n" +
                                          question(0x1111))
        << std::hex << c.code;
  }
}

struct record_case {
  const char* what;
  game_family saved_as;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*shape)(save_builder&);
  // The expected choice, which can differ from saved_as: some Ruby/Sapphire saves below are read
  // as Emerald.
  bool ruby_sapphire;
};

// Ruby/Sapphire's Battle Tower record puts the player's name where the game
// code lies; Emerald's random key there matches a name only by chance.
TEST(DetectGame, TellsTheBattleTowerRecordFromEmeraldsKey) {
  using g = game_family;
  // Ruby/Sapphire is expected only when a name that is not empty matches the one in the record and
  // the bytes after the block are clear. A byte set at 0x890 or at 0xF2B gives Emerald, while one
  // at 0xF2C no longer counts.
  const record_case cases[] = {
      {"record with a 1-character name", g::ruby_sapphire,
       [](save_builder& s) { s.player_name({0xBB}).battle_tower_record(); }, true},
      {"record with a 7-character name", g::ruby_sapphire,
       [](save_builder& s) {
         s.player_name({0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1}).battle_tower_record();
       },
       true},
      {"7 characters, then different bytes", g::ruby_sapphire,
       [](save_builder& s) {
         s.player_name({0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1}).battle_tower_record();
         // These are the eighth bytes of the two names, 0x00 + 7 and 0xAC + 7. They differ, yet
         // the names still match, because the comparison ends after seven characters.
         s.poke(0, 0x07, 0x00).poke(0, 0xB3, 0x42);
       },
       true},
      {"a byte past the data's end", g::ruby_sapphire,
       [](save_builder& s) { s.battle_tower_record().poke(0, 0xF2C, 0x01); }, true},
      {"a byte at the data's last place", g::ruby_sapphire,
       [](save_builder& s) { s.battle_tower_record().poke(0, 0xF2B, 0x01); }, false},
      {"a byte at the block's end", g::ruby_sapphire,
       [](save_builder& s) { s.battle_tower_record().poke(0, 0x890, 0x01); }, false},
      {"key equal to the name in its first byte only", g::emerald,
       [](save_builder& s) {
         // Stored low byte first, this code is BB BD 34 12. It agrees with the name BB BC in the
         // first byte and differs in the second, so one equal byte is not enough.
         s.player_name({0xBB, 0xBC}).battle_tower_record().game_code(0x1234BDBB);
       },
       false},
      {"key equal to the name, Emerald's records after the block", g::emerald,
       [](save_builder& s) { s.player_name({0xC7, 0xBB, 0xD3}).game_code(0xFFD3BBC7); }, false},
      {"a longer name in the record", g::ruby_sapphire,
       [](save_builder& s) { s.player_name({0xBB}).battle_tower_record().poke(0, 0xAD, 0xBB); },
       false},
      {"no name on either side", g::ruby_sapphire,
       [](save_builder& s) { s.player_name({}).battle_tower_record(); }, false},
  };
  for (const record_case& c : cases) {
    save_builder save(c.saved_as);
    c.shape(save);
    // Ruby/Sapphire's value is BEEF, Emerald's ABCD, so the shown value tells
    // which profile was used.
    save.poke(2, 0x408, 0xEF).poke(2, 0x409, 0xBE).poke(2, 0x464, 0xCD).poke(2, 0x465, 0xAB);
    save.party_pid(1, 0x1111);
    const auto run = run_on(save.build(), "");
    EXPECT_EQ(middle(run.transcript),
              game_not_specified + (c.ruby_sapphire ? ruby_detected : emerald_detected) +
                  "\nQuorvel Value: " + (c.ruby_sapphire ? "BEEF" : "ABCD") + "\n\n" +
                  "No Pokemon in the savegame has a matching PID.\n" + question(0x1111))
        << c.what;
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

// An option overrides what the save itself says: -r even reads a Fire Red/Leaf Green save that
// would be refused without it. -r and -s both select Ruby/Sapphire's offsets.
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
    // rfind from position 0 tests only the start of the text. Any message about the game before
    // the value would make it fail, while the scan results after it are left out of the
    // comparison.
    EXPECT_EQ(middle(run.transcript).rfind(shown, 0), 0u) << c.option << ": " << run.transcript;
  }
}

// Fixes the order of the checks: sections first, then the game, then the party size. The first
// save passes its sections and so names its game before it is refused.
TEST(ResolveGame, ComesBeforeThePartySizeCheck) {
  // Valid sections, a party of 0: the detection message, then the refusal.
  const auto run = run_on(save_builder(game_family::ruby_sapphire).party_size(0).build(), "");
  EXPECT_EQ(middle(run.transcript),
            game_not_specified + ruby_detected + "This is not a valid Ru/Sa/Em save file!\n");
  // Invalid sections and no intact slot to fall back on: no detection message at all.
  const auto broken =
      run_on(save_builder(game_family::ruby_sapphire)
                 .section_ids(testing::slot_id::a, {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
                 .unsigned_slot(testing::slot_id::b)
                 .build(),
             "");
  // Slot A has sections 1 and 2 swapped and slot B is unsigned, so the run stops before the game
  // is told apart.
  EXPECT_EQ(middle(broken.transcript),
            game_not_specified + "This is not a valid Ru/Sa/Em save file!\n");
}

}  // namespace
}  // namespace quorvel
