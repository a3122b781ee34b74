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

  examined_ = examine_save(bytes_.view(), request_.game);
  if (examined_.detected) findings_.detected = &game_of(*examined_.detected);
  switch (examined_.outcome) {
    case save_outcome::invalid:
      findings_.outcome = course_outcome::invalid;
      return;
    case save_outcome::no_quorvel:
      findings_.outcome = course_outcome::no_quorvel;
      return;
    case save_outcome::ready:
      break;
  }
  findings_.outcome = course_outcome::ready;
  findings_.value = examined_.value;
  findings_.matches = examined_.matches;
  findings_.new_value = examined_.new_value;
  if (request_.forecast_days) {
    const unsigned days = *request_.forecast_days;
    findings_.forecast = forecast_findings{
        days, forecast(examined_.creatures, examined_.daily_state, days)};
  }
}

std::optional<value_copy> course::change() {
  if (findings_.outcome != course_outcome::ready) return std::nullopt;
  value_copy copy;
  copy.checksum = change_value(bytes_, examined_.save, examined_.profile, findings_.new_value);
  copy.name = output_name(request_.save_name, findings_.new_value, request_.units);
  copy.bytes = bytes_.view();
  return copy;
}

}  // namespace quorvel
