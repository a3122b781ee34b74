#pragma once

#include <cstdint>
#include <optional>

#include "save/byte_view.h"

namespace quorvel {

class console;
struct run_state;

// Where a PC storage record sits in the PC: box 1..14, row 1..5, slot 1..6.
struct box_place {
  unsigned box = 0;
  unsigned row = 0;
  unsigned slot = 0;
};

// Record n of the storage stream (0..419), placed in the PC's 6 x 5 grid.
box_place place_of_record(unsigned record);

// The low half of a record's PID: byte 0 plus 256 times byte 1.
std::uint16_t pid_low(byte_view record);

// The party size of section 1, or nothing if it is not 1 to 6.
std::optional<unsigned> check_party_size(const run_state& run);

// Prints the Quorvel value and returns it.
std::uint16_t report_value(const run_state& run, console& out);

// Prints a line for every party slot, PC storage record and Day Care record
// whose PID low half equals `value`, or the no-match line. Reads only.
void scan_matches(const run_state& run, console& out, std::uint16_t value, unsigned party_size);

}  // namespace quorvel
