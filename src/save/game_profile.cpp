#include "save/game_profile.h"

#include <cstdint>

namespace quorvel {

namespace {

constexpr game_profile ruby_sapphire_profile{0x408, 0x11C, 0x16C};
constexpr game_profile emerald_profile{0x464, 0x1B0, 0x23C};

// Game codes in section 0; every other value is Emerald.
constexpr std::uint32_t ruby_sapphire_code = 0;
constexpr std::uint32_t firered_leafgreen_code = 1;

}  // namespace

game_profile profile_for(game_family family) {
  return family == game_family::emerald ? emerald_profile : ruby_sapphire_profile;
}

game_family detect_game(const mapped_save& save) {
  const std::uint32_t code = save.section(layout::game_info_section).u32(layout::game_code_offset);
  if (code == ruby_sapphire_code) return game_family::ruby_sapphire;
  if (code == firered_leafgreen_code) return game_family::firered_leafgreen;
  return game_family::emerald;
}

}  // namespace quorvel
