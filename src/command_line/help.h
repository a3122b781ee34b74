#pragma once

// The command line's own words, written from the table of options when they
// are said: the usage texts, the line for a command line that is refused, and
// --help. A run that reads its save builds none of them.

#include <string>

#include "command_line/command_line.h"

namespace quorvel::words {

// A dialogue run whose command line does not name one save, as the console
// prints it, with the line after it that points at --help; `program` is
// argument 0 as the console shows it.
std::string usage(const std::string& program, const catalogue& cat = english_catalogue());

// A --json command line of none of its forms, as one line without a line
// end; `program` is argument 0 as the console shows it.
std::string json_usage(const std::string& program, const catalogue& cat = english_catalogue());

// Why the command line of `asked` is refused (but for its usage), as one line
// without a line end; the words typed in it as the console shows names.
std::string command_refused(const request& asked, const catalogue& cat = english_catalogue());

// --help: every form of the command line and what each option does.
std::string help(const catalogue& cat = english_catalogue());

}  // namespace quorvel::words
