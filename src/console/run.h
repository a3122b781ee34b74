#pragma once

#include <string>
#include <vector>

#include "analysis/game_day.h"
#include "analysis/save_name.h"
#include "text/catalogue.h"

namespace quorvel {

class console;
class file_access;

// One whole run of the tool. `args` holds the command line as typed, the
// program's own name first; `paths` are the rules of the system's names; `now`
// is the moment the run started, read once by the caller. Returns the exit status,
// which is always 0 but for a --json run (see run_json). "--help", "-h" or "--version" anywhere
// before a "--" prints that alone. The dialogue, --help and --version speak the
// language of `cat`; a --json run is English whatever it is.
int run_session(const std::vector<std::string>& args, const path_rules& paths,
                const clock_now& now, console& io, file_access& files,
                const catalogue& cat = english_catalogue());

}  // namespace quorvel
