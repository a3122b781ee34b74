#pragma once

// The course of one run, the same for every front end, in two steps: first
// the name check; then, on the bytes the front end read from the file, the
// container, the slot and sections, the game, the party size, the value and
// its matches, the change offered and the forecast asked for; and on request
// the change itself. A front end adds only its own dialogue around it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/forecast.h"
#include "analysis/game_day.h"
#include "analysis/games.h"
#include "analysis/save_name.h"
#include "analysis/value_scan.h"
#include "save/byte_view.h"
#include "save/container.h"
#include "save/game_profile.h"
#include "save/slots.h"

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
  std::optional<unsigned> play_in;             // a copy for the game's day so many days from now
};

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

  // The game told from the save, when the user chose none and a slot was mapped.
  const game* detected() const { return game_chosen ? nullptr : told; }
};

// The corrected copy: the loaded bytes, changed in place, and its name.
struct value_copy {
  std::string name;
  std::uint16_t checksum = 0;  // section 2's, refreshed
  byte_view bytes;
  std::optional<unsigned> play_in;             // a copy for the game's day so many days from now,
  std::optional<std::uint32_t> state_written;  // with this whole daily state written
};

// How the write of a whole file ended.
enum class write_result {
  saved,                   // in place under its name, and on the disk
  saved_folder_unflushed,  // in place, but its folder could not be flushed to the disk,
                           // so a crash could still bring the old entry back
  failed,                  // not in place: a file of that name is as it was
};

// A write's result, with the system's text for what went wrong unless it saved.
struct write_outcome {
  write_result result = write_result::saved;
  std::string reason;
  // After a failure: the temporary file that could not be removed, and the
  // system's text for why; empty when nothing was left behind.
  std::string left_behind;
  std::string left_behind_reason;

  static write_outcome saved() { return {}; }
  static write_outcome folder_unflushed(std::string why) {
    return {write_result::saved_folder_unflushed, std::move(why), {}, {}};
  }
  static write_outcome failure(std::string why) {
    return {write_result::failed, std::move(why), {}, {}};
  }
};

// The first step: the findings of a run whose file is not read for its name
// (outcome bad_name), or nothing when the name passes and the file is to be read.
std::optional<course_findings> refused_name(const course_request& request);

// What a front end got when it read the file whose name passed: its bytes, or
// none and, when it knows it, why.
struct loaded_file {
  std::optional<byte_span> bytes;
  std::string failure;                // the system's reason
  std::optional<wall_time> modified;  // when the file was last written, by this computer's
                                      // clock in its local time, when the front end knows it
};

// The second step: what the loaded file holds. The change writes into its
// bytes, which are the caller's: they must stay while `change` may be called.
class save_analysis {
 public:
  save_analysis(course_request request, const loaded_file& file);

  const course_findings& findings() const { return findings_; }

  // Sets the value to the PID low half of party slot 1 and refreshes section
  // 2's checksum, in the flash image and so in the loaded bytes, on which it
  // is a window; nothing unless the run is ready and offers the change. For
  // a copy for a later day, it writes the whole daily state that the game's
  // steps until that day bring to that value, unless `later_refused`.
  std::optional<value_copy> change();

 private:
  course_request request_;
  byte_span bytes_;
  flash_image flash_;     // read out of `bytes_`, from a loaded file on
  mapped_save save_;      // from a mapped slot on
  game_profile profile_;  // when ready
  std::uint32_t today_state_ = 0;
  course_findings findings_;
};

}  // namespace quorvel
