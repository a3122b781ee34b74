#include "web/page_report.h"

#include <algorithm>
#include <utility>

#include "analysis/forecast.h"
#include "analysis/games.h"
#include "analysis/save_analysis.h"
#include "command_line/command_line.h"
#include "text/hex.h"
#include "text/json.h"
#include "text/names.h"
#include "web/download_name.h"
#include "words/day_words.h"
#include "words/words.h"

namespace quorvel::web {

namespace {

// A browser names files in UTF-16, as Windows does: the copy's name drops
// four of those characters, never half of one. The name is the file's own,
// without any folder.
constexpr path_rules page_paths{name_units::utf16, folder_marks::slash};

// The game the page's choice names, if it names one the save can be read as.
std::optional<game_family> chosen_game(const std::string& key) {
  const game* chosen = game_with_key(key);
  if (!chosen || !chosen->profile) return std::nullopt;
  return chosen->family;
}

std::vector<std::string> texts(const std::vector<words::line>& lines) {
  std::vector<std::string> out;
  for (const words::line& said : lines) out.push_back(said.text);
  return out;
}

// The page says first what a refused file is when it is a savestate, then
// the refusal: the console keeps the refusal first, after "Game not
// specified: ", which the page does not show.
std::vector<words::line> savestate_first(std::vector<words::line> lines) {
  std::stable_partition(lines.begin(), lines.end(), [](const words::line& said) {
    return said.kind == words::line_kind::savestate;
  });
  return lines;
}

// The request that the page's controls make: the file chosen, read as the
// game chosen, with the forecast of the days typed (none when they are not a
// number it takes) and, when asked, the change for the game day chosen. The
// days are taken by their range alone, without the table of options, whose
// help texts the page would then carry unshown.
request request_of(const page_request& page) {
  request asked;
  asked.course.save_name = page.name;
  asked.course.units = page_paths.units;
  asked.course.folders = page_paths.folders;
  asked.course.game = chosen_game(page.game);
  asked.course.forecast_days =
      days_between(page.forecast_days, least_forecast_days, max_forecast_days);
  if (page.play_in > 0) asked.course.play_in = page.play_in;
  asked.course.now = page.now;
  asked.change = page.make_copy;
  return asked;
}

// The game's day now, then each later one up to page_play_days for which a
// copy can be made; the day now alone when none can.
std::vector<std::string> play_days_of(const game_day* day, const catalogue& cat) {
  if (!day) return {};
  std::vector<std::string> days = {words::play_day_choice(*day, 0, cat)};
  for (unsigned later = 1; later <= page_play_days && !later_copy_refused(*day, later); ++later) {
    days.push_back(words::play_day_choice(*day, later, cat));
  }
  return days;
}

}  // namespace

page_answer answer_page(const page_request& page, const catalogue& cat) {
  page_answer answer;
  if (page.files != 1) {
    answer.report = texts({words::page_one_save_at_a_time(page.files, cat)});
    return answer;
  }
  const request asked = request_of(page);
  if (const std::optional<course_findings> refused = refused_name(asked.course)) {
    answer.report = texts(savestate_first(words::report(*refused, cat)));
    return answer;
  }
  save_analysis analysis(asked.course, {page.bytes, {}, page.modified});

  const course_findings& found = analysis.findings();
  answer.report = texts(words::report(found, cat));
  if (found.outcome == course_outcome::not_loaded && page.size > largest_save) {
    answer.report.push_back(words::page_too_large(page.size, largest_save, cat).text);
  }
  if (found.outcome != course_outcome::ready) return answer;

  const game_day* day = found.day ? &*found.day : nullptr;
  if (found.offer == change_offer::offered) {
    const bool for_day_now = day && words::copy_is_for_day_now(*day);
    const unsigned later = found.play_in.value_or(0);
    answer.change_label = words::change_button(found.new_value, later, for_day_now, cat);
    answer.play_days = play_days_of(day, cat);
  } else {
    answer.no_change = words::instead_of_change(found.offer, cat);
  }
  answer.days_refused = !found.forecast;
  answer.forecast = found.forecast ? texts(words::forecast(*found.forecast, day, cat))
                                   : texts({words::page_bad_forecast_days(cat)});
  if (asked.change) {
    const std::optional<value_copy> copy = analysis.change();
    if (copy && day) {
      const std::string name = download_name(copy->name);
      answer.copy = page_copy{
          name, words::copy_made(copy->checksum, name, words::copy_closing(*copy, found, cat), cat),
          words::copy_day_step(*day, copy->play_in.value_or(0), cat),
          words::change_button_done(found.new_value, copy->play_in.value_or(0),
                                    words::copy_is_for_day_now(*day), cat),
          words::page_copy_not_handed(cat)};
    }
  }
  return answer;
}

std::string answer_json(const page_answer& answer) {
  json::object out;
  out.add("report", json::strings(answer.report));
  out.add("change", answer.change_label ? json::string(*answer.change_label) : json::null);
  out.add("noChange", answer.no_change ? json::string(*answer.no_change) : json::null);
  out.add("playDays", json::strings(answer.play_days));
  out.add("forecast", json::strings(answer.forecast));
  out.add("daysRefused", json::boolean(answer.days_refused));
  if (answer.copy) {
    json::object copy;
    copy.add("name", json::string(answer.copy->name));
    copy.add("lines", json::strings(answer.copy->lines));
    copy.add("day", json::string(answer.copy->day));
    copy.add("done", json::string(answer.copy->done));
    copy.add("notHanded", json::string(answer.copy->not_handed));
    out.add("copy", copy.text());
  } else {
    out.add("copy", json::null);
  }
  return out.text();
}

std::string setup_json() {
  std::vector<std::string> choices;
  for (const game& g : games()) {
    if (!g.profile) continue;  // a save cannot be read as a game without the value
    json::object choice;
    choice.add("key", json::string(std::string(g.key)));
    choice.add("name", json::string(std::string(g.name)));
    choices.push_back(choice.text());
  }
  json::object days;
  days.add("least", json::number(least_forecast_days));
  days.add("most", json::number(max_forecast_days));
  days.add("usual", json::number(default_forecast_days));
  std::vector<std::string> escaped;
  for (const code_point_range& range : escaped_in_names) {
    escaped.push_back(json::array({json::number(range.first), json::number(range.last)}));
  }
  json::object out;
  out.add("games", json::array(choices));
  out.add("days", days.text());
  out.add("largestSave", json::number(largest_save));
  out.add("escapedInNames", json::array(escaped));
  return out.text();
}

namespace {

// `text` as HTML text or an attribute's value in double quotes.
std::string html_escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string game_choices_html() {
  std::string out;
  for (const game& g : games()) {
    if (!g.profile) continue;  // a save cannot be read as a game without the value
    out += R"(<label class="choice"><input type="radio" name="game" value=")" +
           html_escaped(g.key) + "\"> " + html_escaped(g.name) + "</label>\n";
  }
  return out;
}

std::string days_field_attributes() {
  return "min=\"" + json::number(least_forecast_days) + "\" max=\"" +
         json::number(max_forecast_days) + "\" value=\"" + json::number(default_forecast_days) +
         "\"";
}

std::string built_json(byte_view sample, std::string_view name) {
  constexpr unsigned byte_digits = 2;
  std::vector<std::string> runs;
  std::size_t at = 0;
  while (at < sample.size()) {
    if (sample.u8(at) == 0) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    std::size_t end = at;  // one past the last byte of the run that is not zero
    for (; at < sample.size() && at < end + zeros_within_a_run; ++at) {
      if (sample.u8(at) != 0) end = at + 1;
    }
    std::string hex;
    for (std::size_t i = start; i < end; ++i) {
      append_hex(hex, sample.u8(i), byte_digits, hex_letters::lower);
    }
    runs.push_back(json::array({json::number(start), json::string(hex)}));
    at = end;
  }
  json::object sample_part;
  sample_part.add("name", json::string(name));
  sample_part.add("size", json::number(sample.size()));
  sample_part.add("runs", json::array(runs));
  json::object built;
  built.add("setup", setup_json());
  built.add("sample", std::move(sample_part).text());
  return std::move(built).text();
}

}  // namespace quorvel::web
