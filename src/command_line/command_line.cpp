#include "command_line/command_line.h"

#include <cstddef>

#include "analysis/forecast.h"
#include "analysis/game_day.h"
#include "words/format.h"

namespace quorvel {

namespace {

constexpr char option_sign = '-';
constexpr char value_sign = '=';
constexpr std::string_view end_of_options = "--";
constexpr std::size_t first_argument = 1;  // the first word after the program's name

// The spellings that the texts of other options name too.
constexpr char forecast_spelling[] = "--forecast";
constexpr char json_spelling[] = "--json";
constexpr char change_spelling[] = "--change";
constexpr char play_in_spelling[] = "--play-in";
constexpr unsigned example_play_in_days = 3;

std::string forecast_help(const catalogue& cat) {
  return format(
      // TRANSLATORS: --help's text for --forecast, its lines as they stand: the least, most and
      // usual days, the last day the game counts, then the spelling "--json".
      cat.tr("instead of offering the change, list the days from 1 to DAYS\n"
             "(%u to %u, %u if not given) on which the value will match\n"
             "a creature of the save after the game's day now, up to the\n"
             "last day the game counts (%u, or the end of the real-time\n"
             "clock's 2099); asks nothing and writes nothing; with %s too"),
      least_forecast_days, max_forecast_days, default_forecast_days, last_clock_day, json_spelling);
}

std::string play_in_help(const catalogue& cat) {
  return format(
      // TRANSLATORS: --help's text for --play-in, its lines as they stand: the least and most days,
      // then the spellings "--forecast", "--json" and "--change".
      cat.tr("offer a copy for the game's day DAYS days after the game's\n"
             "day now (%u to %u): its whole daily state set so that the\n"
             "game's daily steps until then bring the value to the PID; the copy is\n"
             "NAME_XXXX_in_DAYS_days.sav; not with %s; with\n"
             "%s, only with %s"),
      least_play_in_days, max_play_in_days, forecast_spelling, json_spelling, change_spelling);
}

std::string json_help(const catalogue& cat) {
  // TRANSLATORS: --help's text for --json, its lines as they stand.
  return cat.tr(
      "print what the run finds as one JSON document on standard\n"
      "output and nothing else: no banner, no question, no wait\n"
      "and no input read; its form is report.schema.json, in\n"
      "share/doc/quorvel/docs where the tool is installed\n"
      "(/usr/share/doc/quorvel/docs from the .deb, docs beside\n"
      "quorvel.exe on Windows); the exit status is 0 when the\n"
      "outcome is ready (and any copy asked for was written), 1\n"
      "for any other outcome, 2 for a command line of none of its\n"
      "forms");
}

std::string change_help(const catalogue& cat) {
  return format(
      // TRANSLATORS: --help's text for --change, its lines as they stand; %s is "--json".
      cat.tr("with %s: write the copy as a yes does, when the change\n"
             "is offered, and say in the document how that went"),
      json_spelling);
}

std::string help_help(const catalogue& cat) { return cat.tr("show this help and exit"); }
std::string version_help(const catalogue& cat) { return cat.tr("show the version and exit"); }

// A row as it is written down: its name, spelling and help, then each of the
// other fields that it sets.
struct row {
  option made;

