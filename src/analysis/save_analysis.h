#pragma once

// The course of one run, the same for every front end, in two steps: first
// the name check; then, on the bytes the front end read from the file, the
// container, the slot and sections, the game, the party size, the value and
// its matches, the change offered and the forecast asked for; and on request
// the change itself. A front end adds only its own dialogue around it: it
// hands in a request (course_request.h) and reads the findings
// (course_findings.h).

#include <cstdint>
#include <optional>

#include "analysis/course_findings.h"
#include "analysis/course_request.h"
#include "save/byte_view.h"
#include "save/container.h"
#include "save/game_profile.h"
#include "save/slots.h"

namespace quorvel {

// The first step: the findings of a run whose file is not read for its name
// (outcome bad_name), or nothing when the name passes and the file is to be read.
std::optional<course_findings> refused_name(const course_request& request);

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
  std::uint32_t today_state_ = 0;  // as the save holds it
  unsigned days_begun_ = 0;        // the steps the game makes when it next loads the save
  course_findings findings_;
};

}  // namespace quorvel
