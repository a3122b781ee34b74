#include "save/game_profile.h"

#include <cstdint>

#include "console/console.h"
#include "console/run.h"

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

game_family detect_game(byte_view image, std::size_t slot_base, const section_map& map,
                        console& out) {
  const std::uint32_t code =
      section_at(image, slot_base, map, layout::game_info_section).u32(layout::game_code_offset);
  if (code == ruby_sapphire_code) {
    print_line(out, "Ruby/Sapphire savegame detected.\n");
    return game_family::ruby_sapphire;
  }
  if (code == firered_leafgreen_code) {
    print_line(out, "Fire Red/Leaf Green savegame detected.\n\nThese games don't have Quorvel!\n");
    return game_family::firered_leafgreen;
  }
  print_line(out, "Emerald savegame detected.\n");
  return game_family::emerald;
}

bool resolve_game(run_state& run, console& out) {
  if (run.game_option) {
    run.profile = profile_for(*run.game_option);
    return true;
  }
  const game_family family = detect_game(run.image.view(), run.slot_base, run.sections, out);
  if (family == game_family::firered_leafgreen) return false;
  run.profile = profile_for(family);
  return true;
}

}  // namespace quorvel
