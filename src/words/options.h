#pragma once

// The command line's options, one row each: its spelling, the form of its
// value, its help text and the runs it belongs to. The game options come from
// the table of games. The console parses the words typed by this table into a
// `request`; the usage texts, --help and so the man page are written from it.
// A new option is a new row, a member of the request and its handling.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/course.h"
#include "analysis/games.h"
#include "words/words.h"

namespace quorvel {

// The run a command line asks for.
enum class run_kind {
  dialogue,  // the dialogue on a save: its report, then the change offered or the forecast
  json,      // the findings as one JSON document on standard output
  help,      // the help alone
  version,   // the version alone
};

// What each option asks for; its handling in the parse is a case of this.
enum class option_name {
  forecast,
  play_in,
  json,
  change,
  help,
  version,
};

// The form of an option's value.
enum class value_form {
  none,           // the spelling alone
  days_or_usual,  // "=DAYS", or the spelling alone for the usual days
  days,           // "=DAYS"
};

struct option {
  option_name name = option_name::help;
  std::string_view spelling;  // "--forecast"
  value_form value = value_form::none;
  unsigned least = 0;  // the days a value may give, from least to most,
  unsigned most = 0;   // and those the spelling alone asks for
  unsigned usual = 0;
  // The runs it belongs to: the one it starts as the first word, if any; a
  // dialogue run, as the first word before the save; a --json run, as the
  // word after --json.
  std::optional<run_kind> starts;
  bool in_dialogue = false;
  bool in_json = false;
  // In a --json run, the option it may follow instead (--play-in after --change).
  std::optional<option_name> in_json_after;
  std::string help;     // --help's text, its lines joined by '\n'
  std::string refusal;  // what a value it does not take is answered with
};

// Every option but the games', in the order the help lists them.
const std::vector<option>& options();

// The row of `name`.
const option& option_of(option_name name);

// The row whose spelling `word` is, alone or with a value ("--forecast=30"), if any.
const option* option_spelled(std::string_view word);

// The days that `digits` give for `row`: decimal digits only, from its least
// to its most; nothing for any other text.
std::optional<unsigned> days_in(const option& row, std::string_view digits);

// The same for a range of days given alone, from `least` to `most`.
std::optional<unsigned> days_between(std::string_view digits, unsigned least, unsigned most);

// The game that the command-line option `word` ("-r", "-s", "-e") names, if any.
const game* game_with_option(std::string_view word);

// How a command line falls outside its run's forms.
enum class refusal {
  none,
  usage,      // the words are none of the forms of their run: a dialogue run names no save
  bad_value,  // the value of `refused_option` is not one it takes
};

// What one command line asks for.
struct request {
  run_kind run = run_kind::dialogue;
  std::string program;    // argument 0 as invoked, which the usage texts name
  course_request course;  // the save, the game option and the forecast's days
  bool change = false;    // --json: write the copy when the change is offered
  refusal refused = refusal::none;
  const option* refused_option = nullptr;
};

namespace words {

// A dialogue run whose command line does not name one save, as the console
// prints it; `program` is argument 0 as invoked.
std::string usage(const std::string& program);

// A --json command line of none of its forms, as one line without a line
// end; `program` is argument 0 as invoked.
std::string json_usage(const std::string& program);

// The value of `row` is not one it takes.
line value_refused(const option& row);

// --help: every form of the command line and what each option does.
std::string help();

}  // namespace words

}  // namespace quorvel
