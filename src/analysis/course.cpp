/*
 * Takes a save through one run, from name check to loading, container, slot, game, party size and
 * matches, and on request changes it. The constructor sets the outcome before each stage to what a
 * failure there means, so an early return leaves the right one. `change` then reuses the flash
 * image, save and profile it stored.
 */
#include "analysis/course.h"

#include <utility>

#include "analysis/value_change.h"

namespace quorvel {

course::course(course_request request, const save_loader& load) : request_(std::move(request)) {
  if (!has_save_extension(request_.save_name)) return;
  findings_.outcome = course_outcome::not_loaded;
  const std::optional<byte_span> bytes = load();
  if (!bytes) return;
  bytes_ = *bytes;

  findings_.outcome = course_outcome::invalid;
  flash_ = decode_container(bytes_);
  const std::optional<mapped_save> save = mapped_save_of(flash_.bytes.view());
  if (!save) return;
  save_ = *save;

  // The user's choice wins without reading the game code.
  const game& chosen = request_.game ? game_of(*request_.game) : game_told_by(save_);
  if (!request_.game) findings_.detected = &chosen;
  if (!chosen.profile) {
    findings_.outcome = course_outcome::no_quorvel;
    return;
  }
  profile_ = *chosen.profile;

  const std::optional<unsigned> party_size = check_party_size(save_);
  // The outcome is still `invalid` here, though the game and its profile are already settled.
  if (!party_size) return;
  findings_.outcome = course_outcome::ready;
  findings_.value = read_value(save_, profile_);
  const std::vector<creature> creatures = examined_creatures(save_, profile_, *party_size);
  findings_.matches = matching_places(creatures, findings_.value);
  findings_.new_value = new_value_of(save_);
  if (request_.forecast_days) {
    const forecast_span span =
        forecast_span_of(read_update_day(save_, profile_), *request_.forecast_days);
    // Days count from 1, the day after the state read; with 30 asked and a limit of 12,
    // `span.days` is 12.
    findings_.forecast =
        forecast_findings{span, forecast(creatures, read_daily_state(save_, profile_), span.days)};
  }
}

std::optional<value_copy> course::change() {
  if (findings_.outcome != course_outcome::ready) return std::nullopt;
  value_copy copy;
  copy.checksum = change_value(flash_.bytes, save_, profile_, findings_.new_value);
  // Must follow `change_value`, which edits the flash image, since the copy returned views
  // `bytes_`.
  encode_container(flash_, bytes_);
  copy.name = output_name(request_.save_name, findings_.new_value, request_.units);
  copy.bytes = bytes_.view();
  return copy;
}

}  // namespace quorvel
