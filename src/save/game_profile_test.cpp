/*
 * Checks which family detect_game tells for saves built in memory. Each case goes through
 * detected, which builds the bytes, maps them and asks for the family. The first table varies only
 * the game code; the second shapes the player's name, the record's name and the bytes after the
 * Ruby/Sapphire block.
 */
#include "save/game_profile.h"

#include <gtest/gtest.h>

#include "save_builder.h"

namespace quorvel {
namespace {

using testing::save_builder;

// The family that `detect_game` tells from `save`'s code.
game_family detected(const save_builder& save) {
  const std::vector<std::uint8_t> bytes = save.build();
  const std::optional<mapped_save> mapped = mapped_save_of(byte_view(bytes.data(), bytes.size()));
  // This records a failure without returning, so the next line still has to avoid reading an empty
  // optional.
  EXPECT_TRUE(mapped);
  return mapped ? detect_game(*mapped) : game_family::firered_leafgreen;
}

TEST(DetectGame, ComparesAllThirtyTwoBitsOfTheCode) {
  struct code_case {
    std::uint32_t code;
    game_family family;
  };
  // 0x100 and 0x101 end in the bytes 0 and 1, and 0x80000000 has only its top bit set, so a
  // comparison of fewer bits would take them for another family.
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

// `shape` is a plain function pointer, so its lambdas can capture nothing. `saved_as` is what the
// builder starts from, not the answer: a case built as Ruby/Sapphire may expect Emerald, which is
// what a false `ruby_sapphire` means.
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
         // 0x07 and 0xB3 (0xAC + 7) are the first bytes past the two full names; they differ, and
         // must not be compared.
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
         // Stored low byte first, the key is BB BD 34 12: it agrees with the name BB BC in the
         // first byte and differs in the second.
         s.player_name({0xBB, 0xBC}).battle_tower_record().game_code(0x1234BDBB);
       },
       false},
      {"key equal to the name, Emerald's records after the block", g::emerald,
       [](save_builder& s) {
         // The key is stored as C7 BB D3 FF, the whole name with its end mark, so only the bytes
         // after the block can tell that this is Emerald.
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
    // A fresh builder for each case, since `shape` changes it in place.
    save_builder save(c.saved_as);
    c.shape(save);
    EXPECT_EQ(detected(save), c.ruby_sapphire ? game_family::ruby_sapphire : game_family::emerald)
        << c.what;
  }
}

}  // namespace
}  // namespace quorvel
