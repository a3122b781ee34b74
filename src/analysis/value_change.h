#pragma once

#include <cstdint>

#include "save/byte_view.h"
#include "save/game_profile.h"
#include "save/slots.h"

namespace quorvel {

// The value a change sets: the PID low half of party slot 1.
std::uint16_t new_value_of(const mapped_save& save);

// Writes `new_value` into the Quorvel value of `image`, the flash image that
// `save` maps, refreshes section 2's checksum over its data and returns that
// checksum. No other byte changes.
std::uint16_t change_value(byte_span image, const mapped_save& save, const game_profile& profile,
                           std::uint16_t new_value);

// Writes the whole daily state `state` (the value as its high half, the u16
// after it as its low half, as the games' own code keeps it, checked on real
// saves of one playthrough made days apart) into `image`, refreshes section
// 2's checksum and returns it. No other byte changes.
std::uint16_t change_daily_state(byte_span image, const mapped_save& save,
                                 const game_profile& profile, std::uint32_t state);

}  // namespace quorvel
