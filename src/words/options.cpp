/*
 * Holds the table of command-line options, matches typed words against it and writes the usage and
 * help texts from it. option_rows builds the rows, options() keeps them for the life of the
 * program, and the lookups return references or pointers into that table. The forms of the command
 * line are worked out from each row's flags, so a row with the right flags appears in them without
 * further edits. The game options have no rows here: they are read from games() wherever they are
 * needed. help() puts the forms, a fixed text and both kinds of option together.
 */
#include "words/options.h"

#include <algorithm>

#include "analysis/forecast.h"
#include "analysis/game_day.h"
#include "words/format.h"

namespace quorvel {

namespace {

// Put before a game's single letter only; the spellings in the table carry their own dashes.
constexpr char option_sign = '-';
constexpr char value_sign = '=';
constexpr std::string_view days_value = "DAYS";
constexpr std::string_view save_word = "SAVEFILE";

// The spellings that the texts of other options name too.
constexpr char forecast_spelling[] = "--forecast";
// A char array like its neighbours and not a string_view, because format's %s takes a pointer to
// text that ends in a null character.
constexpr char json_spelling[] = "--json";
constexpr char play_in_spelling[] = "--play-in";
// Play-in has no usual number of days to show as an example, so its refusal ends in "--play-in=3"
// by this constant. Keep it within the option's least and most.
constexpr unsigned example_play_in_days = 3;

// Fields not set here keep the defaults of `option`: no value, no run started, and no place in any
// run. The row stores only a view of the spelling, so that text must outlive the table, as
// literals and constants do.
option row(option_name name, std::string_view spelling) {
  option made;
  made.name = name;
  made.spelling = spelling;
  return made;
}

// The order of the rows counts: the help lists them in it, and the forms of the command line name
// them in it.
std::vector<option> option_rows() {
  option forecast_row = row(option_name::forecast, forecast_spelling);
  forecast_row.value = value_form::days_or_usual;
  forecast_row.least = least_forecast_days;
  forecast_row.most = max_forecast_days;
  forecast_row.usual = default_forecast_days;
  forecast_row.in_dialogue = true;
  forecast_row.in_json = true;
  forecast_row.help = format(
      "instead of offering the change, list the days from 1 to DAYS\n"
      "(%u to %u, %u if not given) on which the value will match\n"
      "a creature of the save after the game's day now, up to the\n"
      "last day the game counts (%u, or the end of the real-time\n"
      "clock's 2099); asks nothing and writes nothing;\n"
      "it must be the first argument, or follow %s",
      least_forecast_days, max_forecast_days, default_forecast_days, last_clock_day, json_spelling);
  // %s%c%u joins spelling, sign and number into a word that can be typed as it stands, so the
  // example follows the constants.
  forecast_row.refusal =
      format("Please give the days as a number from %u to %u, like %s%c%u.", least_forecast_days,
             max_forecast_days, forecast_spelling, value_sign, default_forecast_days);

  option play_in_row = row(option_name::play_in, play_in_spelling);
  play_in_row.value = value_form::days;
  play_in_row.least = least_play_in_days;
  play_in_row.most = max_play_in_days;
  play_in_row.in_dialogue = true;
  // `in_json` stays false: the option cannot follow --json directly, and json_form shows it nested
  // behind --change.
  play_in_row.in_json_after = option_name::change;
  play_in_row.help = format(
      "offer a copy for the game's day DAYS days after the game's\n"
      "day now (%u to %u): its whole daily state set so that the\n"
      "game's daily steps until then bring the value to the PID; the copy is\n"
      "NAME_XXXX_in_DAYS_days.sav; it must be the first argument,\n"
      "or follow %s --change",
      least_play_in_days, max_play_in_days, json_spelling);
  play_in_row.refusal =
      format("Please give the days as a number from %u to %u, like %s%c%u.", least_play_in_days,
             max_play_in_days, play_in_spelling, value_sign, example_play_in_days);

  option json_row = row(option_name::json, json_spelling);
  json_row.starts = run_kind::json;
  json_row.help =
      "print what the run finds as one JSON document on standard\n"
      "output and nothing else: no banner, no question, no wait\n"
      "and no input read (its form: docs/report.schema.json); the\n"
      "exit status is 0 when the save was read (and any copy asked\n"
      "for was written), 1 when not, 2 for a command line of none\n"
      "of its forms; it must be the first argument";

  option change_row = row(option_name::change, "--change");
  change_row.in_json = true;
  change_row.help = format(
      "after %s: write the copy as a yes does, when the change\n"
      "is offered, and say in the document how that went",
      json_spelling);

  option help_row = row(option_name::help, "--help");
  help_row.starts = run_kind::help;
  help_row.help = "show this help and exit";

  option version_row = row(option_name::version, "--version");
  version_row.starts = run_kind::version;
  version_row.help = "show the version and exit";

  return {forecast_row, play_in_row, json_row, change_row, help_row, version_row};
}

// The spelling as the help shows it: with its value's form.
std::string shown(const option& row) {
  const std::string value = value_sign + std::string(days_value);
  switch (row.value) {
    case value_form::none:
      break;
    // The square brackets mark the value as optional: "--forecast[=DAYS]" against
    // "--play-in=DAYS".
    case value_form::days_or_usual:
      return std::string(row.spelling) + "[" + value + "]";
    case value_form::days:
      return std::string(row.spelling) + value;
  }
  return std::string(row.spelling);
}

// The game options, each game's letters as one entry ("-r, -s").
std::vector<std::pair<std::string, const game*>> game_options() {
  // The pointers lead into the table that games() gives, so they hold only as long as it does. A
  // game without option letters gets no entry.
  std::vector<std::pair<std::string, const game*>> found;
  for (const game& g : games()) {
    std::string spelled;
    for (const char letter : g.options) {
      if (!spelled.empty()) spelled += ", ";
      spelled += option_sign;
      spelled += letter;
    }
    if (!spelled.empty()) found.emplace_back(spelled, &g);
  }
  return found;
}

// "[-r|-s|-e]": every game option, as the forms of the command line write them.
std::string game_choice() {
  std::string text = "[";
  for (const game& g : games()) {
    for (const char letter : g.options) {
      // The text starts as "[", so a size of 1 means that no letter has been written yet and no
      // '|' is due.
      if (text.size() > 1) text += '|';
      text += option_sign;
      text += letter;
    }
  }
  return text + "]";
}

// "[-r|-s|-e] SAVEFILE", what every run on a save ends in.
std::string save_words() { return game_choice() + " " + std::string(save_word); }

// "--json [--forecast[=DAYS] | --change [--play-in=DAYS]] [-r|-s|-e]
// SAVEFILE": the words after the program's name in a --json run.
std::string json_form() {
  // The first row that may follow --json opens the bracket and later ones add " | ". With the
  // present table the text grows from " [--forecast[=DAYS]" to " [--forecast[=DAYS] | --change
  // [--play-in=DAYS]", and the closing bracket comes after the loop.
  std::string said(option_of(option_name::json).spelling);
  std::string after_json;
  for (const option& row : options()) {
    if (!row.in_json) continue;
    after_json += after_json.empty() ? " [" : " | ";
    after_json += shown(row);
    // Looks through the whole table for options that hang on this one. An empty `in_json_after`
    // equals no name, so rows without one are passed over.
    for (const option& follower : options()) {
      if (follower.in_json_after == row.name) after_json += " [" + shown(follower) + "]";
    }
  }
  // Closed only if a row opened it, so a table without such rows would leave no stray bracket.
  if (!after_json.empty()) said += after_json + "]";
  return said + " " + save_words();
}

// The words after the program's name in each form of the command line: the
// dialogue on a save, with each option that can lead it, the --json run, and
// the options that are a run of their own.
std::vector<std::string> forms() {
  std::vector<std::string> said = {save_words()};
  for (const option& row : options()) {
    if (row.in_dialogue) said.push_back(shown(row) + " " + save_words());
  }
  said.push_back(json_form());
  std::string alone;
  for (const option& row : options()) {
    // Rows that start no run are passed over, and so is --json, which has its own form above. The
    // rest share one line: "--help | --version".
    if (!row.starts || *row.starts == run_kind::json) continue;
    alone += alone.empty() ? "" : " | ";
    alone += row.spelling;
  }
  said.push_back(alone);
  return said;
}

// One entry of the help's list of options: the spelling, then its text in a
// column of its own.
std::string entry(const std::string& spelled, const std::string& text, std::size_t column) {
  // `column` must be at least as long as `spelled`: the subtraction below is unsigned and would
  // wrap to a huge count of spaces. help() ensures this by measuring the same spellings first.
  constexpr std::string_view indent = "  ";
  std::string said(indent);
  said += spelled;
  said.append(column - spelled.size(), ' ');
  for (const char c : text) {
    said += c;
    // Lines after the first are pushed in by the indent and the column, to stand under the first.
    // The text should not end in '\n' itself, or a line of blanks would follow.
    if (c == '\n') {
      said += indent;
      said.append(column, ' ');
    }
  }
  return said + "\n";
}

// What the game options say after the last of them.
constexpr char game_options_note[] =
    "; without a game option the game is\n"
    "told from the save, and Fire Red/Leaf Green saves are refused;\n"
    "an option that names another game than the save tells reads\n"
    "it as asked, says so and offers no change";

}  // namespace

// Built on the first call and never changed or moved after, so pointers to its rows, such as a
// request's `refused_option`, stay valid. Initialization of a local static is also safe between
// threads.
const std::vector<option>& options() {
  static const std::vector<option> table = option_rows();
  return table;
}

const option& option_of(option_name name) {
  for (const option& row : options()) {
    if (row.name == name) return row;
  }
  return options().front();  // every name has its row; see the tests
}

// A match does not mean that the value is good. "--play-in" alone finds its row although it needs
// days, and "--forecast=" finds its row with nothing after the sign; the caller still has to check
// the value.
const option* option_spelled(std::string_view word) {
  for (const option& row : options()) {
    if (word == row.spelling) return &row;
    // The size test comes first so that the index of the sign is within the word. For
    // "--forecast=30", 13 characters against 10, word[10] is '='; "--forecasts" has another
    // character there and does not match.
    const bool with_value = word.size() > row.spelling.size() &&
                            word.substr(0, row.spelling.size()) == row.spelling &&
                            word[row.spelling.size()] == value_sign;
    // An option that takes no value does not match with one, so "--help=1" is an unknown word.
    if (with_value && row.value != value_form::none) return &row;
  }
  return nullptr;
}

// Signs, spaces and an empty text give nothing, while leading zeros are accepted: "007" is 7.
std::optional<unsigned> days_between(std::string_view digits, unsigned least, unsigned most) {
  if (digits.empty()) return std::nullopt;
  unsigned days = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    days = days * 10 + static_cast<unsigned>(c - '0');
    // Tested after each digit, so a long row of digits stops here before the number can grow past
    // `unsigned`, as long as ten times `most` plus 9 fits in it.
    if (days > most) return std::nullopt;
  }
  // Waits until all digits are read, because the start of a good number may be too small: with a
  // least of 5, "12" passes through 1.
  if (days < least) return std::nullopt;
  return days;
}

