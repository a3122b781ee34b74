#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

class console;
class file_access;
struct run_state;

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

// The change stage: offers to set the Quorvel value to the PID low half of
// party slot 1 and, on a yes, changes it with section 2's checksum in the
// image and writes the whole image beside the input.
void offer_value_change(run_state& run, console& io, file_access& files);

}  // namespace quorvel
