#pragma once

// English plurals, decided here only (a catalogue's English too): the one
// form for a count of 1, the other for every other count (0 included).

namespace quorvel {

inline const char* plural(unsigned long long count, const char* one, const char* other) {
  return count == 1 ? one : other;
}

// "day" or "days", after a count of days.
inline const char* days_word(unsigned long long count) { return plural(count, "day", "days"); }

}  // namespace quorvel
