#include "console/json_run.h"

#include <optional>

#include "analysis/course.h"
#include "analysis/games.h"
#include "console/command_line.h"
#include "console/console.h"
#include "console/file_access.h"
#include "words/json_report.h"
#include "words/words.h"

namespace quorvel {

namespace {

// The first word after the program's name and "--json".
constexpr std::size_t first_json_argument = 2;

struct json_request {
  course_request course;
  bool change = false;  // write the copy when the change is offered
};

// Reads the words after "--json"; nothing, after one line on the error stream
// that says what is wrong.
std::optional<json_request> take_json_arguments(const std::vector<std::string>& args, console& io) {
  json_request asked;
  std::size_t next = first_json_argument;
  if (next < args.size() && is_forecast_option(args[next])) {
    asked.course.forecast_days = forecast_days_of(args[next]);
    if (!asked.course.forecast_days) {
      io.print_error(words::bad_forecast_days().text + "\n");
      return std::nullopt;
    }
    ++next;
  } else if (next < args.size() && args[next] == change_option) {
    asked.change = true;
    ++next;
  }
  // SAVEFILE alone, or a game option and SAVEFILE: an option alone names no save.
  const game* option = next < args.size() ? game_with_option(args[next]) : nullptr;
  if (args.size() - next != (option ? 2u : 1u)) {
    io.print_error(words::json_usage(args[0]) + "\n");
    return std::nullopt;
  }
  if (option) {
    asked.course.game = option->family;
    ++next;
  }
  asked.course.save_name = args[next];
  return asked;
}

// Makes the change, when the course offers it, and writes the copy by the
// same path as a yes.
std::optional<words::copy_outcome> write_copy(course& run, const file_info& save,
                                              file_access& files) {
  const std::optional<value_copy> copy = run.change();
  if (!copy) return std::nullopt;
  const write_outcome written = write_file_safely(files, copy->name, copy->bytes, save.permissions);
  words::copy_outcome outcome;
  switch (written.result) {
    case write_result::saved:
      outcome.how = words::copy_outcome::state::written;
      break;
    case write_result::saved_folder_unflushed:
      outcome.how = words::copy_outcome::state::not_flushed;
      break;
    case write_result::failed:
      outcome.how = words::copy_outcome::state::failed;
      break;
  }
  outcome.name = copy->name;
  outcome.checksum = copy->checksum;
  outcome.reason = written.reason;
  outcome.left_behind = written.left_behind;
  outcome.left_behind_reason = written.left_behind_reason;
  return outcome;
}

// The error stream's lines when the document could not be written: why, and
// what became of the copy, which the document would have said.
std::string report_failure(const std::string& why, const std::optional<words::copy_outcome>& copy) {
  if (!copy) return words::report_not_written(why);
  if (copy->how != words::copy_outcome::state::failed) {
    return words::report_not_written_copy_written(why, copy->name);
  }
  std::string lines = words::report_not_written(why);
  if (!copy->left_behind.empty()) {
    lines += "\n" + words::temp_left_behind(copy->left_behind, copy->left_behind_reason);
  }
  return lines;
}

}  // namespace

int run_json(const std::vector<std::string>& args, console& io, file_access& files) {
  // The status tells a script what happened, also when the reader of the
  // output has gone before it was written.
  io.report_closed_output();
  const std::optional<json_request> asked = take_json_arguments(args, io);
  if (!asked) return json_exit_usage;

  words::json_run said;
  said.file = asked->course.save_name;
  save_image image;
  file_info save;
  course run(asked->course, [&]() -> std::optional<byte_span> {
    const file_status loaded = files.read_whole(said.file, largest_save, image, save);
    if (!loaded.ok) {
      said.load_failure =
          save.size > largest_save ? words::too_large(save.size, largest_save).text : loaded.reason;
      return std::nullopt;
    }
    return image.span();
  });
  if (asked->change) said.copy = write_copy(run, save, files);
  const bool copied = said.copy && said.copy->how != words::copy_outcome::state::failed;
  io.print(words::json_report(run.findings(), said) + "\n");
  std::string why;
  if (!io.flush(why)) {  // a reader that got no document must not be told it all went well
    io.print_error(report_failure(why, said.copy) + "\n");
    return json_exit_other;
  }

  const bool ready = run.findings().outcome == course_outcome::ready;
  return ready && (!asked->change || copied) ? json_exit_ready : json_exit_other;
}

}  // namespace quorvel
