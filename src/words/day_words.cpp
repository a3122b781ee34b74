/*
 * Puts the state of a game day, and the days counted from it, into English phrases and sentences.
 * Most of the wording turns on whether day.ends is set: if it is, the text gives full dates and
 * may name the clock they go by, and if not, it can give only the time of day in turns_at. Times
 * and dates are built from clock_time_of_day and date_of, so the sentences and the ISO form agree
 * on their digits.
 */
#include "words/day_words.h"

#include "analysis/forecast.h"
#include "text/decimal.h"
#include "words/format.h"

namespace quorvel::words {

namespace {

// Indexed by weekday_of, so Sunday has to stay at 0.
constexpr const char* weekday_names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The phrase brings its own leading space because callers put it straight after a reading, with no
// space in their patterns.
const char* by_clock(day_end_source by) {
  switch (by) {
    case day_end_source::emulator_clock:
      break;
    case day_end_source::file_time:
      return " by this computer's clock (going by the file's time)";
  }
  return " by the emulator's clock";
}

const char* days_word(unsigned days) { return days == 1 ? "day" : "days"; }

// "2023-07-07": the date of a reading; a year before 0 or past 9999 in its
// lowest four digits.
std::string date_of(const civil_time& civil) {
  constexpr unsigned year_digits = 4;
  constexpr unsigned field_digits = 2;
  std::string text;
  append_decimal(text, static_cast<unsigned>(civil.year), year_digits);
  text += '-';
  append_decimal(text, civil.month, field_digits);
  text += '-';
  append_decimal(text, civil.day, field_digits);
  return text;
}

}  // namespace

std::string clock_time_of_day(std::int64_t seconds) {
  constexpr unsigned field_digits = 2;
  // Reduces the argument to its time within the day first, so a full wall_time works as well as a
  // bare time of day. 86349 gives 23 hours, then 3549 seconds over, which are 59 minutes and 9
  // seconds: "23:59:09".
  const std::int64_t in_day = time_of_day(seconds);
  std::string text;
  append_decimal(text, static_cast<unsigned>(in_day / seconds_per_hour), field_digits);
  text += ':';
  append_decimal(text, static_cast<unsigned>(in_day % seconds_per_hour / seconds_per_minute),
                 field_digits);
  text += ':';
  append_decimal(text, static_cast<unsigned>(in_day % seconds_per_minute), field_digits);
  return text;
}

std::string clock_reading(wall_time time) {
  // format reads %s as a C string, hence c_str(). The temporary strings live until the whole
  // expression ends, so the pointers hold while format runs.
  return format("%s on %s %s", clock_time_of_day(time).c_str(), weekday_names[weekday_of(time)],
                date_of(civil_time_of(time)).c_str());
}

std::string iso_wall_time(wall_time time) {
  return date_of(civil_time_of(time)) + "T" + clock_time_of_day(time);
}

line day_line(const game_day& day) {
  // Each state but running returns its own sentence here, so turns_at and ends are read for a
  // running day only.
  switch (day.state) {
    case day_state::not_set:
      return {line_kind::day,
              "The game's clock is not set in this save, so the value stays as it is until the "
              "clock is set and a day passes."};
    case day_state::last_day:
      return {line_kind::day,
              "This save's clock is at the game's last day, so the value no longer changes."};
    case day_state::stopped:
      return {line_kind::day,
              "The clock this save was played with was not running, so the value stays as it is "
              "while it stays stopped."};
    case day_state::turned:
      return {line_kind::day,
              "The game's day has turned since this save's last daily step, so the game steps "
              "the value when it next reads its clock."};
    case day_state::running:
      break;
  }
  if (!day.ends) {
    return {line_kind::day, format("This save's game day ends when the game's clock next reads %s.",
                                   clock_time_of_day(day.turns_at).c_str())};
  }
  return {line_kind::day, format("This save's game day ends at %s%s.",
                                 clock_reading(day.ends->at).c_str(), by_clock(day.ends->by))};
}

std::string day_start_note(wall_time start) { return "; from " + clock_reading(start); }

std::string in_days(unsigned days) { return format(" in %u %s", days, days_word(days)); }

std::string later_copy_matches(const game_day& day, unsigned days) {
  if (!day.ends) {
    return format(
        "This copy matches on the game's day in %u %s: its days turn when the game's "
        "clock reads %s.",
        days, days_word(days), clock_time_of_day(day.turns_at).c_str());
  }
  // A day lasts from its own start to the start of the next. If this game day ends at 14:00 on
  // July 7, day 1 starts then, and day 3 runs from July 9 to July 10. day.state is not looked at,
  // so a caller has to rule out the states that allow no later copy.
  return format("This copy matches on the game's day in %u %s, from %s to %s%s.", days,
                days_word(days), clock_reading(day.start_of(days)).c_str(),
                clock_reading(day.start_of(days + 1)).c_str(), by_clock(day.ends->by));
}

std::string play_day_choice(const game_day& day, unsigned days) {
  if (days == 0) return "This game day";
  if (!day.ends) return format("In %u %s", days, days_word(days));
  return format("In %u %s, from %s", days, days_word(days),
                clock_reading(day.start_of(days)).c_str());
}

std::string copy_day_step(const game_day& day, unsigned days) {
  // 0 days must not reach later_copy_matches, which would say "in 0 days".
  return days > 0 ? later_copy_matches(day, days) : day_line(day).text;
}

std::string no_later_copy(later_copy_refusal why, const game_day& day) {
  // Each reason is a clause set into the sentence below, so it starts in lower case and has no
  // full stop.
  std::string reason;
  switch (why) {
    case later_copy_refusal::clock_not_set:
      reason = "the game's clock is not set in this save";
      break;
    case later_copy_refusal::clock_stopped:
      reason = "the clock this save was played with was not running";
      break;
    case later_copy_refusal::day_turned:
      reason = "the game's day has turned since this save's last daily step";
      break;
    case later_copy_refusal::past_last_day:
      reason =
          format("the game counts days only up to day %u of its clock, and this save is on day %u",
                 last_clock_day, day.day);
      break;
  }
  return "No copy for a later day is offered: " + reason + ".";
}

}  // namespace quorvel::words
