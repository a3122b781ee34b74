/*
 * Turns the findings of a run into the text of one JSON document. json_report builds the outer
 * object and has helpers build the nested ones; each helper returns finished JSON, which the
 * parent adds as it is. The functions that pick a word for an enum value, and state_hex, return
 * bare text instead, which the caller must pass through json::string. What a finding did not yield
 * is mostly left out rather than written as null, so readers have to test for a member before
 * using it.
 */
#include "words/json_report.h"

#include <string>
#include <utility>
#include <vector>

#include "text/hex.h"
#include "text/json.h"
#include "words/day_words.h"
#include "words/format.h"
#include "words/words.h"

namespace quorvel::words {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out an outcome
// without a case. Until it gets one, a new outcome would fall through to the last return and be
// reported as "ready".
std::string outcome_word(course_outcome outcome) {
  switch (outcome) {
    case course_outcome::bad_name:
      return "bad_name";
    case course_outcome::not_loaded:
      return "not_loaded";
    case course_outcome::blank:
      return "blank";
    case course_outcome::invalid:
      return "invalid";
    case course_outcome::no_quorvel:
      return "no_quorvel";
    case course_outcome::ready:
      break;
  }
  return "ready";
}

// Already quoted JSON, not bare digits: a value such as 00FF is no JSON number, and the string
// keeps its leading zeros, so 255 is written as "00FF".
std::string hex_value(std::uint16_t value) { return json::string(hex4(value)); }

std::string game_key(const game& g) { return json::string(std::string(g.key)); }

// {"place": "party", "slot": N}, {"place": "box", "box": B, "row": R,
// "slot": S} or {"place": "day_care", "slot": 1 or 2}.
std::string place_json(const creature_place& place) {
  // `where` decides which fields of the place are read; the fields that belong to the other kinds
  // are not looked at.
  json::object out;
  switch (place.where) {
    case creature_place::kind::party:
      out.add("place", json::string("party"));
      out.add("slot", json::number(place.party_slot));
      break;
    case creature_place::kind::box:
      out.add("place", json::string("box"));
      out.add("box", json::number(place.box.box));
      out.add("row", json::number(place.box.row));
      out.add("slot", json::number(place.box.slot));
      break;
    case creature_place::kind::daycare:
      out.add("place", json::string("day_care"));
      out.add("slot", json::number(place.daycare));
      break;
  }
  // The object is given up as an rvalue for its text, so nothing may be added to it after this.
  return std::move(out).text();
}

// Keeps the order of `places`. json_report adds the result for a ready save even when nothing
// matches, so an empty list means a scan without a match.
std::string matches_json(const std::vector<creature_place>& places) {
  std::vector<std::string> values;
  values.reserve(places.size());
  for (const creature_place& place : places) values.push_back(place_json(place));
  return json::array(values);
}

// The loop keeps the returned vector alive to its end, so the texts can be moved out of it. The
// kind of each line is dropped; only its words reach the document.
std::vector<std::string> notes_of(const course_findings& found) {
  std::vector<std::string> texts;
  for (line& note : notes(found)) texts.push_back(std::move(note.text));
  return texts;
}

// change_json asks for a reason only when the offer is not `offered`; that case is listed just to
// keep the switch complete.
std::string offer_reason(change_offer offer) {
  switch (offer) {
    case change_offer::damaged:
      return "damaged";
    case change_offer::wrong_game:
      return "wrong_game";
    case change_offer::no_creature:
    case change_offer::offered:
      break;
  }
  return "no_creature";
}

// The refusals of a copy for a later day, kept apart from offer_reason because they can arise
// although the change itself is offered.
std::string later_reason(later_copy_refusal why) {
  switch (why) {
    case later_copy_refusal::clock_not_set:
      return "clock_not_set";
    case later_copy_refusal::clock_stopped:
      return "clock_stopped";
    case later_copy_refusal::day_turned:
      return "day_turned";
    case later_copy_refusal::past_last_day:
      break;
  }
  return "past_last_day";
}

// {"offered": true, "value": the value a change sets}, or {"offered": false,
// "reason": why not}; with "play_in" when a copy for a later day was asked for.
std::string change_json(const course_findings& found, std::optional<unsigned> play_in) {
  json::object out;
  // Both conditions must hold: a change that could be offered still counts as not offered once the
  // later day is refused.
  const bool offered = found.offer == change_offer::offered && !found.later_refused;
  out.add("offered", json::boolean(offered));
  if (offered) {
    out.add("value", hex_value(found.new_value));
  } else if (found.later_refused) {
    // The later day's refusal is tested first: with the offer itself at `offered`, offer_reason
    // would wrongly answer "no_creature".
    out.add("reason", json::string(later_reason(*found.later_refused)));
  } else {
    out.add("reason", json::string(offer_reason(found.offer)));
  }
  // Tests the offer and not `offered`, so a refused later day still names the days asked for: 5
  // days on with a turned day gives offered false, reason "day_turned" and play_in 5. With a
  // damaged save the member is left out.
  if (play_in && found.offer == change_offer::offered) out.add("play_in", json::number(*play_in));
  return std::move(out).text();
}

std::string state_word(day_state state) {
  switch (state) {
    case day_state::running:
      return "running";
    case day_state::not_set:
      return "not_set";
    case day_state::stopped:
      return "stopped";
    case day_state::turned:
      return "turned";
    case day_state::last_day:
      break;
  }
  return "last_day";
}

std::string end_source_word(day_end_source by) {
  switch (by) {
    case day_end_source::emulator_clock:
      break;
    case day_end_source::file_time:
      return "file_time";
  }
  return "emulator_clock";
}

// {"state": ..., "turns_at": "HH:MM:SS", "ends": local time, "ends_by": ...,
// "days_begun": N, "value_now": "XXXX", "past_last_day": bool, "now": local
// time, "now_ends": local time, "line": the day line}; "ends" and "ends_by"
// when the save's day's end is dated, "now" and "now_ends" when the real-time
// clock now is known (the game's day now has no end past the last day).
std::string day_json(const game_day& day) {
  json::object out;
  out.add("state", json::string(state_word(day.state)));
  out.add("turns_at", json::string(clock_time_of_day(day.turns_at)));
  // The end and its source go together: `ends` holds both, so a reader who finds one member finds
  // the other.
  if (day.ends) {
    out.add("ends", json::string(iso_wall_time(day.end_shown())));
    out.add("ends_by", json::string(end_source_word(day.ends->by)));
  }
  out.add("days_begun", json::number(day.days_begun));
  out.add("value_now", hex_value(day.value_now));
  out.add("past_last_day", json::boolean(day.past_last_day));
  // The clock alone is not enough; without a dated end neither of these members is written.
  if (day.ends && day.now) {
    out.add("now", json::string(iso_wall_time(*day.now)));
    // Day 0 is the game's day now, so this is when that day ends, while "ends" above belongs to
    // the save's own day.
    if (!day.past_last_day) out.add("now_ends", json::string(iso_wall_time(day.end_of(0))));
  }
  out.add("line", json::string(day_line(day).text));
  return std::move(out).text();
}

// One entry for each creature on each day it matches, in the console's order.
// Each with the start of its day, "starts", when the save's day is dated.
std::string forecast_json(const forecast_findings& found, const std::optional<game_day>& save_day) {
  // The list is flat: two creatures that match on day 12 give two entries, both with in_days 12
  // and the same value, and a day without matches gives none.
  std::vector<std::string> matches;
  for (const forecast_day& day : found.found) {
    for (const creature_place& place : day.matches) {
      json::object match;
      match.add("in_days", json::number(day.day));
      match.add("value", hex_value(day.value));
      match.add("place", place_json(place));
      if (save_day && save_day->ends) {
        match.add("starts", json::string(iso_wall_time(save_day->start_of(day.day))));
      }
      matches.push_back(std::move(match).text());
    }
  }
  json::object out;
  // The days asked for and the days really looked at differ when the last day the game counts cuts
  // the forecast short.
  out.add("days_asked", json::number(found.span.asked));
  out.add("days", json::number(found.span.days));
  out.add("day", json::number(found.span.day_now()));
  out.add("matches", json::array(matches));
  return std::move(out).text();
}

// A whole daily state as eight upper-case hexadecimal digits.
std::string state_hex(std::uint32_t state) {
  // 32 bits at four bits a digit make eight digits, with leading zeros kept so that the width is
  // fixed.
  constexpr unsigned state_digits = 8;
  std::string text;
  append_hex(text, state, state_digits, hex_letters::upper);
  return text;
}

std::string copy_json(const copy_outcome& copy) {
  json::object out;
  // A failed write returns early, so "error" never stands beside "name" or "checksum", and a
  // reader can tell the two results apart by either member.
  if (copy.written.result == write_result::failed) {
    out.add("error", json::string(could_not_save(copy.name, copy.written.reason)));
    if (!copy.written.left_behind.empty()) {
      out.add_name("left_behind", copy.written.left_behind);
    }
    return std::move(out).text();
  }
  out.add_name("name", copy.name);
  out.add("checksum", hex_value(copy.checksum));
  if (copy.play_in) out.add("play_in", json::number(*copy.play_in));
  if (copy.state_written) {
    out.add("state_written", json::string(state_hex(*copy.state_written)));
  }
  // The copy itself was written here, so this is a warning added to the usual members and not an
  // error.
  if (copy.written.result == write_result::saved_folder_unflushed) {
    out.add("warning", json::string(saved_unsynced(copy.name, copy.written.reason)));
  }
  return std::move(out).text();
}

}  // namespace

