#pragma once

// The command line: the table of its options, one row each, the request it
// is read into, and the parse that reads it. A row holds an option's
// spelling, the form of its value, its texts, the runs it belongs to and what
// it does to the request; the usage texts, --help and so the man page are
// written from the rows (help.h). A new option is a new row and the member of
// the request it sets.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/course_request.h"
#include "analysis/games.h"
#include "analysis/save_name.h"
#include "text/catalogue.h"

namespace quorvel {

// The run a command line asks for.
enum class run_kind {
  dialogue,  // the dialogue on a save: its report, then the change offered or the forecast
  json,      // the findings as one JSON document on standard output
  help,      // the help alone
  version,   // the version alone
};

// The options by name, for the rows to name each other; a set of them is a
// mask of their bits (`bit_of`).
enum class option_name : std::uint8_t {
  forecast,
  play_in,
  json,
  change,
  help,
  version,
};
using option_set = unsigned;
constexpr option_set bit_of(option_name name) { return 1u << static_cast<unsigned>(name); }

// The form of an option's value.
enum class value_form {
  none,           // the spelling alone
  days_or_usual,  // "=DAYS", or the spelling alone for the usual days
  days,           // "=DAYS"
};

// How a command line falls outside its forms; the request names the option
// or the word it is about.
enum class refusal {
  none,
  usage,         // the words are none of the forms of their run: a dialogue run names no save
  bad_value,     // the value of `refused_option` is not one it takes
  no_equals,     // the days of `refused_option` are the next word, `refused_word`
  unknown,       // `refused_word` begins with "--", spells no option and names no file
  twice,         // `refused_option` is given twice
  not_together,  // `other_option`, then `refused_option`: a pair that does not go together
  only_with,     // `refused_option` is given in a run without `other_option`, which it needs
};

struct option;

// What one command line asks for.
struct request {
  run_kind run = run_kind::dialogue;
  std::string program;    // argument 0 as invoked, which the usage texts name
  course_request course;  // the save, the game option, the forecast's days and the later day's
  bool change = false;    // --json: write the copy when the change is offered
  refusal refused = refusal::none;
  const option* refused_option = nullptr;
  const option* other_option = nullptr;
  std::string refused_word;
};

struct option {
  option_name name = option_name::help;
  std::string_view spelling;  // "--forecast"
  std::string_view alias;     // another spelling of it, "-h", or none
  value_form value = value_form::none;
  unsigned least = 0;  // the days a value may give, from least to most,
  unsigned most = 0;
  unsigned usual = 0;    // those the spelling alone asks for,
  unsigned example = 0;  // and those its refusal shows ("like --forecast=365")
  // The run it asks for wherever it stands (--json), if any; a run that is
  // `alone` (--help) reads nothing else of the line.
  std::optional<run_kind> run;
  bool alone = false;
  // The runs it may be given in: a dialogue, a --json run (there only beside
  // `json_needs`, when given).
  bool in_dialogue = false;
  bool in_json_run = false;
  std::optional<option_name> json_needs;
  // The options it does not go with, and why, when a reason is said.
  option_set not_with = 0;
  std::string_view not_with_why;
  // What it does to the request, with the days of its value (0 for none).
  void (*take)(request& asked, unsigned days) = nullptr;
  // --help's text for it, its lines joined by '\n'; written only for --help.
  std::string (*help)(const catalogue& cat) = nullptr;
};

// Every option but the games', in the order the help lists them.
struct option_table {
  const option* first;
  const option* last;
  const option* begin() const { return first; }
  const option* end() const { return last; }
};
option_table options();

// The row of `name`.
const option& option_of(option_name name);

// The row whose spelling `word` is, alone or with a value ("--forecast=30"), if any.
const option* option_spelled(std::string_view word);

// The days that `digits` give, from `least` to `most`: decimal digits only;
// nothing for any other text.
std::optional<unsigned> days_between(std::string_view digits, unsigned least, unsigned most);

// The game that the command-line option `word` ("-r", "-s", "-e") names, if any.
const game* game_with_option(std::string_view word);

// Whether a file of the name exists; asked only of a word that could be an
// option or the save.
using name_exists = std::function<bool(const std::string& name)>;

// What `args` ask for: the command line as typed, the program's own name
// first. The tool's own options count wherever they stand; after "--" no word
// is one, and the word after it is the save. The other words then take the
// form [-r|-s|-e] SAVEFILE: a game option and a save, or a save alone, after
// which a dialogue run passes over one more word; a --json run takes nothing
// more. A word that begins with "--" and spells no option is the save when a
// file of that name exists (`exists`); the save's name is read by `paths`,
// the rules of the system's names.
request parse_command_line(const std::vector<std::string>& args, const path_rules& paths,
                           const name_exists& exists);

}  // namespace quorvel
