#include "console/run.h"

#include <string_view>

#include "analysis/forecast.h"
#include "analysis/save_name.h"
#include "analysis/value_change.h"
#include "console/console.h"
#include "console/file_access.h"
#include "console/prompt.h"
#include "words/words.h"

namespace quorvel {

namespace {

struct game_option_name {
  std::string_view text;
  game_family family;
};

constexpr game_option_name game_options[] = {
    {"-r", game_family::ruby_sapphire},
    {"-s", game_family::ruby_sapphire},
    {"-e", game_family::emerald},
};

std::optional<game_family> parse_game_option(std::string_view word) {
  for (const game_option_name& option : game_options) {
    if (word == option.text) return option.family;
  }
  return std::nullopt;
}

// The words that ask for something other than a run, or for a forecast run;
// each counts only as the first argument.
constexpr std::string_view help_option = "--help";
constexpr std::string_view version_option = "--version";
constexpr std::string_view forecast_option = "--forecast";
constexpr char forecast_days_sign = '=';

bool is_forecast_option(std::string_view word) {
  return word.substr(0, forecast_option.size()) == forecast_option &&
         (word.size() == forecast_option.size() ||
          word[forecast_option.size()] == forecast_days_sign);
}

// The DAYS of "--forecast=DAYS": decimal digits only, 1 to 65535.
std::optional<unsigned> parse_forecast_days(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  unsigned days = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    days = days * 10 + static_cast<unsigned>(c - '0');
    if (days > max_forecast_days) return std::nullopt;
  }
  if (days < 1) return std::nullopt;
  return days;
}

// The days a "--forecast" or "--forecast=DAYS" word asks for, if they are valid.
std::optional<unsigned> forecast_days_of(std::string_view word) {
  if (word.size() == forecast_option.size()) return default_forecast_days;
  return parse_forecast_days(word.substr(forecast_option.size() + 1));
}

// Reads the command line into `run`; false after printing why the run stops.
bool take_arguments(const std::vector<std::string>& args, run_state& run, console& io) {
  const std::string program = args.empty() ? std::string() : args[0];
  if (args.size() != 2 && args.size() != 3) {
    io.print(words::usage(program));
    return false;
  }
  run.game_option = parse_game_option(args[1]);
  if (run.game_option) {
    if (args.size() != 3) {  // an option with no save after it
      io.print(words::usage(program));
      return false;
    }
    run.save_arg = args[2];
  } else {
    io.print(words::game_not_specified());
    run.save_arg = args[1];
  }
  if (!has_save_extension(run.save_arg)) {
    io.print(words::only_save_files());
    return false;
  }
  return true;
}

// Everything between the banner and the end-of-run wait.
void run_course(std::vector<std::string> args, run_state& run, console& io, file_access& files) {
  if (args.size() >= 2 && is_forecast_option(args[1])) {
    run.forecast_days = forecast_days_of(args[1]);
    if (!run.forecast_days) {
      io.print(words::bad_forecast_days());
      return;
    }
    args.erase(args.begin() + 1);  // the rest is read as in any other run
  }
  if (!take_arguments(args, run, io)) return;
  if (!files.read_whole(run.save_arg, run.image)) {
    io.print(words::file_loading_failed());
    return;
  }
  run.findings = examine_save(run.image.view(), run.game_option);
  io.print(words::findings(run.findings));
  if (run.findings.outcome != save_outcome::ready) return;
  if (run.forecast_days) {
    const save_findings& found = run.findings;
    const forecast_span span = forecast_span_of(found.update_day, *run.forecast_days);
    io.print(words::forecast(forecast(found.creatures, found.daily_state, span.days), span));
    return;
  }
  offer_value_change(run, io, files);
  run.image = save_image();
}

}  // namespace

void offer_value_change(run_state& run, console& io, file_access& files) {
  const save_findings& found = run.findings;
  io.print(words::change_question(found.new_value));
  if (!ask_yes_no(io)) return;

  const std::uint16_t checksum =
      change_value(run.image.span(), found.save, found.profile, found.new_value);
  io.print(words::changing_value(checksum));

  const std::string name = output_name(run.save_arg, found.new_value);
  const file_status saved = write_file_safely(files, name, run.image.view());
  if (saved.ok) {
    io.print(words::saved(name));
  } else if (saved.in_place) {
    io.print(words::saved_unsynced(name, saved.reason));
  } else {
    io.print(words::save_failed(name, saved.reason));
  }
}

void wait_for_enter(console& io) {
  io.print(words::press_enter());
  for (;;) {
    const int c = io.read_char();
    if (c != 0) return;  // any other character, or the end of input
  }
}

int run_session(const std::vector<std::string>& args, console& io, file_access& files) {
  // These two answer at once: no banner, no final wait, no input read.
  if (args.size() >= 2 && args[1] == help_option) {
    io.print(words::help());
    return 0;
  }
  if (args.size() >= 2 && args[1] == version_option) {
    io.print(words::version());
    return 0;
  }
  io.print(words::banner());
  run_state run;
  run_course(args, run, io, files);
  wait_for_enter(io);
  return 0;
}

}  // namespace quorvel