// Members are added from the general to the particular: the version, file, outcome and notes are
// there for every outcome, the value and what rests on it only for a ready save.
std::string json_report(const course_findings& found, const json_run_facts& run) {
  json::object out;
  out.add("quorvel_report", json::number(json_report_version));
  out.add_name("file", run.file);
  out.add("outcome", json::string(outcome_word(found.outcome)));
  if (found.outcome == course_outcome::not_loaded) {
    out.add("reason", json::string(found.load_failure));
  }
  // Not tied to the outcome: a save that is not ready can still have told its game.
  if (found.told) out.add("told", game_key(*found.told));
  if (found.read_as) out.add("game", game_key(*found.read_as));
  out.add("notes", json::strings(notes_of(found)));
  if (found.outcome == course_outcome::ready) {
    out.add("value", hex_value(found.value));
    out.add("matches", matches_json(found.matches));
    if (found.day) out.add("day", day_json(*found.day));
    out.add("change", change_json(found, run.play_in));
    if (found.forecast) out.add("forecast", forecast_json(*found.forecast, found.day));
  }
  // Outside the block for a ready save, since whether there is a copy to report is the caller's
  // fact and not one of the findings.
  if (run.copy) out.add("copy", copy_json(*run.copy));
  return std::move(out).text();
}

}  // namespace quorvel::words
