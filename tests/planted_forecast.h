#pragma once

// The save of the forecast tests: creatures planted for days to come.

#include "save_builder.h"

namespace quorvel::testing {

// A save whose value 1234 comes back on day 2 (state low half 1E8C), with a
// creature planted for each of these days of the next 365:
//   day 1    CDC7  party slot 2
//   day 2    1234  party slot 1, which matches today too
//   day 100  3FCE  party slot 3 and PC record 200 (box 7, row 4, slot 3)
//   day 364  A579  PC record 10 (box 1, row 2, slot 5)
//   day 365  A016  the first Day Care place
// No other day of the 365 shows any of these values.
inline save_builder planted_save() {
  save_builder save;
  save.value(0x1234).daily_state_low(0x1E8C).party_size(3);
  save.party_pid(1, 0x1234).party_pid(2, 0xCDC7).party_pid(3, 0x3FCE);
  save.pc_record(200, 0x3FCE).pc_record(10, 0xA579).daycare(1, 0xA016);
  return save;
}

}  // namespace quorvel::testing
