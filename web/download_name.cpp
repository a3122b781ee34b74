#include "web/download_name.h"

#include "text/names.h"
#include "text/utf16.h"

namespace quorvel::web {

namespace {

// Beside the characters a name shows as escapes (text/names.h: the controls,
// the default-ignorable code points and the surrogates), the other format
// characters and the noncharacters of the Basic Multilingual Plane (the
// others end a plane, below).
constexpr code_point_range other_changed_ranges[] = {
    {0x0600, 0x0605},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0xFDD0, 0xFDEF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F},
};

// The characters that Windows refuses in a file's name, and the folder mark.
constexpr std::string_view changed_marks = ":*?\"<>\\|/";

// The white space that a browser takes from the ends of a name.
constexpr char32_t end_spaces[] = {0x0020, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
                                   0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A,
                                   0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

// The last two code points of every plane are noncharacters.
constexpr char32_t plane_end_bits = 0xFFFE;

constexpr char replacement = '_';
constexpr char32_t dot = '.';

bool taken_from_ends(char32_t c) {
  if (c == dot) return true;
  for (const char32_t space : end_spaces) {
    if (c == space) return true;
  }
  return false;
}

// Where a name's run of spaces and dots at its start ends, and where the one
// at its end begins.
struct name_ends {
  std::size_t first_kept = 0;
  std::size_t last_kept_end = 0;
};

name_ends ends_of(std::string_view name) {
  name_ends ends{name.size(), 0};
  for (std::size_t at = 0; at < name.size();) {
    const utf8_code_point one = utf8_code_point_at(name, at);
    if (!taken_from_ends(one.value)) {
      if (ends.first_kept == name.size()) ends.first_kept = at;
      ends.last_kept_end = at + one.length;
    }
    at += one.length;
  }
  return ends;
}

// Appends the code points of `name` from `from` to `to`, each as it is kept,
// as long as the whole stays within `most` bytes.
void append_kept(std::string& out, std::string_view name, std::size_t from, std::size_t to,
                 const name_ends& ends, std::size_t most) {
  for (std::size_t at = from; at < to;) {
    const utf8_code_point one = utf8_code_point_at(name, at);
    // A byte that starts no character is one too many for any browser.
    const bool undecodable = one.value == replacement_character && one.length == 1;
    const bool at_an_end = at < ends.first_kept || at >= ends.last_kept_end;
    const bool replaced = undecodable || at_an_end || changed_in_downloads(one.value);
    if (out.size() + (replaced ? 1 : one.length) > most) return;
    if (replaced) {
      out += replacement;
    } else {
      out.append(name.substr(at, one.length));
    }
    at += one.length;
  }
}

}  // namespace

bool changed_in_downloads(char32_t c) {
  if (c < 0x80 && changed_marks.find(static_cast<char>(c)) != std::string_view::npos) {
    return true;
  }
  if ((c & plane_end_bits) == plane_end_bits) return true;
  if (is_escaped_in_names(c)) return true;
  for (const code_point_range& range : other_changed_ranges) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

std::string download_name(std::string_view copy_name) {
  // The part before "_XXXX" is cut when the name is too long; "_XXXX" and the
  // extension after it stay whole.
  const std::size_t value_at = copy_name.rfind('_');
  const std::size_t own_end = value_at == std::string_view::npos ? copy_name.size() : value_at;
  const name_ends ends = ends_of(copy_name);
  std::string tail;
  append_kept(tail, copy_name, own_end, copy_name.size(), ends, copy_name.size());
  std::string out;
  append_kept(out, copy_name, 0, own_end, ends,
              tail.size() < longest_download_name ? longest_download_name - tail.size() : 0);
  return out + tail;
}

}  // namespace quorvel::web
