/*
 * Converts text between UTF-8 and UTF-16 and finds where the last part of a text, measured in
 * UTF-16 units, begins. Both functions that walk through UTF-8 do so with utf8_code_point_at,
 * which looks the lead byte up in lead_rules and reports a length of at least one, so their loops
 * move on even over malformed bytes. The way back joins surrogate pairs and writes through
 * append_utf8. A lone surrogate keeps its value in both directions, while malformed UTF-8 is lost
 * to replacement_character.
 */
#include "text/utf16.h"

#include <cstdint>
#include <vector>

namespace quorvel {

namespace {

constexpr char32_t high_surrogate_first = 0xD800;
constexpr char32_t low_surrogate_first = 0xDC00;
constexpr char32_t surrogate_end = 0xE000;  // one past the last low surrogate
constexpr char32_t supplementary_first = 0x10000;
constexpr unsigned surrogate_payload_bits = 10;
constexpr char32_t surrogate_payload_mask = 0x3FF;

bool is_high_surrogate(char32_t unit) {
  return unit >= high_surrogate_first && unit < low_surrogate_first;
}
bool is_low_surrogate(char32_t unit) { return unit >= low_surrogate_first && unit < surrogate_end; }

std::size_t utf16_length(char32_t code_point) { return code_point < supplementary_first ? 1 : 2; }

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The lead bytes of the well-formed sequences and the range the byte after
// each may take; surrogates (lead 0xED, then 0xA0..0xBF) are let through.
struct lead_rule {
  unsigned char first;
  unsigned char last;
  std::size_t length;
  unsigned char payload_mask;
  unsigned char second_low;
  unsigned char second_high;
};

// The limits on the second byte shut out overlong forms and values past U+10FFFF: 0xE0 0x80 would
// hold a value below 0x800, and 0xF4 0x90 would start at 0x110000. The lead ranges do not overlap,
// so at most one row applies to a byte.
constexpr lead_rule lead_rules[] = {
    {0xC2, 0xDF, 2, 0x1F, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0x0F, 0xA0, 0xBF},
    {0xE1, 0xEF, 3, 0x0F, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x07, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x07, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x07, 0x80, 0x8F},
};

// Expects a value up to U+10FFFF and does not check it. A surrogate takes the three-byte branch:
// 0xD83C gives ED A0 BC.
void append_utf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | code_point >> 6);
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < supplementary_first) {
    out += static_cast<char>(0xE0 | code_point >> 12);
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code_point >> 18);
    out += static_cast<char>(0x80 | (code_point >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

}  // namespace

utf8_code_point utf8_code_point_at(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  for (const lead_rule& rule : lead_rules) {
    if (lead < rule.first || lead > rule.last) continue;
    // `at` is below the size, so the subtraction cannot wrap. A sequence cut short uses up one
    // byte only, and the next call judges the byte after it afresh.
    if (text.size() - at < rule.length) return {replacement_character, 1};
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < rule.second_low || second > rule.second_high) return {replacement_character, 1};
    char32_t code_point = lead & rule.payload_mask;
    for (std::size_t i = 1; i < rule.length; ++i) {
      const auto byte = static_cast<unsigned char>(text[at + i]);
      if (!is_continuation(byte)) return {replacement_character, 1};
      // For E3 83 9D the value grows from 3 to 0xC3 to 0x30DD.
      code_point = code_point << 6 | (byte & 0x3F);
    }
    return {code_point, rule.length};
  }
  return {replacement_character, 1};
}

bool is_surrogate(char32_t unit) { return unit >= high_surrogate_first && unit < surrogate_end; }

std::string utf8_from_utf16(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    // A high surrogate followed by another high one is written alone, and the second can still
    // start a pair.
    if (is_high_surrogate(unit) && i + 1 < units.size() && is_low_surrogate(units[i + 1])) {
      const char32_t low = units[++i];
      // For D83C DFAE, 0x3C << 10 | 0x3AE is 0xF3AE, which makes U+1F3AE.
      append_utf8(out,
                  supplementary_first + ((unit - high_surrogate_first) << surrogate_payload_bits |
                                         (low - low_surrogate_first)));
    } else {
      append_utf8(out, unit);
    }
  }
  return out;
}

std::u16string utf16_from_utf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const utf8_code_point one = utf8_code_point_at(text, at);
    at += one.length;
    if (one.value < supplementary_first) {
      out += static_cast<char16_t>(one.value);
    } else {
      const char32_t offset = one.value - supplementary_first;
      out += static_cast<char16_t>(high_surrogate_first + (offset >> surrogate_payload_bits));
      out += static_cast<char16_t>(low_surrogate_first + (offset & surrogate_payload_mask));
    }
  }
  return out;
}

std::size_t start_of_last_utf16_units(std::string_view text, std::size_t units) {
  // Code points can only be told apart from the front, so note where each
  // starts and how many units it makes, then count back from the end.
  struct code_point_place {
    std::size_t offset;
    std::size_t units;
  };
  std::vector<code_point_place> places;
  for (std::size_t at = 0; at < text.size();) {
    const utf8_code_point one = utf8_code_point_at(text, at);
    places.push_back({at, utf16_length(one.value)});
    at += one.length;
  }
  std::size_t start = text.size();
  std::size_t taken = 0;
  for (auto place = places.rbegin(); place != places.rend(); ++place) {
    // `taken` never exceeds `units`, so the subtraction cannot wrap. Stopping at the first misfit,
    // rather than skipping it, keeps the tail in one piece: with "a", U+1F3AE, "z" and 2 units, z
    // fits, the pair needs 2 where 1 is left, and the result is offset 5.
    if (place->units > units - taken) break;
    taken += place->units;
    start = place->offset;
  }
  return start;
}

}  // namespace quorvel
