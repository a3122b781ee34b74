#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/forecast.h"
#include "analysis/value_scan.h"
#include "save/byte_view.h"
#include "save/game_profile.h"
#include "save/save_image.h"

namespace quorvel {

// The game stage: the family told from the save's game code when no option
// named one, and the profile to read the save with; no profile for a Fire
// Red/Leaf Green save told so.
struct game_resolution {
  std::optional<game_family> detected;  // none when the option decided
  std::optional<game_profile> profile;
};

// An option wins without reading the game code; otherwise the code decides.
game_resolution resolve_game(const mapped_save& save, std::optional<game_family> option);

// How far a save got through the analysis.
enum class save_outcome {
  invalid,     // no valid slot, or a party size outside 1 to 6
  no_quorvel,  // a Fire Red/Leaf Green save told from its game code
  ready,       // value and matches found; the change can be offered
};

// Everything the analysis finds in one save, in the order a run reports it.
struct save_findings {
  save_outcome outcome = save_outcome::invalid;
  std::optional<game_family> detected;  // set when the game was told from the save
  mapped_save save;                     // valid from a mapped slot on
  game_profile profile;                 // from here on, only when ready
  unsigned party_size = 0;
  std::uint16_t value = 0;
  std::vector<creature> creatures;  // every creature the scan examined
  std::vector<creature_place> matches;
  std::uint16_t new_value = 0;    // the PID low half of party slot 1
  std::uint32_t daily_state = 0;  // today's state, of which the value is the high half
  std::uint16_t update_day = 0;   // the day of the game's clock of the last daily update
};

// Maps the save, resolves the game, checks the party size and scans for the
// value. Reads only `image`, which must outlive the findings.
save_findings examine_save(byte_view image, std::optional<game_family> option);

}  // namespace quorvel
