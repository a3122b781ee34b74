#include "console/run.h"

#include <optional>
#include <string_view>

#include "analysis/save_analysis.h"
#include "command_line/command_line.h"
#include "command_line/help.h"
#include "console/console.h"
#include "console/json_run.h"
#include "console/prompt.h"
#include "console/save_file.h"
#include "text/names.h"
#include "words/day_words.h"
#include "words/words.h"

namespace quorvel {

namespace {

// The empty lines of the console's dialogue: a line of some kinds follows a
// line end of its own, and some kinds end in an empty line.
struct spacing {
  std::string_view before;
  std::string_view after;
};

spacing spacing_of(words::line_kind kind) {
  // The spacing of the refusal, detection, value, invalid and scan lines:
  // fixed text: keep byte for byte, typos included
  switch (kind) {
    case words::line_kind::refusal:
    case words::line_kind::savestate:
    case words::line_kind::forecast_limit:
    case words::line_kind::forecast_heading:
    case words::line_kind::days_refused:
    case words::line_kind::command_refused:
    case words::line_kind::day:
      return {"\n", "\n"};
    case words::line_kind::detection:
      return {"", "\n\n"};
    case words::line_kind::value:
      return {"\n", "\n\n"};
    case words::line_kind::invalid:
    case words::line_kind::too_large:
    case words::line_kind::note:
    case words::line_kind::scan:
    case words::line_kind::forecast:
    case words::line_kind::day_after:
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

// The change stage: asks whether to set the Quorvel value to the PID low half
// of party slot 1 and, on a yes, changes the image and writes the whole of it
// beside the save, saying how that went. When the run offers no change, it
// says why where the question would stand.
void offer_value_change(save_analysis& analysis, const file_info& save, const course_request& asked,
                        console& io, file_access& files, const catalogue& cat) {
  const name_units units = asked.units;
  const course_findings& found = analysis.findings();
  if (found.offer != change_offer::offered) {
    io.print("\n" + words::instead_of_change(found.offer, cat) + "\n");
    return;
  }
  if (found.later_refused && found.day) {
    io.print("\n" + words::no_later_copy(*found.later_refused, *found.day, cat) + "\n");
    return;
  }
  const bool for_day_now = found.day && words::copy_is_for_day_now(*found.day);
  // fixed text: keep byte for byte, typos included
  io.print("\n" +
           words::change_question(found.new_value, asked.play_in.value_or(0), for_day_now, cat) +
           "\n");
  if (!ask_yes_no(io, cat)) return;

  const std::optional<value_copy> copy = analysis.change();
  if (!copy) return;
  // fixed text: keep byte for byte, typos included
  io.print("\n" + words::changing_value(copy->checksum, cat));
  const write_outcome written = write_file_safely(files, copy->name, copy->bytes, save.permissions);
  // The copy keeps its name; the console shows it so that no character of it
  // can move the cursor, recolour the terminal or turn the line round.
  const std::string shown = shown_name(copy->name, units);
  const auto say_saved = [&](const std::string& where) {
    // fixed text: keep byte for byte, typos included
    io.print(words::done(cat) + "\n\n" + where + "\n\n" + words::copy_closing(*copy, found, cat));
  };
  switch (written.result) {
    case write_result::saved:
      say_saved(words::saved(shown, cat));
      return;
    case write_result::saved_folder_unflushed:
      say_saved(words::saved_unsynced(shown, written.reason, cat));
      return;
    case write_result::failed:
      io.print(words::failed(cat) + "\n\n" + words::could_not_save(shown, written.reason, cat) +
               "\n");
      if (!written.left_behind.empty()) {
        io.print(words::temp_left_behind(shown_name(written.left_behind, units),
                                         written.left_behind_reason, cat) +
                 "\n");
      }
      return;
  }
}

// Prints the closing prompt and waits for any character other than NUL, or the
// end of input; longest_unanswered_input NULs in a row end it too.
void wait_for_enter(console& io, const catalogue& cat) {
  io.print(words::press_enter(cat));
  for (std::size_t read = 0; read < longest_unanswered_input; ++read) {
    const int c = io.read_char();
    if (c != 0) return;  // any other character, or the end of input
  }
}

// Everything between the banner and the end-of-run wait.
void run_dialogue(const request& asked, console& io, file_access& files, const catalogue& cat) {
  if (asked.refused == refusal::usage) {
    io.print(words::usage(shown_name(asked.program, asked.course.units), cat));
    return;
  }
  if (asked.refused != refusal::none) {
    say(io, {words::line_kind::command_refused, words::command_refused(asked, cat)});
    return;
  }
  if (!asked.course.game) io.print(words::game_not_specified(cat));
  if (const std::optional<course_findings> refused = refused_name(asked.course)) {
    say(io, words::report(*refused, cat));
    return;
  }
  // A failed load has its one fixed message, whatever the system's reason, and
  // a line of its length when the file is too long to be read. The bytes are
  // released when the run ends, before the final wait.
  file_bytes bytes;
  file_info save;
  save_analysis analysis(asked.course, load_save(files, asked.course.save_name, bytes, save));
  say(io, words::report(analysis.findings(), cat));
  if (analysis.findings().outcome == course_outcome::not_loaded && save.size > largest_save) {
    say(io, words::too_large(save.size, largest_save, cat));
  }
  if (analysis.findings().outcome != course_outcome::ready) return;
  const course_findings& found = analysis.findings();
  if (found.forecast) {
    say(io, words::forecast(*found.forecast, found.day ? &*found.day : nullptr, cat));
    return;
  }
  offer_value_change(analysis, save, asked.course, io, files, cat);
}

}  // namespace

int run_session(const std::vector<std::string>& args, const path_rules& paths, const clock_now& now,
                console& io, file_access& files, const catalogue& cat) {
  request asked = parse_command_line(
      args, paths, [&files](const std::string& name) { return files.exists(name); });
  asked.course.now = now;
  // These answer at once: no banner, no final wait, no input read.
  switch (asked.run) {
    case run_kind::json:
      return run_json(asked, io, files);
    case run_kind::help:
      io.print(words::help(cat));
      return 0;
    case run_kind::version:
      io.print(words::version(cat));
      return 0;
    case run_kind::dialogue:
      break;
  }
  io.print(words::banner());
  run_dialogue(asked, io, files, cat);
  wait_for_enter(io, cat);
  return 0;
}

}  // namespace quorvel
