/*
 * Takes one save through mapping, choice of game, party size check and value scan, each stage
 * feeding the next, and returns early with the findings gathered so far when a stage fails.
 */
#include "analysis/findings.h"

#include "analysis/value_change.h"

namespace quorvel {

game_resolution resolve_game(const mapped_save& save, std::optional<game_family> option) {
  game_resolution resolution;
  if (option) {
    resolution.profile = profile_for(*option);
    return resolution;
  }
  const game_family family = detect_game(save);
  resolution.detected = family;
  // Fire Red/Leaf Green keeps `detected` but gets no profile, which examine_save turns into
  // no_quorvel.
  if (family != game_family::firered_leafgreen) resolution.profile = profile_for(family);
  return resolution;
}

save_findings examine_save(byte_view image, std::optional<game_family> option) {
  save_findings found;
  const std::optional<mapped_save> save = map_save(image);
  if (!save) return found;
  found.save = *save;

  const game_resolution game = resolve_game(found.save, option);
  found.detected = game.detected;
  if (!game.profile) {
    found.outcome = save_outcome::no_quorvel;
    return found;
  }
  found.profile = *game.profile;

  const std::optional<unsigned> party_size = check_party_size(found.save);
  // The outcome still has its default, invalid, although the save, `detected` and the profile are
  // already filled in.
  if (!party_size) return found;
  found.party_size = *party_size;
  found.value = read_value(found.save, found.profile);
  // Needs the checked party size; the matches then need both these creatures and the value.
  found.creatures = examined_creatures(found.save, found.profile, found.party_size);
  found.matches = matching_places(found.creatures, found.value);
  found.new_value = new_value_of(found.save);
  found.daily_state = read_daily_state(found.save, found.profile);
  found.update_day = read_update_day(found.save, found.profile);
  found.outcome = save_outcome::ready;
  return found;
}

}  // namespace quorvel
