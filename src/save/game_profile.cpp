#include "save/game_profile.h"

#include <cstdint>

namespace quorvel {

namespace {

// Game codes in section 0; every other value is Emerald.
constexpr std::uint32_t ruby_sapphire_code = 0;
constexpr std::uint32_t firered_leafgreen_code = 1;

// The characters of a name field: up to its first end mark, at most the
// length of a player's name.
byte_view name_at(byte_view section, std::size_t offset) {
  std::size_t length = 0;
  while (length < layout::player_name_length &&
         section.contains(offset + length, 1) && section.u8(offset + length) != layout::name_end) {
    ++length;
  }
  return section.sub(offset, length);
}

bool same_bytes(byte_view a, byte_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a.u8(i) != b.u8(i)) return false;
  }
  return true;
}

// Ruby/Sapphire write zeros after their block in section 0; Emerald keeps its
// Battle Frontier records there (at least the bytes at 0xEE1 and 0xEE9 are
// 0xFF from a new game on, in all 26 real Emerald saves looked at).
bool zero_after_ruby_sapphire_block(byte_view section) {
  if (!section.contains(layout::ruby_sapphire_info_end,
                        layout::game_info_data_end - layout::ruby_sapphire_info_end)) {
    return false;
  }
  for (std::size_t at = layout::ruby_sapphire_info_end; at < layout::game_info_data_end; ++at) {
    if (section.u8(at) != 0) return false;
  }
  return true;
}

// Once the player has used the Battle Tower, Ruby/Sapphire keep its record
// where the game code lies, and the record's name field holds the player's
// name (18 of 78 real saves looked at, 2 of them French; the tests' real
// Sapphire and French Ruby). Emerald's random key there matches a name only
// by chance, and Emerald never leaves the rest of section 0 blank.
bool holds_battle_tower_record(byte_view section) {
  const byte_view player = name_at(section, layout::player_name_offset);
  const byte_view record = name_at(section, layout::battle_tower_name_offset);
  return player.size() >= 1 && same_bytes(player, record) &&
         zero_after_ruby_sapphire_block(section);
}

}  // namespace

game_family detect_game(const mapped_save& save) {
  const byte_view info = save.section(layout::game_info_section);
  const std::uint32_t code = info.u32(layout::game_code_offset);
  if (code == ruby_sapphire_code) return game_family::ruby_sapphire;
  if (code == firered_leafgreen_code) return game_family::firered_leafgreen;
  if (holds_battle_tower_record(info)) return game_family::ruby_sapphire;
  return game_family::emerald;
}

}  // namespace quorvel
