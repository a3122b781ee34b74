#include "words/day_words.h"

#include "analysis/forecast.h"
#include "text/decimal.h"
#include "text/plural.h"
#include "words/format.h"

namespace quorvel::words {

namespace {

constexpr const char* weekday_names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

const char* by_clock(day_end_source by) {
  switch (by) {
    case day_end_source::emulator_clock:
      break;
    case day_end_source::file_time:
      return " by this computer's clock (going by the file's time)";
  }
  return " by the emulator's clock";
}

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
  return format("%s on %s %s", clock_time_of_day(time).c_str(), weekday_names[weekday_of(time)],
                date_of(civil_time_of(time)).c_str());
}

std::string iso_wall_time(wall_time time) {
  return date_of(civil_time_of(time)) + "T" + clock_time_of_day(time);
}

std::string last_day_reason(const last_day_limit& last) {
  if (last.by_clock) {
    return format("The real-time clock's last year, 2099, ends on day %u of this save's clock",
                  last.day);
  }
  return format("The game counts days only up to day %u of its clock", last.day);
}

namespace {

// The reason with a small first letter, to stand inside a sentence.
std::string within_sentence(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

constexpr civil_time clock_2001{2001, 1, 1, 0, 0, 0};

std::string dated_at(wall_time at, day_end_source by) { return clock_reading(at) + by_clock(by); }

bool begun_since_dated(const game_day& day) { return day.ends && day.days_begun > 0; }

bool day_now_is_last(const game_day& day) { return day.day_now() == day.last.day; }

}  // namespace

namespace {

// The line of the game's day now, after the day line when game days have begun since a dated day.
line day_now_line(const game_day& day) {
  return {line_kind::day_after,
          day_now_is_last(day)
              ? "The game's day now is the game's last day, so the value no longer changes."
              : format("The game's day now ends at %s.",
                       dated_at(day.end_of(0), day.ends->by).c_str())};
}

}  // namespace

std::vector<line> day_lines(const game_day& day) {
  std::vector<line> lines{day_line(day)};
  if (begun_since_dated(day) && !day.past_last_day) lines.push_back(day_now_line(day));
  return lines;
}

line day_line(const game_day& day) {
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
    case day_state::running:
      break;
  }
  if (day.ends && day.past_last_day) {
    return {line_kind::day,
            format("This save's game day ended at %s; the game's day now is past the last day "
                   "the game counts, so the value stays as the save holds it.",
                   dated_at(day.end_shown(), day.ends->by).c_str())};
  }
  if (begun_since_dated(day)) {
    const unsigned begun = day.days_begun;
    return {line_kind::day,
            format("This save's game day ended at %s; %u game %s begun since, so when the game "
                   "next loads this save it steps the value on by %u %s, to %s.",
                   dated_at(day.end_shown(), day.ends->by).c_str(), begun,
                   plural(begun, "day has", "days have"), begun, days_word(begun),
                   hex4(day.value_now).c_str())};
  }
  if (day.ends) {
    return {line_kind::day,
            format("This save's game day ends at %s.", dated_at(day.end_shown(), day.ends->by).c_str())};
  }
  if (day.state == day_state::turned) {
    if (day.days_begun == 0) {
      return {line_kind::day,
              "The game's day has turned since this save's last daily step, so the game steps "
              "the value when it next reads its clock."};
    }
    return {line_kind::day,
            format("The game's day has turned since this save's last daily step: when the game "
                   "next reads its clock it steps the value on by at least %u %s, to %s, or "
                   "further if more days have begun.",
                   day.days_begun, days_word(day.days_begun), hex4(day.value_now).c_str())};
  }
  return {line_kind::day, format("This save's game day ends when the real-time clock next reads %s.",
                                 clock_time_of_day(day.turns_at).c_str())};
}

line year_2000_line() {
  return {line_kind::day_after,
          "Ruby and Sapphire 1.0 and 1.1 count the clock's days from 1 again on its 2001-01-01: "
          "on them the value then stays as it is for about a year, and these dates are the later "
          "releases'."};
}

bool any_past_2000(const std::vector<wall_time>& dates) {
  const wall_time from = wall_time_of(clock_2001);
  for (const wall_time at : dates) {
    if (at >= from) return true;
  }
  return false;
}

std::vector<wall_time> day_line_dates(const game_day& day) {
  if (!day.ends || day.state == day_state::last_day) return {};
  std::vector<wall_time> dates{day.end_shown()};
  if (day.days_begun > 0 && !day_now_is_last(day)) dates.push_back(day.end_of(0));
  return dates;
}

std::string day_start_note(wall_time start) { return "; from " + clock_reading(start); }

std::string in_days(unsigned days) { return format(" in %u %s", days, days_word(days)); }

std::string later_copy_matches(const game_day& day, unsigned days) {
  if (!day.ends) {
    return format(
        "This copy matches on the game's day in %u %s: its days turn when the real-time "
        "clock reads %s.",
        days, days_word(days), clock_time_of_day(day.turns_at).c_str());
  }
  return format("This copy matches on the game's day in %u %s, from %s to %s.", days,
                days_word(days), clock_reading(day.start_of(days)).c_str(),
                dated_at(day.end_of(days), day.ends->by).c_str());
}

bool copy_is_for_day_now(const game_day& day) { return day.days_begun > 0; }

std::string now_copy_matches(const game_day& day) {
  if (day.past_last_day) {
    return "This copy matches on every day from now on: the game steps the value no more.";
  }
  if (day.days_begun == 0) return {};
  if (day.ends) {
    return format("This copy matches on the game's day now, until %s.",
                  dated_at(day.end_of(0), day.ends->by).c_str());
  }
  return format(
      "This copy matches once the game has stepped the value on by %u %s, if it loads the copy "
      "before the real-time clock next reads %s.",
      day.days_begun, days_word(day.days_begun), clock_time_of_day(day.turns_at).c_str());
}

std::string play_day_choice(const game_day& day, unsigned days) {
  const bool dated = day.ends && !day.past_last_day;
  if (days == 0) {
    return dated ? "Today, until " + clock_reading(day.end_of(0)) : std::string("This game day");
  }
  if (!dated) return format("In %u %s", days, days_word(days));
  return format("In %u %s, from %s", days, days_word(days),
                clock_reading(day.start_of(days)).c_str());
}

std::string copy_day_step(const game_day& day, unsigned days) {
  if (days > 0) return later_copy_matches(day, days);
  const std::string now = now_copy_matches(day);
  return now.empty() ? day_line(day).text : now;
}

std::string no_later_copy(later_copy_refusal why, const game_day& day) {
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
      if (day.past_last_day) {
        reason =
            "the game's day now is past the last day the game counts, so the value stays as the "
            "save holds it";
      } else if (day.days_begun > 0) {
        reason = within_sentence(last_day_reason(day.last)) +
                 format(", and the game's day now is day %u", day.day_now());
      } else {
        reason = within_sentence(last_day_reason(day.last)) +
                 format(", and this save is on day %u", day.save_day);
      }
      break;
  }
  return "No copy for a later day is offered: " + reason + ".";
}

}  // namespace quorvel::words
