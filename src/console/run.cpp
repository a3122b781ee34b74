#include "console/run.h"

#include <string_view>

#include "analysis/value_change.h"
#include "console/console.h"
#include "console/file_access.h"
#include "console/prompt.h"
#include "words/words.h"

namespace quorvel {

namespace {

// The only extension a save may have, if its name has one at all.
constexpr std::string_view save_extension = ".sav";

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

// A name passes unless it has a '.' and the text from its last '.' on is
// anything but ".sav".
bool has_save_extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || std::string_view(name).substr(dot) == save_extension;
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
void run_course(const std::vector<std::string>& args, run_state& run, console& io,
                file_access& files) {
  if (!take_arguments(args, run, io)) return;
  if (!files.read_whole(run.save_arg, run.image)) {
    io.print(words::file_loading_failed());
    return;
  }
  run.findings = examine_save(run.image.view(), run.game_option);
  io.print(words::findings(run.findings));
  if (run.findings.outcome != save_outcome::ready) return;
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
  io.print(saved.ok ? words::saved(name) : words::save_failed(name, saved.reason));
}

void wait_for_enter(console& io) {
  io.print(words::press_enter());
  for (;;) {
    const int c = io.read_char();
    if (c != 0) return;  // any other character, or the end of input
  }
}

int run_session(const std::vector<std::string>& args, console& io, file_access& files) {
  io.print(words::banner());
  run_state run;
  run_course(args, run, io, files);
  wait_for_enter(io);
  return 0;
}

}  // namespace quorvel
