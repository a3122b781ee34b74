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

// Where the last `units` UTF-16 code units of the UTF-8 `text` begin. Whole
// code points are taken from the end while they fit (one outside the Basic
// Multilingual Plane counts two), so no character is ever split: a pair that
// would straddle the cut stays. 0 when the whole text fits.
std::size_t start_of_last_utf16_units(std::string_view text, std::size_t units);

}  // namespace quorvel
