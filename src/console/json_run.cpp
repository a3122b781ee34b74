#include "console/json_run.h"

#include <optional>

#include "analysis/save_analysis.h"
#include "command_line/help.h"
#include "console/console.h"
#include "console/save_file.h"
#include "text/names.h"
#include "words/json_report.h"
#include "words/words.h"

namespace quorvel {

namespace {

// Makes the change, when the course offers it, and writes the copy by the
// same path as a yes.
std::optional<words::copy_outcome> write_copy(save_analysis& analysis, const file_info& save,
                                              file_access& files) {
  const std::optional<value_copy> copy = analysis.change();
  if (!copy) return std::nullopt;
  return words::copy_outcome{copy->name, copy->checksum,
                             write_file_safely(files, copy->name, copy->bytes, save.permissions),
                             copy->play_in, copy->state_written};
}

// The error stream's lines when the document could not be written: why, and
// what became of the copy, which the document would have said; its names as
// the console shows them.
std::string report_failure(const std::string& why, const std::optional<words::copy_outcome>& copy,
                           name_units units) {
  if (!copy) return words::report_not_written(why);
  const write_outcome& written = copy->written;
  if (written.result != write_result::failed) {
    return words::report_not_written_copy_written(why, shown_name(copy->name, units));
  }
  std::string lines = words::report_not_written(why);
  if (!written.left_behind.empty()) {
    lines += "\n" + words::temp_left_behind(shown_name(written.left_behind, units),
                                            written.left_behind_reason);
  }
  return lines;
}

// The save `path` read for the course; a file too long to be read fails with
// the line that says how long it is.
loaded_file load_for_report(file_access& files, const std::string& path, file_bytes& bytes,
                            file_info& save) {
  loaded_file loaded = load_save(files, path, bytes, save);
  if (!loaded.bytes && save.size > largest_save) {
    loaded.failure = words::too_large(save.size, largest_save).text;
  }
  return loaded;
}

}  // namespace

int run_json(const request& asked, console& io, file_access& files) {
  // The status tells a script what happened, also when the reader of the
  // output has gone before it was written.
  io.report_closed_output();
  if (asked.refused != refusal::none) {
    io.print_error((asked.refused == refusal::usage
                        ? words::json_usage(shown_name(asked.program, asked.course.units))
                        : words::command_refused(asked)) +
                   "\n");
    return json_exit_usage;
  }

  words::json_run_facts said;
  said.file = asked.course.save_name;
  said.play_in = asked.course.play_in;
  const std::optional<course_findings> refused = refused_name(asked.course);
  file_bytes bytes;
  file_info save;
  std::optional<save_analysis> analysis;
  if (!refused) analysis.emplace(asked.course, load_for_report(files, said.file, bytes, save));
  const course_findings& found = refused ? *refused : analysis->findings();
  if (asked.change && analysis) said.copy = write_copy(*analysis, save, files);
  io.print(words::json_report(found, said) + "\n");
  std::string why;
  if (!io.flush(why)) {  // a reader that got no document must not be told it all went well
    io.print_error(report_failure(why, said.copy, asked.course.units) + "\n");
    return json_exit_other;
  }

  const bool ready = found.outcome == course_outcome::ready;
  const bool copied = said.copy && said.copy->written.result != write_result::failed;
  return ready && (!asked.change || copied) ? json_exit_ready : json_exit_other;
}

}  // namespace quorvel
