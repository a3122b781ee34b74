#pragma once

// The save that the runs of the built tool use, here and under wine for the
// Windows build, and what the tool shows for it.

#include <cstdint>
#include <string>

#include "expected.h"
#include "save_builder.h"

namespace quorvel::testing {

// The PID low half of party slot 1, the value a yes sets.
inline constexpr std::uint16_t sample_party_value = 0x5A31;

// An Emerald save with the value 0777, a party of two and a match in box 2.
inline save_builder sample_save() {
  save_builder save;
  save.noise(1234)
      .value(0x0777)
      .party_size(2)
      .party_pid(1, sample_party_value)
      .pc_record(30, 0x0777);
  return save;
}

// The report up to the question: the value, its match and the day line.
inline const std::string sample_scan_text =
    says::scan(0x0777, {says::box_2_1_1_matches}) + says::fixture_day;

}  // namespace quorvel::testing
