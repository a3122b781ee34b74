#pragma once

// File names as text: the characters they are counted in, how the console
// shows them, where their last characters begin, and their bytes when they
// are not Unicode.

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// Where a name comes from, and so what its characters are. A POSIX system
// names files in bytes, which are UTF-8 characters when they form UTF-8 and
// bytes otherwise. Windows and browsers name files in UTF-16, which the tool
// keeps as UTF-8, a lone surrogate in the three-byte form of its own value
// (text/utf16.h); its characters are UTF-16 code units.
enum class name_units { bytes, utf16 };

// True when `text` is well-formed UTF-8 holding no surrogate: characters of
// Unicode only, as every reader of UTF-8 takes them.
bool is_unicode_text(std::string_view text);

// `name` as the console shows it, so that no name can move the cursor, change
// the colours or turn the line round. A C0 control, DEL and a byte that is no
// part of a character become "\xNN"; a C1 control, U+061C, U+200E, U+200F,
// U+202A to U+202E and U+2066 to U+2069 become "\uNNNN", and in `utf16` names
// so does a lone surrogate; the hexadecimal is upper case, and every other
// character stays as it is.
std::string shown_name(std::string_view name, name_units units);

// Where the last `count` characters of `name` begin, never inside one: in
// `bytes` names, UTF-8 characters when the whole name is Unicode text and
// bytes otherwise; in `utf16` names, code units of UTF-16, a pair that would
// straddle the cut kept whole. 0 when the name has no more than `count`.
std::size_t start_of_last_characters(std::string_view name, std::size_t count, name_units units);

// The bytes of `text` in lower-case hexadecimal, two digits each.
std::string hex_bytes(std::string_view text);

}  // namespace quorvel
