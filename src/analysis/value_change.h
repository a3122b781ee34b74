#pragma once

#include <cstdint>
#include <string>

#include "save/byte_view.h"
#include "save/game_profile.h"
#include "save/save_image.h"

namespace quorvel {

// What the last four characters of the save argument are counted in. On
// Windows the command line arrives as UTF-16 and is kept as UTF-8, so there
// they are four UTF-16 code units, cut as whole code points; elsewhere the
// argument is taken as the bytes typed.
enum class name_units { bytes, utf16 };

#if defined(_WIN32)
inline constexpr name_units argument_units = name_units::utf16;
#else
inline constexpr name_units argument_units = name_units::bytes;
#endif

// The name of the corrected copy: the save argument as typed less its last
// four characters counted in `units` (the ".sav"; a shorter argument is cut
// to nothing), then "_XXXX.sav" with the new value in upper-case hexadecimal.
std::string output_name(const std::string& save_arg, std::uint16_t new_value,
                        name_units units = argument_units);

// The value a change sets: the PID low half of party slot 1.
std::uint16_t new_value_of(const mapped_save& save);

// Writes `new_value` into the Quorvel value of `image`, the buffer that `save`
// maps, refreshes section 2's checksum over its data area and returns that
// checksum. No other byte changes.
std::uint16_t change_value(byte_span image, const mapped_save& save, const game_profile& profile,
                           std::uint16_t new_value);

}  // namespace quorvel
