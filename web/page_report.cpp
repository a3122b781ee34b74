#include "web/page_report.h"

#include "analysis/findings.h"
#include "analysis/forecast.h"
#include "analysis/save_name.h"
#include "analysis/value_change.h"
#include "save/byte_view.h"
#include "words/words.h"

namespace quorvel::web {

namespace {

std::optional<game_family> option_of(game_choice game) {
  switch (game) {
    case game_choice::ruby_sapphire:
      return game_family::ruby_sapphire;
    case game_choice::emerald:
      return game_family::emerald;
    case game_choice::detect:
      break;
  }
  return std::nullopt;
}

// A browser names files in UTF-16, as Windows does: the copy's name drops
// four of those characters, never half of one.
constexpr name_units page_name_units = name_units::utf16;

}  // namespace

game_choice game_choice_of(int number) {
  switch (number) {
    case 1:
      return game_choice::ruby_sapphire;
    case 2:
      return game_choice::emerald;
    default:
      return game_choice::detect;
  }
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

save_report report_save(const chosen_file& file, game_choice game, long forecast_days) {
  save_report report;
  if (!has_save_extension(file.name)) {
    report.lines = lines_of(words::only_save_files());
    return report;
  }
  if (!file.readable) {
    report.lines = lines_of(words::file_loading_failed());
    return report;
  }
  const save_findings found = examine_save(byte_view(file.bytes, file.length), option_of(game));
  report.lines = lines_of(words::findings(found));
  if (found.outcome != save_outcome::ready) return report;

  report.change_label = words::change_button(found.new_value);
  if (forecast_days < 1 || forecast_days > static_cast<long>(max_forecast_days)) {
    report.forecast = lines_of(words::page_bad_forecast_days());
    return report;
  }
  const forecast_span span =
      forecast_span_of(found.update_day, static_cast<unsigned>(forecast_days));
  report.forecast =
      lines_of(words::forecast(forecast(found.creatures, found.daily_state, span.days), span));
  return report;
}

std::optional<corrected_copy> correct_save(const chosen_file& file, game_choice game) {
  if (!has_save_extension(file.name) || !file.readable) return std::nullopt;
  corrected_copy copy;
  copy.bytes.assign(file.bytes, file.bytes + file.length);
  const byte_view image(copy.bytes.data(), copy.bytes.size());
  const save_findings found = examine_save(image, option_of(game));
  if (found.outcome != save_outcome::ready) return std::nullopt;

  const std::uint16_t checksum = change_value(byte_span(copy.bytes.data(), copy.bytes.size()),
                                              found.save, found.profile, found.new_value);
  copy.name = output_name(file.name, found.new_value, page_name_units);
  // One console line holds the change and the "done!" of the save.
  copy.lines = lines_of(words::changing_value(checksum) + words::handed_to_browser(copy.name));
  return copy;
}

}  // namespace quorvel::web
