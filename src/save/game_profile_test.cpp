#include "save/game_profile.h"

#include <gtest/gtest.h>

#include "analysis/course.h"
#include "save_builder.h"

namespace quorvel {
namespace {

using testing::save_builder;

// The family that `detect_game` tells from `save`'s code.
game_family detected(const save_builder& save) {
  const std::vector<std::uint8_t> bytes = save.build();
  const std::optional<mapped_save> mapped = map_save(byte_view(bytes.data(), bytes.size()));
  EXPECT_TRUE(mapped);
  return mapped ? detect_game(*mapped) : game_family::firered_leafgreen;
}

// What the course finds in `save` with the game option `option`.
struct game_stage {
  course_outcome outcome;
  const game* detected;
  std::uint16_t value;
};

game_stage stage_of(const save_builder& save, std::optional<game_family> option) {
  std::vector<std::uint8_t> bytes = save.build();
  course_request request;
  request.save_name = "game.sav";
  request.game = option;
  const course run(request,
                   [&] { return std::optional<byte_span>(byte_span(bytes.data(), bytes.size())); });
  return {run.findings().outcome, run.findings().detected, run.findings().value};
}

TEST(DetectGame, ComparesAllThirtyTwoBitsOfTheCode) {
  struct code_case {
    std::uint32_t code;
    game_family family;
  };
  const code_case cases[] = {
      {0, game_family::ruby_sapphire},    {1, game_family::firered_leafgreen},
      {2, game_family::emerald},          {0x100, game_family::emerald},
      {0x101, game_family::emerald},      {0x80000000, game_family::emerald},
      {0xFFFFFFFF, game_family::emerald},
  };
  for (const code_case& c : cases) {
    EXPECT_EQ(detected(save_builder().game_code(c.code)), c.family) << std::hex << c.code;
  }
}

struct record_case {
  const char* what;
  game_family saved_as;
  void (*shape)(save_builder&);
  bool ruby_sapphire;
};

// Ruby/Sapphire's Battle Tower record puts the player's name where the game
// code lies; Emerald's random key there matches a name only by chance.
TEST(DetectGame, TellsTheBattleTowerRecordFromEmeraldsKey) {
  using g = game_family;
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
         s.player_name({0xBB, 0xBC}).battle_tower_record().game_code(0x1234BDBB);
       },
       false},
      {"key equal to the name, Emerald's records after the block", g::emerald,
       [](save_builder& s) {
         s.player_name({0xC7, 0xBB, 0xD3}).game_code(0xFFD3BBC7);
       },
       false},
      {"a longer name in the record", g::ruby_sapphire,
       [](save_builder& s) { s.player_name({0xBB}).battle_tower_record().poke(0, 0xAD, 0xBB); },
       false},
      {"no name on either side", g::ruby_sapphire,
       [](save_builder& s) { s.player_name({}).battle_tower_record(); }, false},
  };
  for (const record_case& c : cases) {
    save_builder save(c.saved_as);
    c.shape(save);
    EXPECT_EQ(detected(save), c.ruby_sapphire ? game_family::ruby_sapphire : game_family::emerald)
        << c.what;
  }
}

TEST(ResolveGame, TheCodeDecidesWithoutAnOption) {
  // The value is planted at both games' offsets: Ruby/Sapphire's BEEF,
  // Emerald's ABCD, so the value found tells which profile was read.
  struct told_case {
    std::uint32_t code;
    course_outcome outcome;
    game_family family;
    std::uint16_t value;
  };
  const told_case cases[] = {
      {0, course_outcome::ready, game_family::ruby_sapphire, 0xBEEF},
      {2, course_outcome::ready, game_family::emerald, 0xABCD},
      {1, course_outcome::no_quorvel, game_family::firered_leafgreen, 0},
  };
  for (const told_case& c : cases) {
    save_builder save;
    save.game_code(c.code).poke(2, 0x408, 0xEF).poke(2, 0x409, 0xBE);
    save.poke(2, 0x464, 0xCD).poke(2, 0x465, 0xAB);
    const game_stage stage = stage_of(save, std::nullopt);
    EXPECT_EQ(stage.outcome, c.outcome) << c.code;
    ASSERT_NE(stage.detected, nullptr) << c.code;
    EXPECT_EQ(stage.detected->family, c.family) << c.code;
    EXPECT_EQ(stage.value, c.value) << c.code;
  }
}

TEST(ResolveGame, TheOptionWinsWithoutReadingTheCode) {
  // Ruby/Sapphire offsets hold 0x1234, Emerald offsets hold 0xABCD.
  struct option_case {
    game_family option;
    game_family saved_as;
    std::uint16_t found;  // which of the two planted values the course finds
  };
  const option_case cases[] = {
      {game_family::emerald, game_family::ruby_sapphire, 0xABCD},
      {game_family::ruby_sapphire, game_family::emerald, 0x1234},
      {game_family::ruby_sapphire, game_family::firered_leafgreen, 0x1234},
      {game_family::emerald, game_family::emerald, 0xABCD},
  };
  for (const option_case& c : cases) {
    save_builder save(c.saved_as);
    save.poke(2, 0x408, 0x34).poke(2, 0x409, 0x12).poke(2, 0x464, 0xCD).poke(2, 0x465, 0xAB);
    const game_stage stage = stage_of(save, c.option);
    EXPECT_EQ(stage.outcome, course_outcome::ready);
    EXPECT_EQ(stage.detected, nullptr);
    EXPECT_EQ(stage.value, c.found) << static_cast<int>(c.saved_as);
  }
}

TEST(ResolveGame, ComesBeforeThePartySizeCheck) {
  // Valid sections, a party of 0: the game is told, then the save refused.
  const game_stage party_of_0 =
      stage_of(save_builder(game_family::ruby_sapphire).party_size(0), std::nullopt);
  EXPECT_EQ(party_of_0.outcome, course_outcome::invalid);
  EXPECT_EQ(party_of_0.detected, &game_of(game_family::ruby_sapphire));
  // Invalid sections and no intact slot to fall back on: no game is told.
  const game_stage broken =
      stage_of(save_builder(game_family::ruby_sapphire)
                   .section_ids(testing::slot_id::a, {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
                   .unsigned_slot(testing::slot_id::b),
               std::nullopt);
  EXPECT_EQ(broken.outcome, course_outcome::invalid);
  EXPECT_EQ(broken.detected, nullptr);
}

}  // namespace
}  // namespace quorvel
