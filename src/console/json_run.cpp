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
std::optional<words::copy_outcome> write_copy(save_analysis& analysis, file_access& files) {
  const std::optional<value_copy> copy = analysis.change();
  if (!copy) return std::nullopt;
  return words::copy_outcome{copy->name, copy->checksum,
                             write_file_safely(files, copy->name, copy->bytes)};
}

}  // namespace

int run_json(const std::vector<std::string>& args, console& io, file_access& files) {
  const std::optional<json_request> asked = take_json_arguments(args, io);
  if (!asked) return json_exit_usage;

  words::json_run_facts said;
  said.file = asked->course.save_name;
  const std::optional<course_findings> refused = refused_name(asked->course);
  file_bytes bytes;
  std::optional<save_analysis> analysis;
  if (!refused) analysis.emplace(asked->course, load_save(files, said.file, bytes));
  const course_findings& found = refused ? *refused : analysis->findings();
  if (asked->change && analysis) said.copy = write_copy(*analysis, files);
  io.print(words::json_report(found, said) + "\n");
  std::string why;
  if (!io.flush(why)) {  // a reader that got no document must not be told it all went well
    io.print_error(words::report_not_written(why) + "\n");
    return json_exit_other;
  }

  const bool ready = found.outcome == course_outcome::ready;
  const bool copied = said.copy && said.copy->written.result != write_result::failed;
  return ready && (!asked->change || copied) ? json_exit_ready : json_exit_other;
}

}  // namespace quorvel
