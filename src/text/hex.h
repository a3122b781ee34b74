#pragma once

// Numbers in hexadecimal digits, as the tool writes values, PIDs, checksums
// and escapes.

#include <cstdint>
#include <string>

namespace quorvel {

enum class hex_letters { upper, lower };

// Appends `value` to `text` as exactly `digits` hexadecimal digits, the
// highest first (a value with more digits keeps only the lowest `digits`).
inline void append_hex(std::string& text, std::uint32_t value, unsigned digits,
                       hex_letters letters) {
  const char* const alphabet =
      letters == hex_letters::upper ? "0123456789ABCDEF" : "0123456789abcdef";
  constexpr unsigned digit_bits = 4;
  constexpr std::uint32_t digit_mask = 0xF;
  for (unsigned place = digits; place > 0; --place) {
    text += alphabet[value >> ((place - 1) * digit_bits) & digit_mask];
  }
}

}  // namespace quorvel
