#pragma once

// What a front end hands the course of a run (save_analysis.h): what the user
// asked, and the file it read.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/game_day.h"
#include "analysis/save_name.h"
#include "calendar/calendar.h"
#include "save/byte_view.h"
#include "save/game_profile.h"

namespace quorvel {

// The most bytes any front end reads from a file: far more than any save
// holds (the games' flash is 128 KiB), so that a larger file is refused from
// its length alone, before room is made for it.
inline constexpr std::uint64_t largest_save = 16u << 20;

// What a front end asks of a run.
struct course_request {
  std::string save_name;                 // as the user gave it; the copy's name is made from it
  name_units units = name_units::bytes;  // the front end's path rules (`path_rules`)
  folder_marks folders = folder_marks::slash;  // where the file's own name begins
  std::optional<game_family> game;             // the user's choice; none: told from the save
  std::optional<unsigned> forecast_days;       // a forecast of so many days, when asked
  std::optional<unsigned> play_in;  // a copy for the game's day so many days after the day now
  // The moment of the run, read once by the front end; the epoch, before any
  // save's day, when it gives none.
  clock_now now;
};

// What a front end got when it read the file whose name passed: its bytes, or
// none and, when it knows it, why.
struct loaded_file {
  std::optional<byte_span> bytes;
  std::string failure;                // the system's reason
  std::optional<wall_time> modified;  // when the file was last written, by this computer's
                                      // clock in its local time, when the front end knows it
};

}  // namespace quorvel
