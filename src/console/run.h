#pragma once

#include <string>
#include <vector>

namespace quorvel {

class console;
class file_access;

// One whole run of the tool. `args` holds the command line as typed, the
// program's own name first. Returns the exit status, which is always 0 but
// for a --json run (see run_json). "--help" or "--version" as the first
// argument prints that alone.
int run_session(const std::vector<std::string>& args, console& io, file_access& files);

}  // namespace quorvel
