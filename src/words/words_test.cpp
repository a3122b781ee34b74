/*
 * Checks the text that the words functions build for a report, a forecast and a change, and the
 * small formatter used to write numbers into such text. The tests fill in findings structs by
 * hand, so no save is read and the input is whatever the case sets. Reports and forecasts come
 * back as lines with a kind and a text; plain() reduces them to comparable pairs, and the tests
 * compare whole vectors, so a missing, extra or reordered line fails as well as a wrong word.
 * Expected text comes partly from the shared testing::says helpers and partly from sentences
 * spelled out here.
 */
#include "words/words.h"

#include <gtest/gtest.h>

#include "expected.h"
#include "words/format.h"

namespace quorvel {
namespace {

using testing::says::bare;
using words::line_kind;
using place = creature_place;
namespace says = testing::says;

struct said {
  line_kind kind;
  std::string text;
  // EXPECT_EQ on vectors of said needs this. Kind and text must both agree, so the right sentence
  // under the wrong kind still fails.
  bool operator==(const said& other) const { return kind == other.kind && text == other.text; }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of said.
// Without it a failed comparison would not show the text readably. The kind is printed as the
// enum's number.
void PrintTo(const said& s, std::ostream* out) {
  *out << "{kind " << static_cast<int>(s.kind) << ", \"" << s.text << "\"}";
}

// Keeps the order and number of lines, so comparing the result also checks where a line stands.
std::vector<said> plain(const std::vector<words::line>& lines) {
  std::vector<said> out;
  for (const words::line& l : lines) out.push_back({l.kind, l.text});
  return out;
}

// Sets told and read_as to the same game, the plain case where the save is read as what it was
// detected to be. Cases that need them to differ, or need a flag set, change the returned struct
// afterwards. A null game leaves both unset, and the report is then expected to have no detection
// line.
course_findings findings(course_outcome outcome, const game* detected = nullptr,
                         std::uint16_t value = 0, std::vector<creature_place> matches = {}) {
  course_findings found;
  found.outcome = outcome;
  found.told = detected;  // told from the save: no game was chosen
  found.read_as = detected;
  found.value = value;
  found.matches = std::move(matches);
  return found;
}

TEST(WordsReport, SaysFindingsInLinesOfTheirKind) {
  const game* emerald = &game_of(game_family::emerald);
  const game* ruby = &game_of(game_family::ruby_sapphire);
  const game* fire_red = &game_of(game_family::firered_leafgreen);
  const said invalid{line_kind::invalid, bare(says::invalid)};
  const said no_match{line_kind::scan, bare(says::no_match)};
  const said emerald_told{line_kind::detection, bare(says::emerald_detected)};
  struct report_case {
    const char* name;
    course_findings found;
    std::vector<said> expected;
  };
  const said only_sav{line_kind::refusal, bare(says::only_sav)};
  course_findings savestate = findings(course_outcome::bad_name);
  // The same flag gives two results: with bad_name the savestate line follows the refusal under
  // its own kind, while with invalid it is the single line and has the kind invalid.
  savestate.savestate = true;
  // A file that holds no save and begins as a savestate: its line in place of the invalid one.
  course_findings savestate_file = findings(course_outcome::invalid);
  savestate_file.savestate = true;
  // The notes stand right before the value, the newest save's first.
  course_findings lost = findings(course_outcome::ready, emerald, 0x000A);
  lost.newest_lost = true;
  course_findings wrong_game = findings(course_outcome::ready, nullptr, 0x0042);
  wrong_game.told = fire_red;
  wrong_game.read_as = ruby;
  // With a game chosen, the expected report has no detection line although told is set; the note
  // naming both games tells of the mismatch instead.
  wrong_game.game_chosen = true;
  wrong_game.newest_lost = true;
  wrong_game.offer = change_offer::wrong_game;
  // Neither slot whole: the note stands where the newest save's would, and
  // before the one that the save is read as another game.
  course_findings damaged = findings(course_outcome::ready, emerald, 0x000A);
  damaged.damaged = true;
  damaged.offer = change_offer::damaged;
  // Copied from wrong_game, so newest_lost has to be cleared here: the case is meant to have the
  // neither_whole note in the place of the newest_lost one, not both flags at once.
  course_findings damaged_wrong_game = wrong_game;
  damaged_wrong_game.newest_lost = false;
  damaged_wrong_game.damaged = true;
  damaged_wrong_game.offer = change_offer::damaged;
  const said damaged_line{line_kind::note, bare(says::neither_whole)};
  // A note belongs to a report of the value: a refused save has none.
  course_findings lost_invalid = findings(course_outcome::invalid, emerald);
  lost_invalid.newest_lost = true;
  const said lost_line{line_kind::note, bare(says::newest_lost)};
  // The numbers are the ones the sentences show, with nothing added: {4, 2, 4} reads as box 4, row
  // 2, slot 4, and at_daycare(1) as the first Pokemon.
  const std::vector<creature_place> every_place{place::in_party(3), place::in_box({4, 2, 4}),
                                                place::in_box({14, 5, 6}), place::at_daycare(1),
                                                place::at_daycare(2)};
  // The value comes first, then one scan line for each place in the order given. These sentences
  // are written out in full, so the wording is checked here directly.
  const std::vector<said> every_place_lines{
      {line_kind::value, bare(says::value(0xC0DE))},
      {line_kind::scan, "The Pokemon in slot 3 in your party has a matching PID!"},
      {line_kind::scan, "The Pokemon in box 4, row 2, slot 4 has a matching PID!"},
      {line_kind::scan, "The Pokemon in box 14, row 5, slot 6 has a matching PID!"},
      {line_kind::scan, "The first Pokemon at the Day Care has a matching PID!"},
      {line_kind::scan, "The second Pokemon at the Day Care has a matching PID!"}};
  const report_case cases[] = {
      {"bad name", findings(course_outcome::bad_name), {only_sav}},
      {"savestate", savestate, {only_sav, {line_kind::savestate, bare(says::savestate)}}},
      {"newest save lost",
       lost,
       {emerald_told, lost_line, {line_kind::value, bare(says::value(0x000A))}, no_match}},
      {"read as another game",
       wrong_game,
       {lost_line,
        {line_kind::note, bare(says::read_as_asked("Fire Red/Leaf Green", "Ruby/Sapphire"))},
        {line_kind::value, bare(says::value(0x0042))},
        no_match}},
      {"newest save lost, invalid", lost_invalid, {emerald_told, invalid}},
      {"neither save whole",
       damaged,
       {emerald_told, damaged_line, {line_kind::value, bare(says::value(0x000A))}, no_match}},
      {"neither save whole, read as another game",
       damaged_wrong_game,
       {damaged_line,
        {line_kind::note, bare(says::read_as_asked("Fire Red/Leaf Green", "Ruby/Sapphire"))},
        {line_kind::value, bare(says::value(0x0042))},
        no_match}},
      {"blank", findings(course_outcome::blank), {{line_kind::invalid, bare(says::blank)}}},
      {"not loaded",
       findings(course_outcome::not_loaded),
       {{line_kind::refusal, bare(says::load_failed)}}},
      {"invalid", findings(course_outcome::invalid), {invalid}},
      {"a savestate's content", savestate_file, {{line_kind::invalid, bare(says::savestate)}}},
      {"invalid, detected",
       findings(course_outcome::invalid, ruby),
       {{line_kind::detection, bare(says::ruby_detected)}, invalid}},
      {"no value",
       findings(course_outcome::no_quorvel, fire_red),
       {{line_kind::detection, bare(says::firered_told)},
        {line_kind::detection, bare(says::no_quorvel)}}},
      {"no match",
       findings(course_outcome::ready, emerald, 0x000A),
       {emerald_told, {line_kind::value, bare(says::value(0x000A))}, no_match}},
      {"every place", findings(course_outcome::ready, nullptr, 0xC0DE, every_place),
       every_place_lines},
  };
  // The cases share one assertion, so the name is what tells which of them failed; the loop goes
  // on to the rest.
  for (const report_case& c : cases) {
    EXPECT_EQ(plain(words::report(c.found)), c.expected) << c.name;
  }
}

TEST(WordsForecast, NamesEachCreatureOnEachDayOrNone) {
  const said next_day{line_kind::forecast_heading, bare(says::forecast_heading_next_day)};
  const said none_next_day{line_kind::forecast, bare(says::no_match_next_day)};
  // A span of one day has its own heading and its own no-match sentence, without a count of days.
  forecast_findings one_day{forecast_span_of(0, 1), {}};
  EXPECT_EQ(plain(words::forecast(one_day)), (std::vector<said>{next_day, none_next_day}));

  // Three lines come from two days, since day 100 has two creatures and its day and value are
  // repeated for both. Day 1 checks the singular "day". Day 412 plus 365 is 777, well short of the
  // clock's end at 32767, so no limit line is expected.
  forecast_findings found{forecast_span_of(412, 365),
                          {{1, 0xCDC7, {place::in_party(2)}},
                           {100, 0x3FCE, {place::in_box({7, 4, 3}), place::at_daycare(2)}}}};
  EXPECT_EQ(plain(words::forecast(found)),
            (std::vector<said>{
                {line_kind::forecast_heading, bare(says::forecast_heading(365))},
                {line_kind::forecast,
                 "In 1 day (Quorvel Value CDC7) the Pokemon in slot 2 in your party has a "
                 "matching PID!"},
                {line_kind::forecast,
                 "In 100 days (Quorvel Value 3FCE) the Pokemon in box 7, row 4, slot 3 has a "
                 "matching PID!"},
                {line_kind::forecast,
                 "In 100 days (Quorvel Value 3FCE) the second Pokemon at the Day Care has a "
                 "matching PID!"}}));
  // Where the game's clock ends first: the line that says so, then the days left, if any.
  const said limit_1{line_kind::forecast_limit, bare(says::forecast_limit_one_day(32766))};
  // Two days are asked for but only day 32767 is left, so the limit line comes first and the rest
  // reads as a one-day forecast.
  EXPECT_EQ(plain(words::forecast({forecast_span_of(32766, 2), {}})),
            (std::vector<said>{limit_1, next_day, none_next_day}));
  // 32766 + 1 is exactly the last day, so the span fits: a heading and a no-match line, with no
  // limit line.
  EXPECT_EQ(plain(words::forecast({forecast_span_of(32766, 1), {}})).size(), 2u);
  // On the clock's last day no day is left; past it, the clock is said to be past it.
  EXPECT_EQ(plain(words::forecast({forecast_span_of(32767, 365), {}})),
            (std::vector<said>{{line_kind::forecast_limit, bare(says::forecast_at_last_day(32767))}}));
  // The first day past the end, one in between and the largest 16-bit day.
  for (unsigned save_day : {32768u, 40000u, 65535u}) {
    EXPECT_EQ(plain(words::forecast({forecast_span_of(save_day, 1), {}})),
              (std::vector<said>{{line_kind::forecast_limit, bare(says::past_last_day(save_day))}}))
        << save_day;
  }
  EXPECT_EQ(plain({words::page_bad_forecast_days()}),
            (std::vector<said>{{line_kind::days_refused, says::page_bad_days}}));
}

TEST(WordsChange, TheQuestionTheButtonAndTheCopy) {
  EXPECT_EQ(words::change_question(0x5A31), says::change_question(0x5A31));
  EXPECT_EQ(words::change_button(0x000A), says::change_button(0x000A));
  EXPECT_EQ(words::instead_of_change(change_offer::no_creature), bare(says::no_creature));
  EXPECT_EQ(words::instead_of_change(change_offer::wrong_game), bare(says::no_change));
  EXPECT_EQ(words::instead_of_change(change_offer::damaged), bare(says::no_change_damaged));
  // When the change is offered there is nothing to say instead, so the text is empty.
  EXPECT_EQ(words::instead_of_change(change_offer::offered), "");
  value_copy copy;
  copy.name = "saves/em_5A31.sav";
  copy.checksum = 0xBEEF;
  // Left without a day, and the copy without a play_in, so the closing is the general reminder.
  course_findings found;
  EXPECT_EQ(
      words::copy_made(0xBEEF, copy.name, words::copy_closing(copy, found)),
      (std::vector<std::string>{bare(says::changing(0xBEEF)) + "done!",
                                says::handed_to_browser("saves/em_5A31.sav"), testing::reminder}));
  // A copy for a later day closes with the day it matches on.
  copy.name = "saves/em_5A31_in_3_days.sav";
  copy.play_in = 3;
  // The day has to be given a value before its members are set through the arrow.
  found.day = game_day{};
  found.day->state = day_state::running;
  // Seconds into the day: 14 * 3600 = 50400, which the closing writes as 14:00:00.
  found.day->turns_at = 14 * 3600;
  EXPECT_EQ(words::copy_made(0xBEEF, copy.name, words::copy_closing(copy, found)),
            (std::vector<std::string>{bare(says::changing(0xBEEF)) + "done!",
                                      says::handed_to_browser("saves/em_5A31_in_3_days.sav"),
                                      says::copy_matches_at(3, "14:00:00")}));
  EXPECT_EQ(words::could_not_save("a.sav", "Read-only file system"),
            says::could_not_save("a.sav", "Read-only file system"));
}

}  // namespace
}  // namespace quorvel

TEST(WordsFormat, WritesTheConversionsTheWordsUse) {
  EXPECT_EQ(quorvel::format("box %u, row %u", 14u, 0u), "box 14, row 0");
  // The largest 64-bit value, which would come out wrong if the argument were narrowed on the way.
  EXPECT_EQ(quorvel::format("%llu bytes", 18446744073709551615ull), "18446744073709551615 bytes");
  EXPECT_EQ(quorvel::format("Error %lu", 4294967295ul), "Error 4294967295");
  EXPECT_EQ(quorvel::format("\"%s\" at 100%%", "emerald.sav"), "\"emerald.sav\" at 100%");
  EXPECT_EQ(quorvel::format("%s", ""), "");
  EXPECT_EQ(quorvel::format("--forecast%c%u", '=', 365u), "--forecast=365");
  // Another conversion is left as written, and nothing after it is taken.
  EXPECT_EQ(quorvel::format("value %04X of %s", 0x91D3u, "em.sav"), "value %04X of %s");
  // Four digits in upper case, with the leading zero kept.
  EXPECT_EQ(quorvel::hex4(0x0A0F), "0A0F");
}
