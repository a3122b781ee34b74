#pragma once

#include <cstddef>

#include "save/save_image.h"

namespace quorvel {

class console;
struct run_state;

enum class game_family { ruby_sapphire, emerald, firered_leafgreen };

// Where one game keeps the Quorvel value (section 2) and the two Day Care
// records (section 4), as offsets from the start of those sections.
struct game_profile {
  std::size_t value_offset = 0;
  std::size_t daycare_first = 0;
  std::size_t daycare_second = 0;
};

// The offsets of Ruby/Sapphire or Emerald. Fire Red/Leaf Green has no profile;
// it is given the Ruby/Sapphire one only when the user asked for that game.
game_profile profile_for(game_family family);

// Reads the game code of section 0, prints the family's message as a line and
// returns the family.
game_family detect_game(byte_view image, std::size_t slot_base, const section_map& map,
                        console& out);

// The game stage: sets the run's profile from the game option, or else from
// the game code. False (stop) for a Fire Red/Leaf Green save.
bool resolve_game(run_state& run, console& out);

}  // namespace quorvel
