#pragma once

// Text between the UTF-8 that the tool keeps its strings in and the UTF-16
// that Windows names files and passes command lines in.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// UTF-8 from UTF-16 code units. A surrogate without its partner, which a
// Windows file name may hold, becomes the three-byte form of its own value, so
// that utf16_from_utf8 gives back the very same units.
std::string utf8_from_utf16(std::u16string_view units);

// UTF-16 code units from UTF-8, the three-byte form of a lone surrogate
// included. A byte that starts no well-formed sequence becomes U+FFFD.
std::u16string utf16_from_utf8(std::string_view text);

// What stands for a character that cannot be read.
inline constexpr char32_t replacement_character = 0xFFFD;

// One code point of UTF-8 and the bytes it takes. A byte that starts no
// well-formed sequence is one byte of replacement_character; the three-byte
// form of a lone surrogate is let through as its own value.
struct utf8_code_point {
  char32_t value;
  std::size_t length;
};

// The code point that starts at `at`, which must lie inside `text`.
utf8_code_point utf8_code_point_at(std::string_view text, std::size_t at);

// Whether `unit` is a high or a low surrogate of UTF-16.
bool is_surrogate(char32_t unit);

// Where the last `units` UTF-16 code units of the UTF-8 `text` begin. Whole
// code points are taken from the end while they fit (one outside the Basic
// Multilingual Plane counts two), so no character is ever split: a pair that
// would straddle the cut stays. 0 when the whole text fits.
std::size_t start_of_last_utf16_units(std::string_view text, std::size_t units);

}  // namespace quorvel