std::optional<unsigned> days_in(const option& row, std::string_view digits) {
  return days_between(digits, row.least, row.most);
}

// Exactly a dash and one letter, and capitals count as different letters. If two games shared a
// letter, the first in the table would be taken.
const game* game_with_option(std::string_view word) {
  if (word.size() != 2 || word[0] != option_sign) return nullptr;
  for (const game& g : games()) {
    if (g.options.find(word[1]) != std::string_view::npos) return &g;
  }
  return nullptr;
}

namespace words {

// The text of save_words() is a temporary that lives until the whole call to format is over, so
// its c_str() is valid while it is read.
std::string usage(const std::string& program) {
  return format("\nPlease use like this: %s %s\n\n or drag and drop a savefile", program.c_str(),
                save_words().c_str());
}

std::string json_usage(const std::string& program) {
  return format("Please use like this: %s %s", program.c_str(), json_form().c_str());
}

// The sentence was made with the row in option_rows; rows that take no value have an empty one.
line value_refused(const option& row) { return {line_kind::days_refused, row.refusal}; }

std::string help() {
  std::string text;
  const std::vector<std::string> all = forms();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Both openings are 15 characters wide, so the forms line up below each other.
    text += i == 0 ? "Usage: quorvel " : "  or:  quorvel ";
    text += all[i] + "\n";
  }
  text +=
      "\n"
      "Shows the Quorvel value of a Ruby, Sapphire or Emerald save file and names every\n"
      "creature in the party, the PC boxes and the Day Care whose PID low half equals it.\n"
      "Then it offers to write a copy beside the save, NAME_XXXX.sav (the save's own\n"
      "extension kept as written), with the value set to the PID low half of the creature\n"
      "in party slot 1 (answer Y or N), unless the party is still empty or the game would\n"
      "not load the save. The save file itself is never written. Every run ends by\n"
      "waiting for Enter, and the exit status is always 0; a " +
      std::string(json_spelling) +
      " run (below) differs\n"
      "in both.\n"
      "\n"
      "SAVEFILE is a raw save or an uncompressed No$GBA save, named .sav or .srm in any\n"
      "mix of capitals and small letters; a name without any '.' is accepted too. An\n"
      "emulator's savestate (.ss0 to .ss9, .sgm, .sna, .state) is not the game's save: the\n"
      "tool says so and reads nothing.\n"
      "\n"
      "Options:\n";

  // The texts stand in one column, two spaces after the longest spelling.
  const auto game_entries = game_options();
  // Measured over the game options and the table together, so both lists share one column. If
  // "--forecast[=DAYS]" is the longest with 17 characters, the column is 19, and "--help" is
  // followed by 13 spaces.
  std::size_t column = 0;
  for (const auto& [spelled, g] : game_entries) column = std::max(column, spelled.size());
  for (const option& row : options()) column = std::max(column, shown(row).size());
  column += 2;
  for (std::size_t i = 0; i < game_entries.size(); ++i) {
    const auto& [spelled, g] = game_entries[i];
    std::string said = "read the save as " + std::string(g->name);
    // The note holds for all game options but is said once, after the last. It begins with ';'
    // because it carries on that entry's sentence.
    if (i + 1 == game_entries.size()) said += game_options_note;
    text += entry(spelled, said, column);
  }
  for (const option& row : options()) text += entry(shown(row), row.help, column);
  return text;
}

}  // namespace words

}  // namespace quorvel
