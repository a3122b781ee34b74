/*
 * Runs one save through a fixed chain of checks and gathers the results in one findings record.
 * The constructor sets an outcome before each check that can fail, so an early return leaves the
 * right one standing. What it learns on the way, namely the flash image, the slot, the profile,
 * the daily state and the days begun, stays in members. `change` later builds on these and writes
 * through the image into the caller's buffer, so it reads nothing from the file again.
 */
#include "analysis/save_analysis.h"

#include <utility>

#include "analysis/value_change.h"
#include "save/blank_flash.h"
#include "save/savestate_file.h"

namespace quorvel {

std::optional<course_findings> refused_name(const course_request& request) {
  if (has_save_extension(request.save_name, request.folders)) return std::nullopt;
  course_findings found;
  found.outcome = course_outcome::bad_name;
  found.game_chosen = request.game.has_value();
  found.savestate = is_savestate_name(request.save_name);
  return found;
}

save_analysis::save_analysis(course_request request, const loaded_file& file)
    : request_(std::move(request)) {
  findings_.game_chosen = request_.game.has_value();
  findings_.outcome = course_outcome::not_loaded;
  if (!file.bytes) {
    findings_.load_failure = file.failure;
    return;
  }
  bytes_ = *file.bytes;

  // Stands for each return below that sets no other outcome, including a party size that cannot be
  // read.
  findings_.outcome = course_outcome::invalid;
  flash_ = decode_container(bytes_);
  const std::optional<mapped_save> save = mapped_save_of(flash_.bytes.view());
  if (!save) {
    // No blank image maps, so only a file that does not map is looked at
    // whole; and only such a file is told as a savestate by its first bytes,
    // so that no save is ever refused for them.
    if (is_blank_flash(flash_.bytes.view())) {
      findings_.outcome = course_outcome::blank;
    } else {
      findings_.savestate = is_savestate_file(bytes_.view());
    }
    return;
  }
  save_ = *save;
  findings_.newest_lost = newer_save_lost(save_);
  findings_.damaged = !save_.intact;

  // The save is read as the user asks; what it tells is known either way.
  const game& told = game_told_by(save_);
  // Both rows come from the static table of `games`, so the pointers kept in the findings stay
  // good after this object is gone.
  const game& read_as = request_.game ? game_of(*request_.game) : told;
  findings_.told = &told;
  findings_.read_as = &read_as;
  if (!read_as.profile) {
    findings_.outcome = course_outcome::no_quorvel;
    return;
  }
  profile_ = *read_as.profile;

  const std::optional<unsigned> party_size = party_size_of(save_);
  // The game is already in the findings here, so a party of 7 ends as invalid yet still names its
  // game.
  if (!party_size) return;
  findings_.outcome = course_outcome::ready;
  findings_.value = read_value(save_, profile_);
  const std::vector<creature> creatures = examined_creatures(save_, profile_, *party_size);
  findings_.matches = matching_places(creatures, findings_.value);
  // The order decides which reason is told when several hold: a damaged save with a party of 0 is
  // told as damaged.
  if (findings_.damaged) {
    findings_.offer = change_offer::damaged;
  } else if (read_as.family != told.family) {
    findings_.offer = change_offer::wrong_game;  // the value's bytes are another game's data
  } else if (*party_size == 0) {
    findings_.offer = change_offer::no_creature;
  }
  if (*party_size > 0) findings_.new_value = new_value_of(save_);
  today_state_ = read_daily_state(save_, profile_);
  if (read_as.family == told.family && !findings_.damaged) {
    // Read as another game, the clock's bytes are another game's data too; a
    // save the game would not load takes no daily step.
    save_time_evidence evidence;
    evidence.footer = clock_footer(bytes_.view());
    evidence.footer_latch = clock_footer_latch(bytes_.view());
    evidence.file_time = file.modified;
    evidence.clock_may_skip_2000 = told.clock_may_skip_2000;
    game_day day = game_day_of(read_save_clock(save_, profile_), evidence, request_.now);
    days_begun_ = day.days_begun;
    day.value_now = value_of_state(daily_state_after(today_state_, days_begun_));
    findings_.day = day;
  }
  // An offer still standing means an undamaged save read as its own game, so the day above has
  // been worked out.
  if (request_.play_in && findings_.offer == change_offer::offered && findings_.day) {
    findings_.later_refused = later_copy_refused(*findings_.day, *request_.play_in);
    if (!findings_.later_refused) findings_.play_in = request_.play_in;
  }
  if (request_.forecast_days) {
    const forecast_span span =
        findings_.day ? forecast_span_of(*findings_.day, *request_.forecast_days)
                      : forecast_span_of(read_update_day(save_, profile_), *request_.forecast_days);
    // Without a day, `days_begun_` is still 0 and the forecast starts from the state as saved.
    const std::uint32_t now_state = daily_state_after(today_state_, days_begun_);
    findings_.forecast = forecast_findings{span, forecast(creatures, now_state, span.days)};
  }
}

std::optional<value_copy> save_analysis::change() {
  if (findings_.outcome != course_outcome::ready || findings_.offer != change_offer::offered) {
    return std::nullopt;
  }
  if (findings_.later_refused) return std::nullopt;
  value_copy copy;
  const unsigned later = request_.play_in.value_or(0);
  // With 10 days begun since the save and a copy asked for 3 days on, the state must reach the new
  // value after 13 steps. With 0 steps the value alone is written.
  const unsigned steps = days_begun_ + later;
  if (steps > 0) {
    const std::uint32_t state = state_for_later_day(today_state_, findings_.new_value, steps);
    copy.checksum = change_daily_state(flash_.bytes, save_, profile_, state);
    copy.state_written = state;
  } else {
    copy.checksum = change_value(flash_.bytes, save_, profile_, findings_.new_value);
  }
  if (request_.play_in) {
    copy.name = later_copy_name(request_.save_name, findings_.new_value, later, request_.units,
                                request_.folders);
    copy.play_in = later;
  } else {
    copy.name =
        output_name(request_.save_name, findings_.new_value, request_.units, request_.folders);
  }
  // A view of the whole loaded file, container included, which already holds the change.
  copy.bytes = bytes_.view();
  return copy;
}

}  // namespace quorvel
