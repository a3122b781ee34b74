#include "command_line/help.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "text/names.h"
#include "words/format.h"
#include "words/words.h"

namespace quorvel::words {

namespace {

constexpr char option_sign = '-';
constexpr char value_sign = '=';
constexpr std::string_view days_value = "DAYS";
// fixed text: keep byte for byte, typos included
constexpr std::string_view save_word = "SAVEFILE";

// The spelling as the help shows it: with its value's form, after its alias.
std::string shown(const option& row, bool with_alias = false) {
  std::string said = with_alias && !row.alias.empty() ? std::string(row.alias) + ", " : "";
  said += row.spelling;
  const std::string value = value_sign + std::string(days_value);
  switch (row.value) {
    case value_form::none:
      break;
    case value_form::days_or_usual:
      return said + "[" + value + "]";
    case value_form::days:
      return said + value;
  }
  return said;
}

std::string spelled(const option* row) { return row ? std::string(row->spelling) : std::string(); }

// The game options, each game's letters as one entry ("-r, -s").
std::vector<std::pair<std::string, const game*>> game_options() {
  std::vector<std::pair<std::string, const game*>> found;
  for (const game& g : games()) {
    std::string letters;
    for (const char letter : g.options) {
      if (!letters.empty()) letters += ", ";
      letters += option_sign;
      letters += letter;
    }
    if (!letters.empty()) found.emplace_back(letters, &g);
  }
  return found;
}

// "[-r|-s|-e]": every game option, as the forms of the command line write them.
std::string game_choice() {
  // fixed text: keep byte for byte, typos included
  std::string text = "[";
  for (const game& g : games()) {
    for (const char letter : g.options) {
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
  std::string said(option_of(option_name::json).spelling);
  std::string after_json;
  for (const option& row : options()) {
    if (!row.in_json_run || row.json_needs || row.run) continue;
    after_json += after_json.empty() ? " [" : " | ";
    after_json += shown(row);
    for (const option& follower : options()) {
      if (follower.json_needs == row.name) after_json += " [" + shown(follower) + "]";
    }
  }
  if (!after_json.empty()) said += after_json + "]";
  return said + " " + save_words();
}

// The words after the program's name in each form of the command line: the
// dialogue on a save, with each option it takes, the --json run, and the
// options that are a run of their own.
std::vector<std::string> forms() {
  std::vector<std::string> said = {save_words()};
  for (const option& row : options()) {
    if (row.in_dialogue) said.push_back(shown(row) + " " + save_words());
  }
  said.push_back(json_form());
  std::string alone;
  for (const option& row : options()) {
    if (!row.alone) continue;
    alone += alone.empty() ? "" : " | ";
    alone += row.spelling;
  }
  said.push_back(alone);
  return said;
}

// One entry of the help's list of options: the spelling, then its text in a
// column of its own.
std::string entry(const std::string& spelling, const std::string& text, std::size_t column) {
  constexpr std::string_view indent = "  ";
  std::string said(indent);
  said += spelling;
  said.append(column - spelling.size(), ' ');
  for (const char c : text) {
    said += c;
    if (c == '\n') {
      said += indent;
      said.append(column, ' ');
    }
  }
  return said + "\n";
}

// What a game option says: the last of them says more, of all of them.
std::string game_option_help(const game& g, bool last, const catalogue& cat) {
  if (!last) {
    // TRANSLATORS: --help's text for a game option; %s is a game's name ("Emerald").
    return format(cat.tr("read the save as %s"), game_name(g, cat));
  }
  // TRANSLATORS: --help's text for the last game option, its lines as they stand; the first %s
  // is a game's name ("Emerald"), the second "Fire Red/Leaf Green".
  return format(cat.tr("read the save as %s; without a game option the game is\n"
                       "told from the save, and %s saves are refused;\n"
                       "an option that names another game than the save tells reads\n"
                       "it as asked, says so and offers no change"),
                game_name(g, cat), game_name(game_of(game_family::firered_leafgreen), cat));
}

}  // namespace

std::string usage(const std::string& program, const catalogue& cat) {
  // fixed text: keep byte for byte, typos included
  const std::string first_lines =
      // TRANSLATORS: the first %s is the program's name, the second its command line
      // ("[-r|-s|-e] SAVEFILE"), kept as it is.
      format(cat.tr("\nPlease use like this: %s %s\n\n or drag and drop a savefile"),
             program.c_str(), save_words().c_str());
  // TRANSLATORS: the first %s is the program's name, the second "--help".
  return first_lines + format(cat.tr("\n%s %s lists every option; a name with spaces goes in "
                                     "quotes."),
                              program.c_str(), spelled(&option_of(option_name::help)).c_str());
}

std::string json_usage(const std::string& program, const catalogue& cat) {
  // TRANSLATORS: the first %s is the program's name, the second its command line
  // ("--json [--forecast[=DAYS] | --change [--play-in=DAYS]] [-r|-s|-e] SAVEFILE"), kept as it is.
  return format(cat.tr("Please use like this: %s %s"), program.c_str(), json_form().c_str());
}

std::string command_refused(const request& asked, const catalogue& cat) {
  const option* row = asked.refused_option;
  const std::string name = spelled(row);
  const std::string other = spelled(asked.other_option);
  const std::string word = shown_name(asked.refused_word, asked.course.units);
  switch (asked.refused) {
    case refusal::none:
    case refusal::usage:
      break;
    case refusal::bad_value:
      // TRANSLATORS: the least and most days, then an example: an option, '=' and a number
      // ("--forecast=30").
      return format(cat.tr("Please give the days as a number from %u to %u, like %s%c%u."),
                    row->least, row->most, name.c_str(), value_sign, row->example);
    case refusal::no_equals:
      // TRANSLATORS: an example: an option, '=' and what was typed after it ("--forecast=30").
      return format(cat.tr("Please give the days with an equals sign, like %s%c%s."), name.c_str(),
                    value_sign, word.c_str());
    case refusal::unknown:
      // TRANSLATORS: the word typed, the program's name, then "--help".
      return format(cat.tr("Unknown option \"%s\": %s %s lists the options."), word.c_str(),
                    shown_name(asked.program, asked.course.units).c_str(),
                    spelled(&option_of(option_name::help)).c_str());
    case refusal::twice:
      // TRANSLATORS: %s is an option ("--forecast").
      return format(cat.tr("%s is given twice."), name.c_str());
    case refusal::not_together: {
      // The pair as typed; the reason is that of the row that forbids it, when it says one.
      const option* forbidding =
          row->not_with & bit_of(asked.other_option->name) ? row : asked.other_option;
      if (forbidding->not_with_why.empty()) {
        // TRANSLATORS: each %s is an option ("--forecast", "--change").
        return format(cat.tr("%s and %s do not go together."), other.c_str(), name.c_str());
      }
      // TRANSLATORS: each of the first two %s is an option ("--forecast", "--play-in"), the
      // third the reason.
      return format(cat.tr("%s and %s do not go together: %s."), other.c_str(), name.c_str(),
                    cat.tr(std::string(forbidding->not_with_why).c_str()));
    }
    case refusal::only_with:
      if (asked.run == run_kind::json) {
        // TRANSLATORS: each %s is an option ("--json", "--play-in", "--change").
        return format(cat.tr("With %s, %s goes only with %s."),
                      spelled(&option_of(option_name::json)).c_str(), name.c_str(), other.c_str());
      }
      // TRANSLATORS: each %s is an option ("--play-in", "--change").
      return format(cat.tr("%s goes only with %s."), name.c_str(), other.c_str());
  }
  return {};
}

std::string help(const catalogue& cat) {
  std::string text;
  const std::vector<std::string> all = forms();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // TRANSLATORS: the first form of the command line, kept as it is ("[-r|-s|-e] SAVEFILE");
    // the next ones follow "  or:  quorvel ", of the same width, so that they stand in a column.
    const char* form = cat.tr("Usage: quorvel %s\n");
    // TRANSLATORS: a form of the command line after the first, kept as it is ("--help |
    // --version"), under "Usage: quorvel ", of the same width, so that they stand in a column.
    if (i > 0) form = cat.tr("  or:  quorvel %s\n");
    text += format(form, all[i].c_str());
  }
  // TRANSLATORS: --help's text, its lines as they stand; "SAVEFILE", "DAYS" and the options
  // stay as they are.
  text += cat.tr(
      "\n"
      "Shows the Quorvel value of a Ruby, Sapphire or Emerald save file and names every\n"
      "creature in the party, the PC boxes and the Day Care whose PID low half equals it.\n"
      "Then it offers to write a copy beside the save, NAME_XXXX.sav (the save's own\n"
      "extension kept as written), with the value set to the PID low half of the creature\n"
      "in party slot 1 (answer Y or N), unless the party is still empty or the game would\n"
      "not load the save. The save file itself is never written. Every run ends by\n"
      "waiting for Enter, and the exit status is always 0; a --json run (below) differs\n"
      "in both.\n"
      "\n"
      "SAVEFILE is a raw save or an uncompressed No$GBA save, named .sav or .srm in any\n"
      "mix of capitals and small letters; a name without any '.' is accepted too. An\n"
      "emulator's savestate (.ss0 to .ss9, .st0 to .st9, .sgm, .sna, .state, .stateN,\n"
      "or .state.auto) is not the game's save: the tool says so and reads nothing.\n"
      "\n"
      "The options count wherever they stand, before or after SAVEFILE, but for -r, -s\n"
      "and -e, which count only before it; after -- no word is an option, so that\n"
      "quorvel -- --odd.sav reads a save of that name. Give DAYS with an equals sign,\n"
      "as in --forecast=30, and a name with spaces in quotes.\n"
      "\n"
      "Options:\n");

  // The texts stand in one column, two spaces after the longest spelling.
  const auto game_entries = game_options();
  std::size_t column = 0;
  for (const auto& [letters, g] : game_entries) column = std::max(column, letters.size());
  for (const option& row : options()) column = std::max(column, shown(row, true).size());
  column += 2;
  for (std::size_t i = 0; i < game_entries.size(); ++i) {
    const auto& [letters, g] = game_entries[i];
    text += entry(letters, game_option_help(*g, i + 1 == game_entries.size(), cat), column);
  }
  for (const option& row : options()) text += entry(shown(row, true), row.help(cat), column);
  return text;
}

}  // namespace quorvel::words
