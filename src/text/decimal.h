#pragma once

// Numbers in decimal digits, as the tool writes counts, days, dates and times.

#include <string>

namespace quorvel {

// Appends `value` to `text` in decimal digits, the highest first: as many as
// it has when `digits` is 0, otherwise exactly `digits`, with leading zeros
// (a value with more digits keeps only the lowest `digits`).
inline void append_decimal(std::string& text, unsigned long long value, unsigned digits = 0) {
  constexpr unsigned base = 10;
  constexpr unsigned most_digits = 20;  // those of the largest value
  char reversed[most_digits];
  const unsigned wanted = digits > most_digits ? most_digits : digits;
  unsigned count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + value % base);
    value /= base;
  } while (wanted == 0 ? value != 0 : count < wanted);
  while (count > 0) text += reversed[--count];
}

}  // namespace quorvel
