#include "words/day_words.h"

#include "analysis/forecast.h"
#include "text/decimal.h"
#include "words/format.h"

namespace quorvel::words {

namespace {

// The weekday's short name as a date shows it ("Fri 2023-07-07"), Sunday first.
const char* weekday_name(unsigned weekday, const catalogue& cat) {
  switch (weekday) {
    case 0:
      return cat.tr_c("weekday", "Sun");
    case 1:
      return cat.tr_c("weekday", "Mon");
    case 2:
      return cat.tr_c("weekday", "Tue");
    case 3:
      return cat.tr_c("weekday", "Wed");
    case 4:
      return cat.tr_c("weekday", "Thu");
    case 5:
      return cat.tr_c("weekday", "Fri");
    default:
      break;
  }
  return cat.tr_c("weekday", "Sat");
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

std::string clock_reading(wall_time time, const catalogue& cat) {
  // TRANSLATORS: a moment on a clock: the time ("14:00:00"), the weekday ("Fri") and the
  // date ("2023-07-07").
  return format(cat.tr("%s on %s %s"), clock_time_of_day(time).c_str(),
                weekday_name(static_cast<unsigned>(weekday_of(time)), cat),
                date_of(civil_time_of(time)).c_str());
}

std::string iso_wall_time(wall_time time) {
  return date_of(civil_time_of(time)) + "T" + clock_time_of_day(time);
}

std::string last_day_reason(const last_day_limit& last, const catalogue& cat) {
  if (last.by_clock) {
    return format(
        // TRANSLATORS: a sentence that goes on after a semicolon; %u is the number of a day.
        cat.tr("The real-time clock's last year, 2099, ends on day %u of this save's clock"),
        last.day);
  }
  // TRANSLATORS: a sentence that goes on after a semicolon; %u is the number of a day.
  return format(cat.tr("The game counts days only up to day %u of its clock"), last.day);
}

namespace {

// The same reason inside a sentence, after "No copy for a later day is offered: ".
std::string last_day_reason_within(const last_day_limit& last, const catalogue& cat) {
  if (last.by_clock) {
    return format(
        // TRANSLATORS: inside a sentence, after "No copy for a later day is offered: "; %u is a
        // day's number.
        cat.tr("the real-time clock's last year, 2099, ends on day %u of this save's clock"),
        last.day);
  }
  // TRANSLATORS: inside a sentence, after "No copy for a later day is offered: "; %u is a
  // day's number.
  return format(cat.tr("the game counts days only up to day %u of its clock"), last.day);
}

}  // namespace

namespace {

constexpr civil_time clock_2001{2001, 1, 1, 0, 0, 0};

// A moment and the clock it is read on.
std::string dated_at(wall_time at, day_end_source by, const catalogue& cat) {
  const std::string time = clock_time_of_day(at);
  const char* weekday = weekday_name(static_cast<unsigned>(weekday_of(at)), cat);
  const std::string date = date_of(civil_time_of(at));
  switch (by) {
    case day_end_source::emulator_clock:
      break;
    case day_end_source::file_time:
      // TRANSLATORS: a moment: the time ("14:00:00"), the weekday ("Fri") and the date
      // ("2023-07-07"), read on this computer's clock from the file's time.
      return format(cat.tr("%s on %s %s by this computer's clock (going by the file's time)"),
                    time.c_str(), weekday, date.c_str());
  }
  // TRANSLATORS: a moment: the time ("14:00:00"), the weekday ("Fri") and the date
  // ("2023-07-07"), read on the emulator's clock.
  return format(cat.tr("%s on %s %s by the emulator's clock"), time.c_str(), weekday, date.c_str());
}

bool begun_since_dated(const game_day& day) { return day.ends && day.days_begun > 0; }

bool day_now_is_last(const game_day& day) { return day.day_now() == day.last.day; }

}  // namespace

namespace {

// The line of the game's day now, after the day line when game days have begun since a dated day.
line day_now_line(const game_day& day, const catalogue& cat) {
  if (day_now_is_last(day)) {
    return {line_kind::day_after,
            cat.tr("The game's day now is the game's last day, so the value no longer changes.")};
  }
  // TRANSLATORS: %s is a moment on a clock ("14:00:00 on Fri 2023-07-07 by the emulator's clock").
  return {line_kind::day_after, format(cat.tr("The game's day now ends at %s."),
                                       dated_at(day.end_of(0), day.ends->by, cat).c_str())};
}

}  // namespace

std::vector<line> day_lines(const game_day& day, const catalogue& cat) {
  std::vector<line> lines{day_line(day, cat)};
  if (begun_since_dated(day) && !day.past_last_day) lines.push_back(day_now_line(day, cat));
  return lines;
}

line day_line(const game_day& day, const catalogue& cat) {
  switch (day.state) {
    case day_state::not_set:
      return {line_kind::day,
              cat.tr("The game's clock is not set in this save, so the value stays as it is until "
                     "the clock is set and a day passes.")};
    case day_state::last_day:
      return {
          line_kind::day,
          cat.tr("This save's clock is at the game's last day, so the value no longer changes.")};
    case day_state::stopped:
      return {line_kind::day,
              cat.tr("The clock this save was played with was not running, so the value stays as "
                     "it is while it stays stopped.")};
    case day_state::turned:
    case day_state::running:
      break;
  }
  if (day.ends && day.past_last_day) {
    return {line_kind::day,
            // TRANSLATORS: %s is a moment on a clock ("14:00:00 on Fri 2023-07-07 by the emulator's
            // clock").
            format(cat.tr("This save's game day ended at %s; the game's day now is past the last "
                          "day the game counts, so the value stays as the save holds it."),
                   dated_at(day.end_shown(), day.ends->by, cat).c_str())};
  }
  if (begun_since_dated(day)) {
    const unsigned begun = day.days_begun;
    return {line_kind::day,
            // TRANSLATORS: %s is a moment on a clock ("14:00:00 on Fri 2023-07-07 by the emulator's
            // clock"), the two %u the same number of days, and the last %s a value ("1A2B").
            format(cat.tr_n("This save's game day ended at %s; %u game day has begun since, so "
                            "when the game next loads this save it steps the value on by %u day, "
                            "to %s.",
                            "This save's game day ended at %s; %u game days have begun since, so "
                            "when the game next loads this save it steps the value on by %u days, "
                            "to %s.",
                            begun),
                   dated_at(day.end_shown(), day.ends->by, cat).c_str(), begun, begun,
                   hex4(day.value_now).c_str())};
  }
  if (day.ends) {
    // TRANSLATORS: %s is a moment on a clock ("14:00:00 on Fri 2023-07-07 by the emulator's
    // clock").
    return {line_kind::day, format(cat.tr("This save's game day ends at %s."),
                                   dated_at(day.end_shown(), day.ends->by, cat).c_str())};
  }
  if (day.state == day_state::turned) {
    if (day.days_begun == 0) {
      return {line_kind::day,
              cat.tr("The game's day has turned since this save's last daily step, so the game "
                     "steps the value when it next reads its clock.")};
    }
    return {line_kind::day,
            // TRANSLATORS: %u is a number of days, %s a value ("1A2B").
            format(cat.tr_n("The game's day has turned since this save's last daily step: when "
                            "the game next reads its clock it steps the value on by at least %u "
                            "day, to %s, or further if more days have begun.",
                            "The game's day has turned since this save's last daily step: when "
                            "the game next reads its clock it steps the value on by at least %u "
                            "days, to %s, or further if more days have begun.",
                            day.days_begun),
                   day.days_begun, hex4(day.value_now).c_str())};
  }
  return {line_kind::day,
          // TRANSLATORS: %s is a time of day ("14:00:00").
          format(cat.tr("This save's game day ends when the real-time clock next reads %s."),
                 clock_time_of_day(day.turns_at).c_str())};
}

line year_2000_line(const catalogue& cat) {
  return {line_kind::day_after,
          cat.tr("Ruby and Sapphire 1.0 and 1.1 count the clock's days from 1 again on its "
                 "2001-01-01: on them the value then stays as it is for about a year, and these "
                 "dates are the later releases'.")};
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

std::string day_start_note(wall_time start, const catalogue& cat) {
  // TRANSLATORS: inside parentheses, after a value: "(Quorvel Value 1A2B; from 14:00:00 on
  // Fri 2023-07-07)"; %s is the moment the day starts ("14:00:00 on Fri 2023-07-07").
  return format(cat.tr("; from %s"), clock_reading(start, cat).c_str());
}

std::string in_days(unsigned days, const catalogue& cat) {
  // TRANSLATORS: the end of the question "Do you want to change ... (1A2B) in 3 days?", with its
  // leading space; %u is a number of days.
  return format(cat.tr_n(" in %u day", " in %u days", days), days);
}

std::string later_copy_matches(const game_day& day, unsigned days, const catalogue& cat) {
  if (!day.ends) {
    // TRANSLATORS: %u is a number of days, %s a time of day ("14:00:00").
    return format(cat.tr_n("This copy matches on the game's day in %u day: its days turn when the "
                           "real-time clock reads %s.",
                           "This copy matches on the game's day in %u days: its days turn when "
                           "the real-time clock reads %s.",
                           days),
                  days, clock_time_of_day(day.turns_at).c_str());
  }
  // TRANSLATORS: %u is a number of days; the first %s a moment ("14:00:00 on Fri 2023-07-07"),
  // the second a moment on a clock ("14:00:00 on Sat 2023-07-08 by the emulator's clock").
  return format(cat.tr_n("This copy matches on the game's day in %u day, from %s to %s.",
                         "This copy matches on the game's day in %u days, from %s to %s.", days),
                days, clock_reading(day.start_of(days), cat).c_str(),
                dated_at(day.end_of(days), day.ends->by, cat).c_str());
}

bool copy_is_for_day_now(const game_day& day) { return day.days_begun > 0; }

std::string now_copy_matches(const game_day& day, const catalogue& cat) {
  if (day.past_last_day) {
    return cat.tr("This copy matches on every day from now on: the game steps the value no more.");
  }
  if (day.days_begun == 0) return {};
  if (day.ends) {
    // TRANSLATORS: %s is a moment on a clock ("14:00:00 on Fri 2023-07-07 by the emulator's
    // clock").
    return format(cat.tr("This copy matches on the game's day now, until %s."),
                  dated_at(day.end_of(0), day.ends->by, cat).c_str());
  }
  // TRANSLATORS: %u is a number of days, %s a time of day ("14:00:00").
  return format(cat.tr_n("This copy matches once the game has stepped the value on by %u day, if "
                         "it loads the copy before the real-time clock next reads %s.",
                         "This copy matches once the game has stepped the value on by %u days, "
                         "if it loads the copy before the real-time clock next reads %s.",
                         day.days_begun),
                day.days_begun, clock_time_of_day(day.turns_at).c_str());
}

std::string play_day_choice(const game_day& day, unsigned days, const catalogue& cat) {
  const bool dated = day.ends && !day.past_last_day;
  if (days == 0) {
    if (!dated) return cat.tr("This game day");
    // TRANSLATORS: a choice of day to play; %s is a moment ("14:00:00 on Fri 2023-07-07").
    return format(cat.tr("Today, until %s"), clock_reading(day.end_of(0), cat).c_str());
  }
  // TRANSLATORS: a choice of day to play; %u is a number of days.
  if (!dated) return format(cat.tr_n("In %u day", "In %u days", days), days);
  // TRANSLATORS: a choice of day to play; %u is a number of days, %s a moment ("14:00:00 on
  // Fri 2023-07-07").
  return format(cat.tr_n("In %u day, from %s", "In %u days, from %s", days), days,
                clock_reading(day.start_of(days), cat).c_str());
}

std::string copy_day_step(const game_day& day, unsigned days, const catalogue& cat) {
  if (days > 0) return later_copy_matches(day, days, cat);
  const std::string now = now_copy_matches(day, cat);
  return now.empty() ? day_line(day, cat).text : now;
}

std::string no_later_copy(later_copy_refusal why, const game_day& day, const catalogue& cat) {
  // TRANSLATORS: %s is the reason, a clause that starts in small letters.
  const char* sentence = cat.tr("No copy for a later day is offered: %s.");
  std::string reason;
  switch (why) {
    case later_copy_refusal::clock_not_set:
      reason = cat.tr("the game's clock is not set in this save");
      break;
    case later_copy_refusal::clock_stopped:
      reason = cat.tr("the clock this save was played with was not running");
      break;
    case later_copy_refusal::day_turned:
      reason = cat.tr("the game's day has turned since this save's last daily step");
      break;
    case later_copy_refusal::past_last_day:
      if (day.past_last_day) {
        reason = cat.tr(
            "the game's day now is past the last day the game counts, so the value "
            "stays as the save holds it");
      } else if (day.days_begun > 0) {
        // TRANSLATORS: %s is a reason ("the game counts days only up to day 36524 of its
        // clock"), %u the number of a day.
        reason = format(cat.tr("%s, and the game's day now is day %u"),
                        last_day_reason_within(day.last, cat).c_str(), day.day_now());
      } else {
        // TRANSLATORS: %s is a reason ("the game counts days only up to day 36524 of its
        // clock"), %u the number of a day.
        reason = format(cat.tr("%s, and this save is on day %u"),
                        last_day_reason_within(day.last, cat).c_str(), day.save_day);
      }
      break;
  }
  return format(sentence, reason.c_str());
}

}  // namespace quorvel::words
