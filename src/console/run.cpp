#include "console/run.h"

#include <optional>
#include <string_view>

#include "analysis/course.h"
#include "analysis/forecast.h"
#include "analysis/games.h"
#include "console/command_line.h"
#include "console/console.h"
#include "console/file_access.h"
#include "console/json_run.h"
#include "console/prompt.h"
#include "words/words.h"

namespace quorvel {

namespace {

// The state of one run, from the command line to the end-of-run wait: the
// forecast asked for, the game option, the save argument and the image read
// from it.
struct run_state {
  std::optional<unsigned> forecast_days;  // a forecast run, instead of the change
  std::optional<game_family> game_option;
  std::string save_arg;
  save_image image;
};

// The empty lines of the console's dialogue: a line of some kinds follows a
// line end of its own, and some kinds end in an empty line.
struct spacing {
  std::string_view before;
  std::string_view after;
};

spacing spacing_of(words::line_kind kind) {
  switch (kind) {
    case words::line_kind::refusal:
    case words::line_kind::savestate:
    case words::line_kind::forecast_limit:
    case words::line_kind::forecast_heading:
    case words::line_kind::days_refused:
    case words::line_kind::day:
      return {"\n", "\n"};
    case words::line_kind::detection:
      return {"", "\n\n"};
    case words::line_kind::value:
      return {"\n", "\n\n"};
    case words::line_kind::invalid:
    case words::line_kind::note:
    case words::line_kind::scan:
    case words::line_kind::forecast:
      break;
  }
  return {"", "\n"};
}

void say(console& io, const words::line& said) {
  const spacing space = spacing_of(said.kind);
  std::string text(space.before);
  text += said.text;
  text += space.after;
  io.print(text);
}

void say(console& io, const std::vector<words::line>& lines) {
  for (const words::line& said : lines) say(io, said);
}

// Reads the command line into `run`; false after printing why the run stops.
bool take_arguments(const std::vector<std::string>& args, run_state& run, console& io) {
  const std::string program = args.empty() ? std::string() : args[0];
  if (args.size() != 2 && args.size() != 3) {
    io.print(words::usage(program));
    return false;
  }
  const game* option = game_with_option(args[1]);
  if (option) {
    if (args.size() != 3) {  // an option with no save after it
      io.print(words::usage(program));
      return false;
    }
    run.game_option = option->family;
    run.save_arg = args[2];
  } else {
    io.print(words::game_not_specified());
    run.save_arg = args[1];
  }
  return true;
}

// The change stage: asks whether to set the Quorvel value to the PID low half
// of party slot 1 and, on a yes, changes the image and writes the whole of it
// beside the save, saying how that went. When the run offers no change, it
// says why where the question would stand.
void offer_value_change(course& the_course, console& io, file_access& files) {
  const course_findings& found = the_course.findings();
  if (found.offer != change_offer::offered) {
    io.print("\n" + words::instead_of_change(found.offer) + "\n");
    return;
  }
  io.print("\n" + words::change_question(found.new_value) + "\n");
  if (!ask_yes_no(io)) return;

  const std::optional<value_copy> copy = the_course.change();
  if (!copy) return;
  io.print("\n" + words::changing_value(copy->checksum));
  const write_outcome written = write_file_safely(files, copy->name, copy->bytes);
  const auto say_saved = [&](const std::string& where) {
    io.print(words::done() + "\n\n" + where + "\n\n" + words::reminder());
  };
  switch (written.result) {
    case write_result::saved:
      say_saved(words::saved(copy->name));
      return;
    case write_result::saved_folder_unflushed:
      say_saved(words::saved_unsynced(copy->name, written.reason));
      return;
    case write_result::failed:
      io.print(words::failed() + "\n\n" + words::could_not_save(copy->name, written.reason) + "\n");
      return;
  }
}

// Prints the closing prompt and waits for any character other than NUL, or the
// end of input; longest_unanswered_input NULs in a row end it too.
void wait_for_enter(console& io) {
  io.print(words::press_enter());
  for (std::size_t read = 0; read < longest_unanswered_input; ++read) {
    const int c = io.read_char();
    if (c != 0) return;  // any other character, or the end of input
  }
}

// Everything between the banner and the end-of-run wait.
void run_course(std::vector<std::string> args, run_state& run, console& io, file_access& files) {
  if (args.size() >= 2 && is_forecast_option(args[1])) {
    run.forecast_days = forecast_days_of(args[1]);
    if (!run.forecast_days) {
      say(io, words::bad_forecast_days());
      return;
    }
    args.erase(args.begin() + 1);  // the rest is read as in any other run
  }
  if (!take_arguments(args, run, io)) return;

  course_request request;
  request.save_name = run.save_arg;
  request.game = run.game_option;
  request.forecast_days = run.forecast_days;
  course the_course(request, [&]() -> std::optional<byte_span> {
    // A failed load has its one fixed message, whatever the system's reason.
    if (!files.read_whole(run.save_arg, run.image).ok) return std::nullopt;
    return run.image.span();
  });
  say(io, words::report(the_course.findings()));
  if (the_course.findings().outcome != course_outcome::ready) return;
  if (the_course.findings().forecast) {
    say(io, words::forecast(*the_course.findings().forecast));
    return;
  }
  offer_value_change(the_course, io, files);
  run.image = save_image();
}

}  // namespace

int run_session(const std::vector<std::string>& args, console& io, file_access& files) {
  // These answer at once: no banner, no final wait, no input read.
  if (args.size() >= 2 && args[1] == json_option) return run_json(args, io, files);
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
