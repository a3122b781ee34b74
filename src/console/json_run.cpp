#include "console/json_run.h"

#include <optional>

#include "analysis/course.h"
#include "console/console.h"
#include "console/file_access.h"
#include "words/json_report.h"
#include "words/options.h"
#include "words/words.h"

namespace quorvel {

namespace {

// Makes the change, when the course offers it, and writes the copy by the
// same path as a yes.
std::optional<words::copy_outcome> write_copy(save_analysis& analysis, file_access& files) {
  const std::optional<value_copy> copy = analysis.change();
  if (!copy) return std::nullopt;
  return words::copy_outcome{copy->name, copy->checksum,
                             write_file_safely(files, copy->name, copy->bytes), copy->play_in,
                             copy->state_written};
}

}  // namespace

int run_json(const request& asked, console& io, file_access& files) {
  switch (asked.refused) {
    case refusal::usage:
      io.print_error(words::json_usage(asked.program) + "\n");
      return json_exit_usage;
    case refusal::bad_value:
      io.print_error(words::value_refused(*asked.refused_option).text + "\n");
      return json_exit_usage;
    case refusal::none:
      break;
  }

  words::json_run_facts said;
  said.file = asked.course.save_name;
  said.play_in = asked.course.play_in;
  const std::optional<course_findings> refused = refused_name(asked.course);
  file_bytes bytes;
  std::optional<save_analysis> analysis;
  if (!refused) analysis.emplace(asked.course, load_save(files, said.file, bytes));
  const course_findings& found = refused ? *refused : analysis->findings();
  if (asked.change && analysis) said.copy = write_copy(*analysis, files);
  io.print(words::json_report(found, said) + "\n");
  std::string why;
  if (!io.flush(why)) {  // a reader that got no document must not be told it all went well
    io.print_error(words::report_not_written(why) + "\n");
    return json_exit_other;
  }

  const bool ready = found.outcome == course_outcome::ready;
  const bool copied = said.copy && said.copy->written.result != write_result::failed;
  return ready && (!asked.change || copied) ? json_exit_ready : json_exit_other;
}

}  // namespace quorvel
