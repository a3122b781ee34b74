#include "analysis/games.h"

namespace quorvel {

const std::array<game, game_count>& games() {
  // Each row's name and option letters:
  // fixed text: keep byte for byte, typos included
  static const std::array<game, game_count> table{{
      {game_family::ruby_sapphire, "ruby_sapphire", "Ruby/Sapphire", "rs", ruby_sapphire_profile,
       true},
      {game_family::emerald, "emerald", "Emerald", "e", emerald_profile, false},
      {game_family::firered_leafgreen, "firered_leafgreen", "Fire Red/Leaf Green", "",
       std::nullopt, false},
  }};
  return table;
}

const game& game_of(game_family family) {
  for (const game& g : games()) {
    if (g.family == family) return g;
  }
  return games().front();  // every family has its row; see the tests
}

const game& game_told_by(const mapped_save& save) { return game_of(detect_game(save)); }

const game* game_with_key(std::string_view key) {
  for (const game& g : games()) {
    if (g.key == key) return &g;
  }
  return nullptr;
}

}  // namespace quorvel
