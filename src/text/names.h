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

// A run of code points, both ends in it.
struct code_point_range {
  char32_t first;
  char32_t last;
};

// The characters a name shows as an escape, in the console and on the page
// alike: those that would move the cursor, change the colours, turn the text
// around them round or show nothing. The C0 controls, DEL and the C1
// controls; the default-ignorable code points (the soft hyphen, the
// combining grapheme joiner, the Arabic letter mark, the Hangul and Khmer
// fillers and vowels that show nothing, the Mongolian variation selectors,
// the zero-width characters, the direction marks, embeddings, overrides and
// isolates, the invisible operators and their neighbours, the variation
// selectors, the byte order mark, the interlinear annotation controls'
// neighbours U+FFF0 to U+FFF8, the shorthand format controls, the musical
// symbols' beam and slur controls, and the tags); and the surrogates, which
// only a name of UTF-16 holds alone.
inline constexpr code_point_range escaped_in_names[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
    {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
    {0xD800, 0xDFFF},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

// True for a code point of escaped_in_names.
bool is_escaped_in_names(char32_t c);

// `name` as the console shows it, so that no name can move the cursor, change
// the colours, turn the line round or hide a character: a C0 control, DEL and
// a byte that is no part of a character become "\xNN", every other code point
// of escaped_in_names "\uNNNN", or "\u{NNNNN}" beyond U+FFFF (in `utf16`
// names a lone surrogate among them); the hexadecimal is upper case, and every
// other character stays as it is.
std::string shown_name(std::string_view name, name_units units);

// Where the last `count` characters of `name` begin, never inside one: in
// `bytes` names, UTF-8 characters when the whole name is Unicode text and
// bytes otherwise; in `utf16` names, code units of UTF-16, a pair that would
// straddle the cut kept whole. 0 when the name has no more than `count`.
std::size_t start_of_last_characters(std::string_view name, std::size_t count, name_units units);

// The bytes of `text` in lower-case hexadecimal, two digits each.
std::string hex_bytes(std::string_view text);

}  // namespace quorvel
