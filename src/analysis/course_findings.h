#pragma once

// What the course of a run (save_analysis.h) gives back, as values: its
// findings, in the order a run reports them, and the corrected copy.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/forecast.h"
#include "analysis/game_day.h"
#include "analysis/games.h"
#include "analysis/value_scan.h"
#include "save/byte_view.h"

namespace quorvel {

// How far a run got.
enum class course_outcome {
  bad_name,    // the file's own name has an extension other than ".sav" or ".srm"
  not_loaded,  // the file could not be read
  blank,       // the file holds no save yet: its flash image is all 0x00 or all 0xFF
  invalid,     // no valid slot, or a party size above 6
  no_quorvel,  // read as a game without the value
  ready,       // value and matches found
};

// Whether a ready run offers the change, or why not.
enum class change_offer {
  offered,
  damaged,      // neither slot is intact: the game would not load the save, and a copy whose
                // section 2 is summed afresh would make its damage look whole
  no_creature,  // the party is empty: there is no PID to set the value to
  wrong_game,   // read as another game than the save tells: the copy would change other data
};

// The days to come on which the value matches a creature of the save.
struct forecast_findings {
  forecast_span span;               // the days asked for, and those the game's clock leaves
  std::vector<forecast_day> found;  // within the days forecast, from tomorrow on
};

// What a run found, as values, in the order a run reports them.
struct course_findings {
  course_outcome outcome = course_outcome::bad_name;
  // bad_name: the name is an emulator's savestate's; invalid: the file, which
  // holds no save, begins as an emulator's savestate does.
  bool savestate = false;
  const game* told = nullptr;     // the game the save tells, once a slot was mapped
  const game* read_as = nullptr;  // the game it is read as: the user's choice, or the told one
  bool game_chosen = false;       // the user chose the game to read the save as
  std::string load_failure;       // not_loaded: the system's reason, when the front end knows it
  // Once a slot was mapped: the slot read is intact, and the other one holds a
  // signed section of a newer save, whose write was cut short.
  bool newest_lost = false;
  // Once a slot was mapped: neither slot is intact, so the game would not
  // load the file; the slot read is the newer one.
  bool damaged = false;
  std::uint16_t value = 0;  // from here on, only when ready
  std::vector<creature_place> matches;
  change_offer offer = change_offer::offered;
  std::uint16_t new_value = 0;  // the PID low half of party slot 1 (0 for an empty party)
  std::optional<forecast_findings> forecast;  // when asked for
  // When the day that the value holds for ends, or why it stays: for a ready
  // run read as the game the save tells, of a save the game would load.
  std::optional<game_day> day;
  // A copy for a later day was asked for and the change is offered, but no
  // such copy is made, for this reason.
  std::optional<later_copy_refusal> later_refused;
  // The days after the game's day now of the copy for a later day, when one
  // was asked for and is offered.
  std::optional<unsigned> play_in;

  // The game told from the save, when the user chose none and a slot was mapped.
  const game* detected() const { return game_chosen ? nullptr : told; }
};

// The corrected copy: the loaded bytes, changed in place, and its name.
struct value_copy {
  std::string name;
  std::uint16_t checksum = 0;  // section 2's, refreshed
  byte_view bytes;
  std::optional<unsigned> play_in;  // a copy for the game's day so many days after the day now
  // The whole daily state written, for a copy for a later day or for the
  // game's day now when days have begun since the save's.
  std::optional<std::uint32_t> state_written;
};

}  // namespace quorvel
