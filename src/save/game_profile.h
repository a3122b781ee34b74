#pragma once

#include <cstddef>

#include "save/slots.h"

namespace quorvel {

enum class game_family { ruby_sapphire, emerald, firered_leafgreen };

// Where one game keeps the Quorvel value (section 2), the two Day Care
// records (section 4) and the byte of the flag that the clock is set (section
// 2), as offsets from the start of those sections.
struct game_profile {
  std::size_t value_offset = 0;
  std::size_t daycare_first = 0;
  std::size_t daycare_second = 0;
  std::size_t clock_flag_byte = 0;
};

// The offsets of Ruby/Sapphire and of Emerald. Fire Red/Leaf Green keeps no
// Quorvel value and has no profile. The value and the Day Care records are
// checked against the real saves of the tests (their transcripts); the clock
// flag is FLAG_SYS_CLOCK_SET, as read in the decompiled games.
inline constexpr game_profile ruby_sapphire_profile{0x408, 0x11C, 0x16C, 0x3A6};
inline constexpr game_profile emerald_profile{0x464, 0x1B0, 0x23C, 0x402};

// The family told by the game code of section 0: 0 is Ruby/Sapphire, 1 Fire
// Red/Leaf Green, any other value Emerald, unless section 0 holds Ruby/
// Sapphire's Battle Tower record with the player's name (the name at 0x00
// again at 0xAC) and zeros after Ruby/Sapphire's block.
game_family detect_game(const mapped_save& save);

}  // namespace quorvel
