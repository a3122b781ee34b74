#include "console/run.h"

#include <string_view>

#include "analysis/value_change.h"
#include "analysis/value_scan.h"
#include "console/console.h"
#include "console/file_access.h"

namespace quorvel {

namespace {

constexpr std::string_view rule = "------------------------------------------------------";
static_assert(rule.size() == 54);

constexpr char invalid_save[] = "This is not a valid Ru/Sa/Em save file!";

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

void print_banner(console& io) {
  print_line(io, "\n");
  io.print(rule);
  io.print("\nQuorvel Value 1.7 by Harnoth");
  print_line(io, "\n\t(+ some enhancements by Pembrake)");
  io.print(rule);
  print_line(io, "\n");
}

void print_usage(console& io, const std::string& program) {
  io.print(format("\nPlease use like this: %s [-r|-s|-e] SAVEFILE\n\n or drag and drop a savefile",
                  program.c_str()));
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
    print_usage(io, program);
    return false;
  }
  run.game_option = parse_game_option(args[1]);
  if (run.game_option) {
    if (args.size() != 3) {  // an option with no save after it
      print_usage(io, program);
      return false;
    }
    run.save_arg = args[2];
  } else {
    io.print("\nGame not specified: ");
    run.save_arg = args[1];
  }
  if (!has_save_extension(run.save_arg)) {
    print_line(io, "\nOnly raw (.sav) and uncompressed No$GBA (.sav) save files are supported.");
    return false;
  }
  return true;
}

bool map_sections(run_state& run) {
  const std::optional<std::size_t> slot = choose_slot(run.image.view());
  if (!slot) return false;
  run.slot_base = *slot;
  return build_section_map(run.image.view(), run.slot_base, run.sections);
}

// Everything between the banner and the end-of-run wait.
void run_course(const std::vector<std::string>& args, run_state& run, console& io,
                file_access& files) {
  if (!take_arguments(args, run, io)) return;
  if (!files.read_whole(run.save_arg, run.image)) {
    print_line(io, "\nFile loading failed!");
    return;
  }
  if (!map_sections(run)) {
    print_line(io, invalid_save);
    return;
  }
  if (!resolve_game(run, io)) return;
  const std::optional<unsigned> party_size = check_party_size(run);
  if (!party_size) {
    print_line(io, invalid_save);
    return;
  }
  const std::uint16_t value = report_value(run, io);
  scan_matches(run, io, value, *party_size);
  offer_value_change(run, io, files);
  run.image = save_image();
}

}  // namespace

void wait_for_enter(console& io) {
  io.print("\n\nPress enter to exit...");
  for (;;) {
    const int c = io.read_char();
    if (c != 0) return;  // any other character, or the end of input
  }
}

int run_session(const std::vector<std::string>& args, console& io, file_access& files) {
  print_banner(io);
  run_state run;
  run_course(args, run, io, files);
  wait_for_enter(io);
  return 0;
}

}  // namespace quorvel
