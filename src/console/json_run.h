#pragma once

#include "command_line/command_line.h"

namespace quorvel {

class console;
class file_access;

// Exit statuses of a --json run.
inline constexpr int json_exit_ready = 0;  // the save was read (and any copy asked for written)
inline constexpr int json_exit_other = 1;  // any other outcome, or no copy written
inline constexpr int json_exit_usage = 2;  // a command line of none of its forms

// A --json run, as the command line asked for it (`parse_command_line`): it
// runs the course on the save, with the forecast if asked, and prints its
// report as one JSON document and a line end on standard output, and nothing
// else: no banner, no question, no wait, and no input is read. With "--change" it makes
// the change when the course offers it and writes the copy as a yes does.
// A command line of none of these forms prints one line on the error stream
// and no document. Returns one of the exit statuses above.
int run_json(const request& asked, console& io, file_access& files);

}  // namespace quorvel
