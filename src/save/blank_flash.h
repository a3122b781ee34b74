#pragma once

// A flash chip that no game has saved to yet: what an emulator or a cartridge
// holds before the first save, and what the game offers a new game for (three
// of 65 real files looked at were blank).

#include <cstddef>

#include "save/byte_view.h"
#include "save/save_layout.h"

namespace quorvel {

// The fewest bytes a blank flash image has: the smallest chip the games save to.
inline constexpr std::size_t least_blank_flash = layout::small_flash_size;

// True when `flash`, the image after any container's own bytes, holds at
// least least_blank_flash bytes and every one of them is 0x00 (a cleared
// file) or every one is 0xFF (erased flash).
bool is_blank_flash(byte_view flash);

}  // namespace quorvel
