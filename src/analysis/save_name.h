#pragma once

// The names of saves: which a run takes, and what its corrected copy is called.

#include <cstdint>
#include <string>

namespace quorvel {

// A name passes unless it has a '.' and the text from its last '.' on is
// anything but ".sav" (case counts).
bool has_save_extension(const std::string& name);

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

}  // namespace quorvel