  constexpr row(option_name name, std::string_view spelling, std::string (*help)(const catalogue&))
      : made() {
    made.name = name;
    made.spelling = spelling;
    made.help = help;
  }
  constexpr row alias(std::string_view other) const {
    row r = *this;
    r.made.alias = other;
    return r;
  }
  constexpr row days(value_form form, unsigned least, unsigned most, unsigned usual,
                     unsigned example) const {
    row r = *this;
    r.made.value = form;
    r.made.least = least;
    r.made.most = most;
    r.made.usual = usual;
    r.made.example = example;
    return r;
  }
  // The run it asks for; `alone`, a run that reads nothing else of the line.
  constexpr row asks(run_kind run, bool alone = false) const {
    row r = *this;
    r.made.run = run;
    r.made.alone = alone;
    return r;
  }
  constexpr row asks_alone(run_kind run) const { return asks(run, true); }
  constexpr row in_dialogue() const {
    row r = *this;
    r.made.in_dialogue = true;
    return r;
  }
  constexpr row in_json_run() const {
    row r = *this;
    r.made.in_json_run = true;
    return r;
  }
  constexpr row in_json_run_only_with(option_name other) const {
    row r = *this;
    r.made.json_needs = other;
    return r;
  }
  constexpr row not_with(option_name other, std::string_view why = {}) const {
    row r = *this;
    r.made.not_with |= bit_of(other);
    if (!why.empty()) r.made.not_with_why = why;
    return r;
  }
  constexpr row takes(void (*take)(request&, unsigned)) const {
    row r = *this;
    r.made.take = take;
    return r;
  }
};

// The rows, in the order the help lists them.
constexpr option rows[] = {
    row(option_name::forecast, forecast_spelling, forecast_help)
        .days(value_form::days_or_usual, least_forecast_days, max_forecast_days,
              default_forecast_days, default_forecast_days)
        .in_dialogue()
        .in_json_run()
        .takes([](request& asked, unsigned days) { asked.course.forecast_days = days; })
        .made,
    row(option_name::play_in, play_in_spelling, play_in_help)
        .days(value_form::days, least_play_in_days, max_play_in_days, 0, example_play_in_days)
        .in_dialogue()
        .in_json_run()
        .in_json_run_only_with(option_name::change)
        .not_with(option_name::forecast,
                  // TRANSLATORS: why --forecast and --play-in do not go together.
                  tr_noop("--forecast lists the days, --play-in makes a copy for one of them"))
        .takes([](request& asked, unsigned days) { asked.course.play_in = days; })
        .made,
    row(option_name::json, json_spelling, json_help).asks(run_kind::json).in_json_run().made,
    row(option_name::change, change_spelling, change_help)
        .in_json_run()
        .not_with(option_name::forecast)
        .takes([](request& asked, unsigned) { asked.change = true; })
        .made,
    row(option_name::help, "--help", help_help).alias("-h").asks_alone(run_kind::help).made,
    row(option_name::version, "--version", version_help).asks_alone(run_kind::version).made,
};

bool is_digits(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool begins_with(std::string_view word, std::string_view start) {
  return word.size() >= start.size() && word.substr(0, start.size()) == start;
}

// A word of the command line that is not one of the tool's options: the
// save, a game option, or a word passed over; `verbatim` when "--" came
// right before it, which makes it the save.
struct plain_word {
  const std::string* word;
  bool verbatim;
};

// Reads [-r|-s|-e] SAVEFILE from `words` into `asked`; false when they are
// not of that form. A save alone may be followed by another word, which is
// not read, when `second_word_ignored`.
bool take_save(const std::vector<plain_word>& words, bool second_word_ignored, request& asked) {
  const game* option =
      !words.empty() && !words[0].verbatim ? game_with_option(*words[0].word) : nullptr;
  if (option) {
    if (words.size() != 2) return false;
    asked.course.game = option->family;
    asked.course.save_name = *words[1].word;
    return true;
  }
  if (words.size() != 1 && !(second_word_ignored && words.size() == 2)) return false;
  asked.course.save_name = *words[0].word;
  return true;
}

// Ends the parse with `why`, about `row` (and `other`, or the word `word`).
request& refuse(request& asked, refusal why, const option* row, const option* other = nullptr,
                std::string word = {}) {
  asked.refused = why;
  asked.refused_option = row;
  asked.other_option = other;
  asked.refused_word = std::move(word);
  return asked;
}

// The row of a run of its own that reads nothing else (--help), the first
// given before any "--", if any.
const option* alone_run(const std::vector<std::string>& args) {
  for (std::size_t i = first_argument; i < args.size() && args[i] != end_of_options; ++i) {
    const option* row = option_spelled(args[i]);
    if (row && row->alone) return row;
  }
  return nullptr;
}

// Whether `row`, given with the options `given`, goes in the run asked for;
// refuses the request when not.
bool in_its_run(const option& row, option_set given, request& asked) {
  if (asked.run == run_kind::json) {
    if (!row.in_json_run) {
      refuse(asked, refusal::not_together, &row, &option_of(option_name::json));
      return false;
    }
    if (row.json_needs && !(given & bit_of(*row.json_needs))) {
      refuse(asked, refusal::only_with, &row, &option_of(*row.json_needs));
      return false;
    }
  } else if (!row.in_dialogue && !row.run) {
    refuse(asked, refusal::only_with, &row, &option_of(option_name::json));
    return false;
  }
  return true;
}

}  // namespace

option_table options() { return {std::begin(rows), std::end(rows)}; }

const option& option_of(option_name name) {
  for (const option& row : rows) {
    if (row.name == name) return row;
  }
  return rows[0];  // every name has its row; see the tests
}

const option* option_spelled(std::string_view word) {
  for (const option& row : rows) {
    if (word == row.spelling || (!row.alias.empty() && word == row.alias)) return &row;
    const bool with_value = word.size() > row.spelling.size() && begins_with(word, row.spelling) &&
                            word[row.spelling.size()] == value_sign;
    if (with_value && row.value != value_form::none) return &row;
  }
  return nullptr;
}

std::optional<unsigned> days_between(std::string_view digits, unsigned least, unsigned most) {
  if (!is_digits(digits)) return std::nullopt;
  unsigned days = 0;
  for (const char c : digits) {
    days = days * 10 + static_cast<unsigned>(c - '0');
    if (days > most) return std::nullopt;
  }
  if (days < least) return std::nullopt;
  return days;
}

const game* game_with_option(std::string_view word) {
  if (word.size() != 2 || word[0] != option_sign) return nullptr;
  for (const game& g : games()) {
    if (g.options.find(word[1]) != std::string_view::npos) return &g;
  }
  return nullptr;
}

request parse_command_line(const std::vector<std::string>& args, const path_rules& paths,
                           const name_exists& exists) {
  request asked;
  if (!args.empty()) asked.program = args[0];
  asked.course.units = paths.units;
  asked.course.folders = paths.folders;
  if (const option* alone = alone_run(args)) {
    asked.run = *alone->run;
    return asked;
  }

  std::vector<plain_word> words;
  option_set given = 0;
  bool options_ended = false;
  bool verbatim_next = false;
  for (std::size_t i = first_argument; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (options_ended) {
      words.push_back({&word, verbatim_next});
      verbatim_next = false;
      continue;
    }
    if (word == end_of_options) {
      options_ended = true;
      verbatim_next = true;
      continue;
    }
    const option* row = option_spelled(word);
    if (!row) {
      if (begins_with(word, end_of_options) && !exists(word)) {
        return refuse(asked, refusal::unknown, nullptr, nullptr, word);
      }
      words.push_back({&word, false});
      continue;
    }
    if (given & bit_of(row->name)) return refuse(asked, refusal::twice, row);
    for (const option& other : rows) {
      const bool pair =
          (row->not_with & bit_of(other.name)) || (other.not_with & bit_of(row->name));
      if ((given & bit_of(other.name)) && pair) {
        return refuse(asked, refusal::not_together, row, &other);
      }
    }
    unsigned days = 0;
    if (row->value != value_form::none) {
      const bool spelled_alone = word.size() == row->spelling.size();
      const std::string* next = i + 1 < args.size() ? &args[i + 1] : nullptr;
      if (spelled_alone && next && is_digits(*next) && !exists(*next)) {
        return refuse(asked, refusal::no_equals, row, nullptr, *next);
      }
      std::optional<unsigned> value;
      if (!spelled_alone) {
        value = days_between(std::string_view(word).substr(row->spelling.size() + 1), row->least,
                             row->most);  // after '='
      } else if (row->value == value_form::days_or_usual) {
        value = row->usual;
      }
      if (!value) return refuse(asked, refusal::bad_value, row);
      days = *value;
    }
    given |= bit_of(row->name);
    if (row->run) asked.run = *row->run;
    if (row->take) row->take(asked, days);
  }
  for (const option& row : rows) {
    if ((given & bit_of(row.name)) && !in_its_run(row, given, asked)) return asked;
  }
  if (!take_save(words, asked.run != run_kind::json, asked)) asked.refused = refusal::usage;
  return asked;
}

}  // namespace quorvel
