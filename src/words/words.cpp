#include "words/words.h"

#include <string_view>
#include <utility>

#include "words/day_words.h"
#include "text/plural.h"
#include "words/format.h"

namespace quorvel::words {

namespace {

// The banner as one text, so that a run prints it without building it: two
// rules of 54 '-' around the title and the credit.
constexpr std::string_view rule = "------------------------------------------------------";
static_assert(rule.size() == 54);
// fixed text: keep byte for byte, typos included
constexpr std::string_view banner_text =
    "\n\n"
    "------------------------------------------------------"
    "\nQuorvel Value 1.7 by Harnoth"
    "\n\t(+ some enhancements by Pembrake)\n"
    "------------------------------------------------------"
    "\n\n";
constexpr std::size_t banner_margin = 2;  // the line ends before the first rule and after the last
static_assert(banner_text.substr(banner_margin, rule.size()) == rule &&
              banner_text.substr(banner_text.size() - banner_margin - rule.size(), rule.size()) ==
                  rule);

// fixed text: keep byte for byte, typos included
constexpr char has_matching_pid[] = " has a matching PID!";

// "the next day" or "the next N days".
std::string next_days(unsigned days) {
  // The one phrase whose count of 1 is not written.
  const std::string counted = format("%u %s", days, days_word(days));
  return std::string("the next ") + plural(days, "day", counted.c_str());
}

// The phrase for a creature's place that match lines and forecast lines share
// ("Pokemon in box 1, row 2, slot 3"), and the match line.
std::string place_phrase(const creature_place& place) {
  // fixed text: keep byte for byte, typos included
  switch (place.where) {
    case creature_place::kind::party:
      return format("Pokemon in slot %u in your party", place.party_slot);
    case creature_place::kind::box:
      return format("Pokemon in box %u, row %u, slot %u", place.box.box, place.box.row,
                    place.box.slot);
    case creature_place::kind::daycare:
      break;
  }
  return place.daycare == 1 ? "first Pokemon at the Day Care" : "second Pokemon at the Day Care";
}

std::string match_line(const creature_place& place) {
  // fixed text: keep byte for byte, typos included
  return "The " + place_phrase(place) + has_matching_pid;
}

void detection_lines(std::vector<line>& said, const game& told) {
  // fixed text: keep byte for byte, typos included
  said.push_back({line_kind::detection, std::string(told.name) + " savegame detected."});
  if (!told.profile) said.push_back({line_kind::detection, "These games don't have Quorvel!"});
}

void append_notes(std::vector<line>& said, const course_findings& found) {
  for (line& note : notes(found)) said.push_back(std::move(note));
}

// "In 12 days (Quorvel Value 7607) the ...", with the day's start on a clock
// after the value when the save's day is dated.
std::string forecast_line(const forecast_day& day, const creature_place& place,
                          const game_day* save_day) {
  const std::string start =
      save_day && save_day->ends ? day_start_note(save_day->start_of(day.day)) : std::string();
  return format("In %u %s (Quorvel Value %s", day.day, days_word(day.day),
                hex4(day.value).c_str()) +
         start + ") the " + place_phrase(place) + has_matching_pid;
}

// Where the last day the game counts cuts the days asked for: after the days
// left, or at once for a game's day at or past it.
line forecast_limit(const forecast_span& span) {
  const std::string why = last_day_reason(span.last);
  const std::string on_day =
      span.days_begun > 0 ? format("the game's day now is day %u", span.day_now())
                          : format("this save is on day %u", span.save_day);
  std::string text;
  if (span.past_last_day) {
    text = why + "; the game's day now is past it, so no day can be forecast.";
  } else if (span.day_now() > span.last.day) {
    text = format("%s; this save's clock is on day %u, past the game's last day, so no day can be "
                  "forecast.",
                  why.c_str(), span.save_day);
  } else if (span.day_now() == span.last.day) {
    const std::string at_last = span.days_begun > 0
                                    ? on_day
                                    : format("this save's clock is on day %u", span.save_day);
    text = why + "; " + at_last + ", the game's last day, so no day can be forecast.";
  } else {
    text = format("%s; %s, so the forecast ends after %u %s.", why.c_str(), on_day.c_str(),
                  span.limit, days_word(span.limit));
  }
  return {line_kind::forecast_limit, text};
}

// The dates a run gives past the day lines: the forecast's lines, and the
// window of the copy for a later day.
std::vector<wall_time> dates_given(const course_findings& found) {
  std::vector<wall_time> dates = day_line_dates(*found.day);
  if (!found.day->ends) return dates;
  if (found.forecast && found.forecast->span.days > 0) {
    for (const forecast_day& day : found.forecast->found) dates.push_back(found.day->start_of(day.day));
  }
  if (found.play_in) {
    dates.push_back(found.day->start_of(*found.play_in));
    dates.push_back(found.day->end_of(*found.play_in));
  }
  return dates;
}

// The file is an emulator's savestate: after the refusal of its name, or in
// place of the invalid line for a file that begins as one.
line savestate_line(line_kind kind) {
  return {kind,
          "This is an emulator's savestate, not the game's save: load it, save in the game, "
          "close the emulator and give the tool the game's save file."};
}

// What is said instead of the question when the party is empty, and when the
// save is read as another game than it tells.
std::string no_creature_yet() {
  return "There is no Pokemon in your party yet, so there is no PID to change the value to.";
}

std::string no_change_offered() {
  return "No change is offered: the copy would change another part of this save's data.";
}

// A size in MiB, whole when it is whole ("16 MiB"), else to a tenth ("200.5 MiB").
std::string mebibytes(std::uint64_t bytes) {
  constexpr unsigned mebibyte_bits = 20;
  constexpr std::uint64_t mebibyte = std::uint64_t{1} << mebibyte_bits;
  constexpr std::uint64_t tenths = 10;
  if (bytes % mebibyte == 0) {
    return format("%llu MiB", static_cast<unsigned long long>(bytes / mebibyte));
  }
  // To the nearest tenth, a half to the even tenth, as printf's "%.1f" rounds.
  std::uint64_t whole = bytes / mebibyte;
  const std::uint64_t scaled = bytes % mebibyte * tenths;
  std::uint64_t tenth = scaled / mebibyte;
  const std::uint64_t rest = scaled % mebibyte;
  if (rest > mebibyte / 2 || (rest == mebibyte / 2 && tenth % 2 == 1)) ++tenth;
  if (tenth == tenths) {
    ++whole;
    tenth = 0;
  }
  return format("%llu.%llu MiB", static_cast<unsigned long long>(whole),
                static_cast<unsigned long long>(tenth));
}

std::string size_phrase(std::uint64_t bytes) {
  return mebibytes(bytes) + format(" (%llu bytes)", static_cast<unsigned long long>(bytes));
}

// A file of `size` bytes is more than the `largest` that `reader` reads.
std::string larger_than(std::uint64_t size, std::uint64_t largest, const char* reader) {
  return "The file is " + size_phrase(size) + ", larger than the largest save " + reader +
         " reads, " + size_phrase(largest) + ".";
}

}  // namespace

std::vector<line> notes(const course_findings& found) {
  std::vector<line> said;
  if (found.savestate) said.push_back(savestate_line(line_kind::savestate));
  if (found.outcome != course_outcome::ready) return said;
  if (found.newest_lost) {
    said.push_back({line_kind::note,
                    "The newest save in this file is damaged, so the game loads the one before "
                    "it: this report is of that save."});
  }
  if (found.damaged) {
    said.push_back({line_kind::note,
                    "Neither save in this file is whole, so the game would not load it: this "
                    "report is of the newer one."});
  }
  if (found.told && found.read_as && found.told->family != found.read_as->family) {
    said.push_back({line_kind::note, "This save says it is " + std::string(found.told->name) +
                                         "; it is read as " + std::string(found.read_as->name) +
                                         ", as asked."});
  }
  return said;
}

std::vector<line> report(const course_findings& found) {
  std::vector<line> said;
  switch (found.outcome) {
    case course_outcome::bad_name:
      // fixed text: keep byte for byte, typos included
      said.push_back({line_kind::refusal,
                      "Only raw (.sav) and uncompressed No$GBA (.sav) save files are supported."});
      append_notes(said, found);
      return said;
    case course_outcome::not_loaded:
      // fixed text: keep byte for byte, typos included
      return {{line_kind::refusal, "File loading failed!"}};
    case course_outcome::blank:
      return {{line_kind::invalid, "No game has been saved in this file yet (it is blank)."}};
    case course_outcome::invalid:
    case course_outcome::no_quorvel:
    case course_outcome::ready:
      break;
  }
  if (found.detected()) detection_lines(said, *found.detected());
  switch (found.outcome) {
    case course_outcome::invalid:
      // fixed text: keep byte for byte, typos included
      said.push_back(found.savestate
                         ? savestate_line(line_kind::invalid)
                         : line{line_kind::invalid, "This is not a valid Ru/Sa/Em save file!"});
      return said;
    case course_outcome::no_quorvel:  // the detection lines say why
    case course_outcome::bad_name:
    case course_outcome::not_loaded:
    case course_outcome::blank:
      return said;
    case course_outcome::ready:
      break;
  }
  append_notes(said, found);
  // fixed text: keep byte for byte, typos included
  said.push_back({line_kind::value, "Quorvel Value: " + hex4(found.value)});
  for (const creature_place& place : found.matches) {
    said.push_back({line_kind::scan, match_line(place)});
  }
  if (found.matches.empty()) {
    // fixed text: keep byte for byte, typos included
    said.push_back({line_kind::scan, "No Pokemon in the savegame has a matching PID."});
  }
  if (!found.day) return said;
  for (line& day : day_lines(*found.day)) said.push_back(std::move(day));
  if (found.day->dates_may_skip_2000 && any_past_2000(dates_given(found))) {
    said.push_back(year_2000_line());
  }
  return said;
}

std::vector<line> forecast(const forecast_findings& found, const game_day* save_day) {
  const forecast_span& span = found.span;
  std::vector<line> said;
  if (span.limited()) said.push_back(forecast_limit(span));
  if (span.days == 0) return said;
  said.push_back({line_kind::forecast_heading, "Forecast for " + next_days(span.days) + ":"});
  for (const forecast_day& day : found.found) {
    for (const creature_place& place : day.matches) {
      said.push_back({line_kind::forecast, forecast_line(day, place, save_day)});
    }
  }
  if (found.found.empty()) {
    said.push_back({line_kind::forecast, "No Pokemon in the savegame has a matching PID in " +
                                             next_days(span.days) + "."});
  }
  return said;
}

line page_bad_forecast_days() {
  return {line_kind::days_refused,
          format("Please type the days to look ahead as a whole number from %u to %u.",
                 least_forecast_days, max_forecast_days)};
}

line page_one_save_at_a_time(std::size_t files) {
  return {line_kind::refusal,
          format("The page reads one save at a time and read none of these %llu files: choose or "
                 "drop just one.",
                 static_cast<unsigned long long>(files))};
}

line page_too_large(std::uint64_t size, std::uint64_t largest) {
  return {line_kind::refusal, larger_than(size, largest, "the page")};
}

line too_large(std::uint64_t size, std::uint64_t largest) {
  return {line_kind::too_large, larger_than(size, largest, "the tool")};
}

namespace {

// " in 3 days", " on the game's day now" or nothing: the day a copy is for.
std::string copy_day(unsigned play_in, bool for_day_now) {
  if (play_in != 0) return in_days(play_in);
  return for_day_now ? " on the game's day now" : std::string();
}

}  // namespace

std::string change_question(std::uint16_t new_value, unsigned play_in, bool for_day_now) {
  // All but the day a copy is for:
  // fixed text: keep byte for byte, typos included
  return "Do you want to change Quorvel Value to match PID from Pokemon in party slot 1 (" +
         hex4(new_value) + ")" + copy_day(play_in, for_day_now) + "?";
}

std::string change_button(std::uint16_t new_value, unsigned play_in, bool for_day_now) {
  return "Change the value to " + hex4(new_value) + " (party slot 1)" +
         copy_day(play_in, for_day_now);
}

std::string change_button_done(std::uint16_t new_value, unsigned play_in, bool for_day_now) {
  return "Made the copy with the value " + hex4(new_value) + " (party slot 1)" +
         copy_day(play_in, for_day_now);
}

std::string instead_of_change(change_offer offer) {
  switch (offer) {
    case change_offer::no_creature:
      return no_creature_yet();
    case change_offer::damaged:
      return "No change is offered: the game would not load this save, and a copy would make its "
             "damage look whole.";
    case change_offer::wrong_game:
      return no_change_offered();
    case change_offer::offered:
      break;
  }
  return {};
}

std::string changing_value(std::uint16_t checksum) {
  // fixed text: keep byte for byte, typos included
  return "Changing Quorvel Value...updating checksum...(" + hex4(checksum) + ")...";
}

// fixed text: keep byte for byte, typos included
std::string done() { return "done!"; }

// fixed text: keep byte for byte, typos included
std::string saved(const std::string& name) { return "Saved \"" + name + "\""; }

std::string reminder() {
  // fixed text: keep byte for byte, typos included
  return "Remember that the seed is updated dayly, so either disable RTC on your emulator or save "
         "the game before implanting the seed so it holds today's date.";
}

std::string failed() { return "failed!"; }

std::string could_not_save(const std::string& name, const std::string& reason) {
  return "Could not save \"" + name + "\": " + reason;
}

std::string temp_left_behind(const std::string& name, const std::string& reason) {
  return "The temporary file \"" + name + "\" could not be removed: " + reason + ".";
}

std::string handed_to_browser(const std::string& name) {
  return "Handed the copy to your browser to download as \"" + name +
         "\": look for it among your downloads.";
}

std::string copy_closing(const value_copy& copy, const course_findings& found) {
  if (!found.day) return reminder();
  if (copy.play_in) return later_copy_matches(*found.day, *copy.play_in);
  const std::string now = now_copy_matches(*found.day);
  return now.empty() ? reminder() : now;
}

std::string page_copy_not_handed() {
  return "Your browser did not take the copy, so nothing was downloaded: try again, or in "
         "another browser.";
}

std::vector<std::string> copy_made(std::uint16_t checksum, const std::string& name,
                                   const std::string& closing) {
  return {changing_value(checksum) + done(), handed_to_browser(name), closing};
}

std::string banner() { return std::string(banner_text); }

std::string report_not_written(const std::string& reason) {
  return "Could not write the report to standard output: " + reason;
}

std::string report_not_written_copy_written(const std::string& reason, const std::string& name) {
  return "Could not write the report to standard output (" + reason + "); the copy \"" + name +
         "\" was written.";
}

// fixed text: keep byte for byte, typos included
std::string game_not_specified() { return "\nGame not specified: "; }

// fixed text: keep byte for byte, typos included
std::string enter_yes_no() { return "\nEnter Y/N:"; }

// fixed text: keep byte for byte, typos included
std::string only_yes_no() { return "\nPlease input only Y/N:"; }

std::string saved_unsynced(const std::string& name, const std::string& reason) {
  return saved(name) + ", but could not flush its folder to the disk: " + reason;
}

// fixed text: keep byte for byte, typos included
std::string press_enter() { return "\n\nPress enter to exit..."; }

std::string version() {
  return "quorvel " QUORVEL_VERSION
         "\n"
         "Copyright (c) 2026 the quorvel developers\n"
         "\n"
         "MIT License: free to use, copy, change and share, with NO WARRANTY; see LICENSE.\n";
}

}  // namespace quorvel::words
