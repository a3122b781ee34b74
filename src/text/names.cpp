#include "text/names.h"

#include "text/hex.h"
#include "text/utf16.h"

namespace quorvel {

namespace {

constexpr char32_t first_printable = 0x20;
constexpr unsigned first_non_ascii = 0x80;
constexpr char32_t delete_character = 0x7F;
constexpr char32_t last_of_the_bmp = 0xFFFF;

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// A byte as "\xNN"; a code point as "\uNNNN", or beyond the Basic
// Multilingual Plane as "\u{NNNNN}", in as many digits as it takes.
void append_byte_escape(std::string& out, unsigned char byte) {
  constexpr unsigned byte_digits = 2;
  out += "\\x";
  append_hex(out, byte, byte_digits, hex_letters::upper);
}
void append_code_point_escape(std::string& out, char32_t c) {
  constexpr unsigned bmp_digits = 4;
  constexpr unsigned digit_bits = 4;
  if (c <= last_of_the_bmp) {
    out += "\\u";
    append_hex(out, static_cast<std::uint32_t>(c), bmp_digits, hex_letters::upper);
    return;
  }
  unsigned digits = bmp_digits;
  while (c >> (digits * digit_bits) != 0) ++digits;
  out += "\\u{";
  append_hex(out, static_cast<std::uint32_t>(c), digits, hex_letters::upper);
  out += '}';
}

// The code point at `at` as a name of `units` holds it: in a `bytes` name the
// form of a lone surrogate is no character, so its first byte is taken alone,
// as a byte that starts no character.
utf8_code_point name_code_point_at(std::string_view name, std::size_t at, name_units units) {
  const utf8_code_point one = utf8_code_point_at(name, at);
  if (units == name_units::bytes && is_surrogate(one.value)) return {replacement_character, 1};
  return one;
}

bool is_undecodable(const utf8_code_point& one) {
  return one.value == replacement_character && one.length == 1;
}

}  // namespace

bool is_escaped_in_names(char32_t c) {
  for (const code_point_range& range : escaped_in_names) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

bool is_unicode_text(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < first_non_ascii) {  // a character of its own
      ++at;
      continue;
    }
    const utf8_code_point one = name_code_point_at(text, at, name_units::bytes);
    if (is_undecodable(one)) return false;
    at += one.length;
  }
  return true;
}

std::string shown_name(std::string_view name, name_units units) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const utf8_code_point one = name_code_point_at(name, at, units);
    if (is_undecodable(one) || one.value < first_printable || one.value == delete_character) {
      append_byte_escape(out, static_cast<unsigned char>(name[at]));
    } else if (is_escaped_in_names(one.value)) {
      append_code_point_escape(out, one.value);
    } else {
      out.append(name.data() + at, one.length);
    }
    at += one.length;
  }
  return out;
}

std::size_t start_of_last_characters(std::string_view name, std::size_t count, name_units units) {
  if (units == name_units::utf16) return start_of_last_utf16_units(name, count);
  if (!is_unicode_text(name)) return name.size() > count ? name.size() - count : 0;
  // In Unicode text every character begins at the one byte of it that is no
  // continuation byte.
  std::size_t start = name.size();
  for (std::size_t taken = 0; taken < count && start > 0; ++taken) {
    do {
      --start;
    } while (start > 0 && is_continuation(static_cast<unsigned char>(name[start])));
  }
  return start;
}

std::string hex_bytes(std::string_view text) {
  constexpr unsigned byte_digits = 2;
  std::string out;
  out.reserve(text.size() * byte_digits);
  for (char c : text) append_hex(out, static_cast<unsigned char>(c), byte_digits, hex_letters::lower);
  return out;
}

}  // namespace quorvel
