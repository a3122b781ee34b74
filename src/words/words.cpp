#include "words/words.h"

#include <string_view>
#include <utility>

#include "words/day_words.h"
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

}  // namespace

const char* game_name(const game& told, const catalogue& cat) {
  // fixed text: keep byte for byte, typos included
  switch (told.family) {
    case game_family::ruby_sapphire:
      return cat.tr_c("game", "Ruby/Sapphire");
    case game_family::emerald:
      return cat.tr_c("game", "Emerald");
    case game_family::firered_leafgreen:
      break;
  }
  return cat.tr_c("game", "Fire Red/Leaf Green");
}

namespace {

// The phrase for a creature's place that match lines and forecast lines share
// ("Pokemon in box 1, row 2, slot 3"), and the match line.
std::string place_phrase(const creature_place& place, const catalogue& cat) {
  // fixed text: keep byte for byte, typos included
  switch (place.where) {
    case creature_place::kind::party:
      // TRANSLATORS: a creature's place, said after "The" in "The %s has a matching PID!";
      // %u is the number of a slot.
      return format(cat.tr_c("place", "Pokemon in slot %u in your party"), place.party_slot);
    case creature_place::kind::box:
      // TRANSLATORS: a creature's place, said after "The" in "The %s has a matching PID!";
      // the numbers of a PC box, a row and a slot.
      return format(cat.tr_c("place", "Pokemon in box %u, row %u, slot %u"), place.box.box,
                    place.box.row, place.box.slot);
    case creature_place::kind::daycare:
      break;
  }
  // TRANSLATORS: a creature's place, said after "The" in "The %s has a matching PID!".
  if (place.daycare == 1) return cat.tr_c("place", "first Pokemon at the Day Care");
  // TRANSLATORS: a creature's place, said after "The" in "The %s has a matching PID!".
  return cat.tr_c("place", "second Pokemon at the Day Care");
}

std::string match_line(const creature_place& place, const catalogue& cat) {
  // fixed text: keep byte for byte, typos included
  // TRANSLATORS: %s is a creature's place ("Pokemon in box 1, row 2, slot 3").
  return format(cat.tr("The %s has a matching PID!"), place_phrase(place, cat).c_str());
}

void detection_lines(std::vector<line>& said, const game& told, const catalogue& cat) {
  // fixed text: keep byte for byte, typos included
  said.push_back(
      // TRANSLATORS: %s is a game's name ("Ruby/Sapphire", "Emerald").
      {line_kind::detection, format(cat.tr("%s savegame detected."), game_name(told, cat))});
  // fixed text: keep byte for byte, typos included
  if (!told.profile)
    said.push_back({line_kind::detection, cat.tr("These games don't have Quorvel!")});
}

void append_notes(std::vector<line>& said, const course_findings& found, const catalogue& cat) {
  for (line& note : notes(found, cat)) said.push_back(std::move(note));
}

// "In 12 days (Quorvel Value 7607) the ...", with the day's start on a clock
// after the value when the save's day is dated.
std::string forecast_line(const forecast_day& day, const creature_place& place,
                          const game_day* save_day, const catalogue& cat) {
  const std::string start =
      save_day && save_day->ends ? day_start_note(save_day->start_of(day.day), cat) : std::string();
  // TRANSLATORS: %u is a number of days, the first %s a value ("7607"), the second the day's
  // start or nothing ("; from 14:00:00 on Fri 2023-07-07"), the third a creature's place
  // ("Pokemon in box 1, row 2, slot 3"). "Quorvel Value" stays as it is.
  return format(cat.tr_n("In %u day (Quorvel Value %s%s) the %s has a matching PID!",
                         "In %u days (Quorvel Value %s%s) the %s has a matching PID!", day.day),
                day.day, hex4(day.value).c_str(), start.c_str(), place_phrase(place, cat).c_str());
}

// Where the last day the game counts cuts the days asked for: after the days
// left, or at once for a game's day at or past it.
line forecast_limit(const forecast_span& span, const catalogue& cat) {
  const std::string why = last_day_reason(span.last, cat);
  std::string text;
  if (span.past_last_day) {
    // TRANSLATORS: %s is the reason, a clause ("The game counts days only up to day 36524 of its
    // clock").
    text = format(cat.tr("%s; the game's day now is past it, so no day can be forecast."),
                  why.c_str());
  } else if (span.day_now() > span.last.day) {
    // TRANSLATORS: %s is the reason, a clause ("The game counts days only up to day 36524 of its
    // clock"), %u the number of a day.
    text = format(cat.tr("%s; this save's clock is on day %u, past the game's last day, so no day "
                         "can be forecast."),
                  why.c_str(), span.save_day);
  } else if (span.day_now() == span.last.day) {
    if (span.days_begun > 0) {
      // TRANSLATORS: %s is the reason, a clause ("The game counts days only up to day 36524 of
      // its clock"), %u the number of a day.
      text = format(cat.tr("%s; the game's day now is day %u, the game's last day, so no day can "
                           "be forecast."),
                    why.c_str(), span.day_now());
    } else {
      // TRANSLATORS: %s is the reason, a clause ("The game counts days only up to day 36524 of
      // its clock"), %u the number of a day.
      text = format(cat.tr("%s; this save's clock is on day %u, the game's last day, so no day "
                           "can be forecast."),
                    why.c_str(), span.save_day);
    }
  } else if (span.days_begun > 0) {
    // TRANSLATORS: %s is the reason, a clause ("The game counts days only up to day 36524 of its
    // clock"), the first %u the number of a day, the second a number of days.
    text = format(cat.tr_n("%s; the game's day now is day %u, so the forecast ends after %u day.",
                           "%s; the game's day now is day %u, so the forecast ends after %u days.",
                           span.limit),
                  why.c_str(), span.day_now(), span.limit);
  } else {
    text = format(
        // TRANSLATORS: %s is the reason, a clause ("The game counts days only up to day 36524 of
        // its clock"), the first %u the number of a day, the second a number of days.
        cat.tr_n("%s; this save is on day %u, so the forecast ends after %u day.",
                 "%s; this save is on day %u, so the forecast ends after %u days.", span.limit),
        why.c_str(), span.save_day, span.limit);
  }
  return {line_kind::forecast_limit, text};
}

// The dates a run gives past the day lines: the forecast's lines, and the
// window of the copy for a later day.
std::vector<wall_time> dates_given(const course_findings& found) {
  std::vector<wall_time> dates = day_line_dates(*found.day);
  if (!found.day->ends) return dates;
  if (found.forecast && found.forecast->span.days > 0) {
    for (const forecast_day& day : found.forecast->found)
      dates.push_back(found.day->start_of(day.day));
  }
  if (found.play_in) {
    dates.push_back(found.day->start_of(*found.play_in));
    dates.push_back(found.day->end_of(*found.play_in));
  }
  return dates;
}

// The file is an emulator's savestate: after the refusal of its name, or in
// place of the invalid line for a file that begins as one.
line savestate_line(line_kind kind, const catalogue& cat) {
  return {kind, cat.tr("This is an emulator's savestate, not the game's save: load it, save in the "
                       "game, close the emulator and give the tool the game's save file.")};
}

// What is said instead of the question when the party is empty, and when the
// save is read as another game than it tells.
std::string no_creature_yet(const catalogue& cat) {
  return cat.tr(
      "There is no Pokemon in your party yet, so there is no PID to change the value to.");
}

std::string no_change_offered(const catalogue& cat) {
  return cat.tr("No change is offered: the copy would change another part of this save's data.");
}

// A size in MiB, whole when it is whole ("16 MiB"), else to a tenth ("200.5 MiB").
std::string mebibytes(std::uint64_t bytes, const catalogue& cat) {
  constexpr unsigned mebibyte_bits = 20;
  constexpr std::uint64_t mebibyte = std::uint64_t{1} << mebibyte_bits;
  constexpr std::uint64_t tenths = 10;
  if (bytes % mebibyte == 0) {
    // TRANSLATORS: a size in mebibytes, a whole number ("16 MiB").
    return format(cat.tr("%llu MiB"), static_cast<unsigned long long>(bytes / mebibyte));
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
  // TRANSLATORS: a size in mebibytes, the whole and the tenth ("200.5 MiB"): keep the dot
  // between them, as every language writes its numbers alike.
  return format(cat.tr("%llu.%llu MiB"), static_cast<unsigned long long>(whole),
                static_cast<unsigned long long>(tenth));
}

std::string size_phrase(std::uint64_t bytes, const catalogue& cat) {
  // TRANSLATORS: a size: %s in mebibytes ("16 MiB"), %llu in bytes.
  return format(cat.tr_n("%s (%llu bytes)", "%s (%llu bytes)", bytes),
                mebibytes(bytes, cat).c_str(), static_cast<unsigned long long>(bytes));
}

}  // namespace

std::vector<line> notes(const course_findings& found, const catalogue& cat) {
  std::vector<line> said;
  if (found.savestate) said.push_back(savestate_line(line_kind::savestate, cat));
  if (found.outcome != course_outcome::ready) return said;
  if (found.newest_lost) {
    said.push_back({line_kind::note,
                    cat.tr("The newest save in this file is damaged, so the game loads the one "
                           "before it: this report is of that save.")});
  }
  if (found.damaged) {
    said.push_back({line_kind::note,
                    cat.tr("Neither save in this file is whole, so the game would not load it: "
                           "this report is of the newer one.")});
  }
  if (found.told && found.read_as && found.told->family != found.read_as->family) {
    said.push_back({line_kind::note,
                    // TRANSLATORS: the first %s is the game the save tells ("Emerald"), the second
                    // the game it is read as ("Ruby/Sapphire").
                    format(cat.tr("This save says it is %s; it is read as %s, as asked."),
                           game_name(*found.told, cat), game_name(*found.read_as, cat))});
  }
  return said;
}

std::vector<line> report(const course_findings& found, const catalogue& cat) {
  std::vector<line> said;
  switch (found.outcome) {
    case course_outcome::bad_name:
      // fixed text: keep byte for byte, typos included
      said.push_back({line_kind::refusal,
                      cat.tr("Only raw (.sav) and uncompressed No$GBA (.sav) save files are "
                             "supported.")});
      append_notes(said, found, cat);
      return said;
    case course_outcome::not_loaded:
      // fixed text: keep byte for byte, typos included
      return {{line_kind::refusal, cat.tr("File loading failed!")}};
    case course_outcome::blank:
      return {
          {line_kind::invalid, cat.tr("No game has been saved in this file yet (it is blank).")}};
    case course_outcome::invalid:
    case course_outcome::no_quorvel:
    case course_outcome::ready:
      break;
  }
  if (found.detected()) detection_lines(said, *found.detected(), cat);
  switch (found.outcome) {
    case course_outcome::invalid:
      // fixed text: keep byte for byte, typos included
      said.push_back(found.savestate ? savestate_line(line_kind::invalid, cat)
                                     : line{line_kind::invalid,
                                            cat.tr("This is not a valid Ru/Sa/Em save file!")});
      return said;
    case course_outcome::no_quorvel:  // the detection lines say why
    case course_outcome::bad_name:
    case course_outcome::not_loaded:
    case course_outcome::blank:
      return said;
    case course_outcome::ready:
      break;
  }
  append_notes(said, found, cat);
  // fixed text: keep byte for byte, typos included
  said.push_back(
      // TRANSLATORS: %s is the value ("1A2B"). "Quorvel Value" stays as it is.
      {line_kind::value, format(cat.tr("Quorvel Value: %s"), hex4(found.value).c_str())});
  for (const creature_place& place : found.matches) {
    said.push_back({line_kind::scan, match_line(place, cat)});
  }
  if (found.matches.empty()) {
    // fixed text: keep byte for byte, typos included
    said.push_back({line_kind::scan, cat.tr("No Pokemon in the savegame has a matching PID.")});
  }
  if (!found.day) return said;
  for (line& day : day_lines(*found.day, cat)) said.push_back(std::move(day));
  if (found.day->dates_may_skip_2000 && any_past_2000(dates_given(found))) {
    said.push_back(year_2000_line(cat));
  }
  return said;
}

std::vector<line> forecast(const forecast_findings& found, const game_day* save_day,
                           const catalogue& cat) {
  const forecast_span& span = found.span;
  std::vector<line> said;
  if (span.limited()) said.push_back(forecast_limit(span, cat));
  if (span.days == 0) return said;
  const unsigned days = span.days;
  said.push_back({line_kind::forecast_heading,
                  days == 1 ? std::string(cat.tr("Forecast for the next day:"))
                            // TRANSLATORS: %u is a number of days, 2 or more in English.
                            : format(cat.tr_n("Forecast for the next %u day:",
                                              "Forecast for the next %u days:", days),
                                     days)});
  for (const forecast_day& day : found.found) {
    for (const creature_place& place : day.matches) {
      said.push_back({line_kind::forecast, forecast_line(day, place, save_day, cat)});
    }
  }
  if (found.found.empty()) {
    said.push_back(
        {line_kind::forecast,
         days == 1 ? std::string(cat.tr("No Pokemon in the savegame has a matching PID in the "
                                        "next day."))
                   // TRANSLATORS: %u is a number of days, 2 or more in English.
                   : format(cat.tr_n("No Pokemon in the savegame has a matching PID in the next "
                                     "%u day.",
                                     "No Pokemon in the savegame has a matching PID in the next "
                                     "%u days.",
                                     days),
                            days)});
  }
  return said;
}

line page_bad_forecast_days(const catalogue& cat) {
  return {line_kind::days_refused,
          // TRANSLATORS: the least and the most days the forecast looks ahead.
          format(cat.tr("Please type the days to look ahead as a whole number from %u to %u."),
                 least_forecast_days, max_forecast_days)};
}

line page_one_save_at_a_time(std::size_t files, const catalogue& cat) {
  return {line_kind::refusal,
          // TRANSLATORS: %llu is a number of files, 2 or more.
          format(cat.tr_n("The page reads one save at a time and read none of these %llu files: "
                          "choose or drop just one.",
                          "The page reads one save at a time and read none of these %llu files: "
                          "choose or drop just one.",
                          files),
                 static_cast<unsigned long long>(files))};
}

line page_too_large(std::uint64_t size, std::uint64_t largest, const catalogue& cat) {
  return {line_kind::refusal,
          // TRANSLATORS: each %s is a size ("200.5 MiB (210239488 bytes)"): the file's, then the
          // largest save the page reads.
          format(cat.tr("The file is %s, larger than the largest save the page reads, %s."),
                 size_phrase(size, cat).c_str(), size_phrase(largest, cat).c_str())};
}

line too_large(std::uint64_t size, std::uint64_t largest, const catalogue& cat) {
  return {line_kind::too_large,
          // TRANSLATORS: each %s is a size ("200.5 MiB (210239488 bytes)"): the file's, then the
          // largest save the tool reads.
          format(cat.tr("The file is %s, larger than the largest save the tool reads, %s."),
                 size_phrase(size, cat).c_str(), size_phrase(largest, cat).c_str())};
}

namespace {

// " in 3 days", " on the game's day now" or nothing: the day a copy is for.
std::string copy_day(unsigned play_in, bool for_day_now, const catalogue& cat) {
  if (play_in != 0) return in_days(play_in, cat);
  // TRANSLATORS: the end of the question "Do you want to change ... (1A2B) on the game's day
  // now?", with its leading space.
  return for_day_now ? std::string(cat.tr(" on the game's day now")) : std::string();
}

}  // namespace

std::string change_question(std::uint16_t new_value, unsigned play_in, bool for_day_now,
                            const catalogue& cat) {
  // All but the day a copy is for:
  // fixed text: keep byte for byte, typos included
  // TRANSLATORS: the first %s is the value ("1A2B"), the second the day the copy is for, with
  // its leading space (" in 3 days", " on the game's day now"), or nothing. The answers stay
  // Y and N in every language.
  return format(cat.tr("Do you want to change Quorvel Value to match PID from Pokemon in party "
                       "slot 1 (%s)%s?"),
                hex4(new_value).c_str(), copy_day(play_in, for_day_now, cat).c_str());
}

std::string change_button(std::uint16_t new_value, unsigned play_in, bool for_day_now,
                          const catalogue& cat) {
  // TRANSLATORS: a button; %s is the value ("1A2B"), the second %s the day the copy is for, with
  // its leading space (" in 3 days"), or nothing.
  return format(cat.tr("Change the value to %s (party slot 1)%s"), hex4(new_value).c_str(),
                copy_day(play_in, for_day_now, cat).c_str());
}

std::string change_button_done(std::uint16_t new_value, unsigned play_in, bool for_day_now,
                               const catalogue& cat) {
  // TRANSLATORS: a button once pressed; %s is the value ("1A2B"), the second %s the day the copy
  // is for, with its leading space (" in 3 days"), or nothing.
  return format(cat.tr("Made the copy with the value %s (party slot 1)%s"), hex4(new_value).c_str(),
                copy_day(play_in, for_day_now, cat).c_str());
}

std::string instead_of_change(change_offer offer, const catalogue& cat) {
  switch (offer) {
    case change_offer::no_creature:
      return no_creature_yet(cat);
    case change_offer::damaged:
      return cat.tr(
          "No change is offered: the game would not load this save, and a copy would "
          "make its damage look whole.");
    case change_offer::wrong_game:
      return no_change_offered(cat);
    case change_offer::offered:
      break;
  }
  return {};
}

std::string changing_value(std::uint16_t checksum, const catalogue& cat) {
  // fixed text: keep byte for byte, typos included
  // TRANSLATORS: the start of a line that "done!" or "failed!" ends; %s is the checksum
  // ("1A2B"). "Quorvel Value" stays as it is.
  return format(cat.tr("Changing Quorvel Value...updating checksum...(%s)..."),
                hex4(checksum).c_str());
}

// fixed text: keep byte for byte, typos included
std::string done(const catalogue& cat) { return cat.tr("done!"); }

std::string saved(const std::string& name, const catalogue& cat) {
  // fixed text: keep byte for byte, typos included
  // TRANSLATORS: %s is the name of the file written.
  return format(cat.tr("Saved \"%s\""), name.c_str());
}

std::string reminder(const catalogue& cat) {
  // fixed text: keep byte for byte, typos included
  return cat.tr(
      "Remember that the seed is updated dayly, so either disable RTC on your emulator "
      "or save the game before implanting the seed so it holds today's date.");
}

std::string failed(const catalogue& cat) { return cat.tr("failed!"); }

std::string could_not_save(const std::string& name, const std::string& reason,
                           const catalogue& cat) {
  // TRANSLATORS: the first %s is a file's name, the second the system's reason.
  return format(cat.tr("Could not save \"%s\": %s"), name.c_str(), reason.c_str());
}

std::string temp_left_behind(const std::string& name, const std::string& reason,
                             const catalogue& cat) {
  // TRANSLATORS: the first %s is a file's name, the second the system's reason.
  return format(cat.tr("The temporary file \"%s\" could not be removed: %s."), name.c_str(),
                reason.c_str());
}

std::string handed_to_browser(const std::string& name, const catalogue& cat) {
  // TRANSLATORS: %s is the name of the file downloaded.
  return format(cat.tr("Handed the copy to your browser to download as \"%s\": look for it among "
                       "your downloads."),
                name.c_str());
}

std::string copy_closing(const value_copy& copy, const course_findings& found,
                         const catalogue& cat) {
  if (!found.day) return reminder(cat);
  if (copy.play_in) return later_copy_matches(*found.day, *copy.play_in, cat);
  const std::string now = now_copy_matches(*found.day, cat);
  return now.empty() ? reminder(cat) : now;
}

std::string page_copy_not_handed(const catalogue& cat) {
  return cat.tr(
      "Your browser did not take the copy, so nothing was downloaded: try again, or in "
      "another browser.");
}

std::vector<std::string> copy_made(std::uint16_t checksum, const std::string& name,
                                   const std::string& closing, const catalogue& cat) {
  return {changing_value(checksum, cat) + done(cat), handed_to_browser(name, cat), closing};
}

std::string banner() { return std::string(banner_text); }

std::string report_not_written(const std::string& reason, const catalogue& cat) {
  // TRANSLATORS: %s is the system's reason.
  return format(cat.tr("Could not write the report to standard output: %s"), reason.c_str());
}

std::string report_not_written_copy_written(const std::string& reason, const std::string& name,
                                            const catalogue& cat) {
  // TRANSLATORS: the first %s is the system's reason, the second a file's name.
  return format(cat.tr("Could not write the report to standard output (%s); the copy \"%s\" was "
                       "written."),
                reason.c_str(), name.c_str());
}

// fixed text: keep byte for byte, typos included
// TRANSLATORS: with its line end before, and no line end after: the next message goes on in
// the same line.
std::string game_not_specified(const catalogue& cat) { return cat.tr("\nGame not specified: "); }

// fixed text: keep byte for byte, typos included
// TRANSLATORS: the answers stay Y and N in every language.
std::string enter_yes_no(const catalogue& cat) { return cat.tr("\nEnter Y/N:"); }

// fixed text: keep byte for byte, typos included
// TRANSLATORS: the answers stay Y and N in every language.
std::string only_yes_no(const catalogue& cat) { return cat.tr("\nPlease input only Y/N:"); }

std::string saved_unsynced(const std::string& name, const std::string& reason,
                           const catalogue& cat) {
  // TRANSLATORS: the first %s is the name of the file written, the second the system's reason.
  return format(cat.tr("Saved \"%s\", but could not flush its folder to the disk: %s"),
                name.c_str(), reason.c_str());
}

// fixed text: keep byte for byte, typos included
std::string press_enter(const catalogue& cat) { return cat.tr("\n\nPress enter to exit..."); }

std::string version(const catalogue& cat) {
  // TRANSLATORS: %s is the version ("1.8.0").
  return format(cat.tr("quorvel %s\n"
                       "Copyright (c) 2026 the quorvel developers\n"
                       "\n"
                       "MIT License: free to use, copy, change and share, with NO WARRANTY; see "
                       "LICENSE.\n"),
                QUORVEL_VERSION);
}

}  // namespace quorvel::words
