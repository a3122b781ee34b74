#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "save/game_profile.h"
#include "save/save_image.h"

namespace quorvel {

class console;
class file_access;

// The state of one run, from the command line to the end-of-run wait.
struct run_state {
  std::optional<game_family> game_option;
  std::string save_arg;
  save_image image;
  std::size_t slot_base = 0;
  section_map sections{};
  game_profile profile{};
};

// One whole run of the tool. `args` holds the command line as typed, the
// program's own name first. Returns the exit status, which is always 0.
int run_session(const std::vector<std::string>& args, console& io, file_access& files);

// Prints the closing prompt and waits for any character other than NUL, or the
// end of input.
void wait_for_enter(console& io);

}  // namespace quorvel
