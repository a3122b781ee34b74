#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/course.h"
#include "save/game_profile.h"
#include "save/save_image.h"

namespace quorvel {

class console;
class file_access;

// The state of one run, from the command line to the end-of-run wait: the
// forecast asked for, the game option, the save argument and the image read
// from it.
struct run_state {
  std::optional<unsigned> forecast_days;  // a forecast run, instead of the change
  std::optional<game_family> game_option;
  std::string save_arg;
  save_image image;
};

// One whole run of the tool. `args` holds the command line as typed, the
// program's own name first. Returns the exit status, which is always 0.
// "--help" or "--version" as the first argument prints that alone.
int run_session(const std::vector<std::string>& args, console& io, file_access& files);

// The change stage: asks whether to set the Quorvel value to the PID low half
// of party slot 1 and, on a yes, changes the image and writes the whole of it
// beside the save, saying how that went.
void offer_value_change(course& run, console& io, file_access& files);

// Prints the closing prompt and waits for any character other than NUL, or the
// end of input; longest_unanswered_input NULs in a row end it too.
void wait_for_enter(console& io);

}  // namespace quorvel
