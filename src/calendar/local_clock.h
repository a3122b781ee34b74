#pragma once

// This computer's local clock, as a front end describes its time zone: the
// zone's offset from UTC at each instant, summer time included. Readings of
// that clock are wall times (calendar.h); from the offsets follow the readings
// the clock skips when it jumps forward.

#include <cstdint>
#include <functional>

#include "calendar/calendar.h"

namespace quorvel {

// The local zone's offset from UTC in seconds (-18000 for 5 hours behind) at
// an instant, in seconds since 1970-01-01 00:00:00 UTC.
using utc_offset_at = std::function<std::int64_t(std::int64_t instant)>;

// The reading the local clock shows for `reading`: `reading` itself when the
// clock shows it (in an hour the clock repeats, at its first pass, which reads
// the same), or, for a reading the clock jumps over (New York's 02:30:00 on
// 2024-03-10), the first reading after the jump (03:00:00). With no zone, or
// readings the offsets do not place, `reading` itself.
wall_time shown_on_local_clock(wall_time reading, const utc_offset_at& offset_at);

}  // namespace quorvel
