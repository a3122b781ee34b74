#include "calendar/local_clock.h"

namespace quorvel {

wall_time shown_on_local_clock(wall_time reading, const utc_offset_at& offset_at) {
  if (!offset_at) return reading;
  // A zone's offset stays within a day of UTC, so the instant at which the
  // clock shows `reading`, if any, lies between these two, each on one side
  // of the jump the reading may fall in.
  const std::int64_t before = offset_at(reading - seconds_per_day);
  const std::int64_t after = offset_at(reading + seconds_per_day);
  for (const std::int64_t offset : {before, after}) {
    if (offset_at(reading - offset) == offset) return reading;
  }
  if (after <= before) return reading;
  // Skipped: the clock jumps at the first instant past `before`'s offset,
  // which lies after the reading less `after` and at or before the reading
  // less `before`.
  std::int64_t on_before = reading - after;
  std::int64_t jumped = reading - before;
  while (jumped - on_before > 1) {
    const std::int64_t mid = on_before + (jumped - on_before) / 2;
    if (offset_at(mid) == before) {
      on_before = mid;
    } else {
      jumped = mid;
    }
  }
  return jumped + offset_at(jumped);
}

}  // namespace quorvel
