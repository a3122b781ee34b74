#pragma once

// The games the tool knows, one row each: the command line's game options, the page's
// game list, the detection message and the offsets all come from this table.
// A new game is a new row (and, when its saves carry a new game code, the rule
// of `detect_game` that tells them).

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "save/game_profile.h"
#include "save/slots.h"

namespace quorvel {

struct game {
  game_family family;                   // what `detect_game` says of the game's saves
  std::string_view key;                 // the game's name for a program, as the page's choice
  std::string_view name;                // the game's name as the messages say it
  std::string_view options;             // the letters of its command-line options ("rs": -r and -s)
  std::optional<game_profile> profile;  // none: the game keeps no Quorvel value
  // The calendar of its clock: the first releases of Ruby and Sapphire (English
  // 1.0 and 1.1) count the cartridge's clock without the 366 days of 2000, so
  // that the day count falls back from 366 to 1 on the clock's 2001-01-01 (seen
  // in the game, built from the public decompilation, run on real saves).
  bool clock_may_skip_2000 = false;
};

inline constexpr std::size_t game_count = 3;

// Every game, in the order the page lists them.
const std::array<game, game_count>& games();

// The row of `family`.
const game& game_of(game_family family);

// The game a save's code tells (by `detect_game`).
const game& game_told_by(const mapped_save& save);

// The game whose key is `key`, if any.
const game* game_with_key(std::string_view key);

}  // namespace quorvel
