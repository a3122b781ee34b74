#pragma once

// The command line, read once by the table of options into one request.

#include <string>
#include <vector>

#include "words/options.h"

namespace quorvel {

// What `args` ask for: the command line as typed, the program's own name
// first. Each option counts only in its place: --help, --version and --json
// as the first argument, --forecast as the first or, after --json, the
// second, --play-in as the first or after --json --change, and --change only
// after --json. A dialogue run then takes
// [-r|-s|-e] SAVEFILE: a game option and a save, or a save alone, after which
// a second word is not read; a --json run takes them and nothing more.
// The save's name is read by `paths`, the rules of the system's names.
request parse_command_line(const std::vector<std::string>& args, const path_rules& paths);

}  // namespace quorvel
