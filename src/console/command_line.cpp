#include "console/command_line.h"

#include <cstddef>

namespace quorvel {

namespace {

// The first word after the program's name.
constexpr std::size_t first_argument = 1;

// Takes the option `row`, spelled as `word`, into `asked`; false when its
// value is not one it takes.
bool take_option(const option& row, const std::string& word, request& asked) {
  std::optional<unsigned> days;
  if (row.value != value_form::none) {
    const bool alone = word.size() == row.spelling.size();
    if (!alone) {
      days = days_in(row, std::string_view(word).substr(row.spelling.size() + 1));  // after '='
    } else if (row.value == value_form::days_or_usual) {
      days = row.usual;
    }
    if (!days) {
      asked.refused = refusal::bad_value;
      asked.refused_option = &row;
      return false;
    }
  }
  switch (row.name) {
    case option_name::forecast:
      asked.course.forecast_days = days;
      break;
    case option_name::play_in:
      asked.course.play_in = days;
      break;
    case option_name::change:
      asked.change = true;
      break;
    case option_name::json:
    case option_name::help:
    case option_name::version:
      break;
  }
  return true;
}

// Reads [-r|-s|-e] SAVEFILE from word `next` on into `asked`; false when the
// words are not of that form. A save alone may be followed by another word,
// which is not read, when `second_word_ignored`.
bool take_save(const std::vector<std::string>& args, std::size_t next, bool second_word_ignored,
               request& asked) {
  const std::size_t left = args.size() > next ? args.size() - next : 0;
  const game* option = left > 0 ? game_with_option(args[next]) : nullptr;
  if (option) {
    if (left != 2) return false;
    asked.course.game = option->family;
    asked.course.save_name = args[next + 1];
    return true;
  }
  if (left != 1 && !(second_word_ignored && left == 2)) return false;
  asked.course.save_name = args[next];
  return true;
}

}  // namespace

request parse_command_line(const std::vector<std::string>& args, const path_rules& paths) {
  request asked;
  if (!args.empty()) asked.program = args[0];
  asked.course.units = paths.units;
  asked.course.folders = paths.folders;
  std::size_t next = first_argument;
  const option* first = next < args.size() ? option_spelled(args[next]) : nullptr;
  if (first && first->starts) {
    asked.run = *first->starts;
    if (asked.run != run_kind::json) return asked;  // the rest is not read
    ++next;
  }
  const bool json = asked.run == run_kind::json;
  const option* leading = json && next < args.size() ? option_spelled(args[next]) : first;
  if (leading && (json ? leading->in_json : leading->in_dialogue)) {
    if (!take_option(*leading, args[next], asked)) return asked;
    ++next;
    // In a --json run, an option may follow the one it belongs with.
    const option* follower = json && next < args.size() ? option_spelled(args[next]) : nullptr;
    if (follower && follower->in_json_after == leading->name) {
      if (!take_option(*follower, args[next], asked)) return asked;
      ++next;
    }
  }
  if (!take_save(args, next, !json, asked)) asked.refused = refusal::usage;
  return asked;
}

}  // namespace quorvel
