#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

class console;
class file_access;
struct run_state;

// The name of the corrected copy: the save argument as typed less its last
// four bytes (the ".sav"; a shorter argument is cut to nothing), then
// "_XXXX.sav" with the new value in upper-case hexadecimal.
std::string output_name(const std::string& save_arg, std::uint16_t new_value);

// The change stage: offers to set the Quorvel value to the PID low half of
// party slot 1 and, on a yes, changes it with section 2's checksum in the
// image and writes the whole image beside the input.
void offer_value_change(run_state& run, console& io, file_access& files);

}  // namespace quorvel
