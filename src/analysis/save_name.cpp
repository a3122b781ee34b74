#include "analysis/save_name.h"

#include "text/decimal.h"
#include "text/hex.h"
#include "text/names.h"
#include "text/plural.h"

namespace quorvel {

namespace {

constexpr char extension_mark = '.';
constexpr char slash = '/';
constexpr std::string_view slash_or_backslash = "/\\";

// The extensions a save may have, if its own name has one at all, in small
// letters: the raw or No$GBA save, and RetroArch's name for the same bytes
// (a real one among the tests' saves).
constexpr std::string_view save_extensions[] = {".sav", ".srm"};

// The endings of emulators' savestates, in small letters: VBA's, No$GBA's and
// RetroArch's automatic one; mGBA's numbered ones are ".ss" and one digit,
// another emulator's (gzip'd) ".st" and one digit, RetroArch's ".state" and
// any digits. mGBA's and VBA's were seen among 68 real files (twenty of them
// savestates), the gzip'd ".st" ones in real savestates too.
constexpr std::string_view savestate_endings[] = {".sgm", ".sna", ".state.auto"};
constexpr std::string_view one_digit_states[] = {".ss", ".st"};
constexpr std::string_view digits_state = ".state";

// The extension of a name without one: the copy's is ".sav", and the four
// characters cut from the argument stand for it.
// fixed text: keep byte for byte, typos included
constexpr std::string_view plain_extension = ".sav";
constexpr std::size_t plain_cut = 4;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Capital ASCII letters as small ones; every other byte as it is.
std::string small_letters(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The file's own name: the text after the last folder mark of `path`.
std::string_view own_name(std::string_view path, folder_marks marks) {
  const std::size_t last_mark = marks == folder_marks::slash_or_backslash
                                    ? path.find_last_of(slash_or_backslash)
                                    : path.rfind(slash);
  return last_mark == std::string_view::npos ? path : path.substr(last_mark + 1);
}

// Where the own name's extension begins in `path`, or npos when it has none.
std::size_t extension_start(std::string_view path, folder_marks marks) {
  const std::size_t own_start = path.size() - own_name(path, marks).size();
  const std::size_t dot = path.rfind(extension_mark);
  return dot == std::string_view::npos || dot < own_start ? std::string_view::npos : dot;
}

// "_XXXX": the new value in four upper-case hexadecimal digits.
std::string value_suffix(std::uint16_t new_value) {
  // fixed text: keep byte for byte, typos included
  constexpr unsigned value_digits = 4;
  std::string suffix = "_";
  append_hex(suffix, new_value, value_digits, hex_letters::upper);
  return suffix;
}

// The save argument with `suffix` before its own name's extension, or, for a
// name without one, its own name less its last four characters and with
// `suffix` and ".sav" after it.
std::string named_with(const std::string& save_arg, const std::string& suffix, name_units units,
                       folder_marks marks) {
  const std::size_t dot = extension_start(save_arg, marks);
  if (dot != std::string::npos) return save_arg.substr(0, dot) + suffix + save_arg.substr(dot);
  const std::string_view own = own_name(save_arg, marks);
  const std::size_t own_start = save_arg.size() - own.size();
  const std::size_t kept = own_start + start_of_last_characters(own, plain_cut, units);
  return save_arg.substr(0, kept) + suffix + std::string(plain_extension);
}

// "_in_3_days", or "_in_1_day".
std::string later_day_suffix(unsigned days) {
  std::string suffix = "_in_";
  append_decimal(suffix, days);
  return suffix + "_" + days_word(days);
}

}  // namespace

bool has_save_extension(const std::string& name, folder_marks marks) {
  const std::size_t dot = extension_start(name, marks);
  if (dot == std::string::npos) return true;
  const std::string extension = small_letters(std::string_view(name).substr(dot));
  for (std::string_view allowed : save_extensions) {
    if (extension == allowed) return true;
  }
  return false;
}

bool is_savestate_name(std::string_view name) {
  // No ending holds a folder mark, so the name's ending is its own name's.
  const std::string lower = small_letters(name);
  const std::string_view text = lower;
  for (std::string_view ending : savestate_endings) {
    if (ends_with(text, ending)) return true;
  }
  if (!text.empty() && is_digit(text.back())) {
    for (std::string_view numbered : one_digit_states) {
      if (ends_with(text.substr(0, text.size() - 1), numbered)) return true;
    }
  }
  std::size_t digits_from = text.size();
  while (digits_from > 0 && is_digit(text[digits_from - 1])) --digits_from;
  return ends_with(text.substr(0, digits_from), digits_state);
}

std::string output_name(const std::string& save_arg, std::uint16_t new_value, name_units units,
                        folder_marks marks) {
  return named_with(save_arg, value_suffix(new_value), units, marks);
}

std::string later_copy_name(const std::string& save_arg, std::uint16_t new_value, unsigned days,
                            name_units units, folder_marks marks) {
  return named_with(save_arg, value_suffix(new_value) + later_day_suffix(days), units, marks);
}

}  // namespace quorvel
