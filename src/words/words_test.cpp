#include "words/words.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using words::line_kind;
using place = creature_place;

struct said {
  line_kind kind;
  std::string text;
  bool operator==(const said& other) const { return kind == other.kind && text == other.text; }
};

void PrintTo(const said& s, std::ostream* out) {
  *out << "{kind " << static_cast<int>(s.kind) << ", \"" << s.text << "\"}";
}

std::vector<said> plain(const std::vector<words::line>& lines) {
  std::vector<said> out;
  for (const words::line& l : lines) out.push_back({l.kind, l.text});
  return out;
}

course_findings findings(course_outcome outcome, const game* detected = nullptr,
                         std::uint16_t value = 0, std::vector<creature_place> matches = {}) {
  course_findings found;
  found.outcome = outcome;
  found.detected = detected;
  found.value = value;
  found.matches = std::move(matches);
  return found;
}

TEST(WordsReport, SaysFindingsInLinesOfTheirKind) {
  const game* emerald = &game_of(game_family::emerald);
  const game* ruby = &game_of(game_family::ruby_sapphire);
  const game* fire_red = &game_of(game_family::firered_leafgreen);
  const said invalid{line_kind::invalid, "This is not a valid Ru/Sa/Em save file!"};
  const said no_match{line_kind::scan, "No Pokemon in the savegame has a matching PID."};
  struct report_case {
    const char* name;
    course_findings found;
    std::vector<said> expected;
  };
  const said only_sav{line_kind::refusal,
                      "Only raw (.sav) and uncompressed No$GBA (.sav) save files are supported."};
  course_findings savestate = findings(course_outcome::bad_name);
  savestate.savestate = true;
  // The notes stand right before the value, the newest save's first.
  course_findings lost = findings(course_outcome::ready, emerald, 0x000A);
  lost.newest_lost = true;
  course_findings wrong_game = findings(course_outcome::ready, nullptr, 0x0042);
  wrong_game.told = fire_red;
  wrong_game.read_as = ruby;
  wrong_game.newest_lost = true;
  wrong_game.offer = change_offer::wrong_game;
  // A note belongs to a report of the value: a refused save has none.
  course_findings lost_invalid = findings(course_outcome::invalid, emerald);
  lost_invalid.newest_lost = true;
  const said lost_line{line_kind::note,
                       "The newest save in this file is damaged, so the game loads the one before "
                       "it: this report is of that save."};
  const report_case cases[] = {
      {"bad name", findings(course_outcome::bad_name), {only_sav}},
      {"savestate",
       savestate,
       {only_sav,
        {line_kind::savestate,
         "This is an emulator's savestate, not the game's save: load it, save in the game, close "
         "the emulator and give the tool the game's save file."}}},
      {"newest save lost",
       lost,
       {{line_kind::detection, "Emerald savegame detected."},
        lost_line,
        {line_kind::value, "Quorvel Value: 000A"},
        no_match}},
      {"read as another game",
       wrong_game,
       {lost_line,
        {line_kind::note,
         "This save says it is Fire Red/Leaf Green; it is read as Ruby/Sapphire, as asked."},
        {line_kind::value, "Quorvel Value: 0042"},
        no_match}},
      {"newest save lost, invalid",
       lost_invalid,
       {{line_kind::detection, "Emerald savegame detected."}, invalid}},
      {"not loaded",
       findings(course_outcome::not_loaded),
       {{line_kind::refusal, "File loading failed!"}}},
      {"invalid", findings(course_outcome::invalid), {invalid}},
      {"invalid, detected",
       findings(course_outcome::invalid, ruby),
       {{line_kind::detection, "Ruby/Sapphire savegame detected."}, invalid}},
      {"no value",
       findings(course_outcome::no_quorvel, fire_red),
       {{line_kind::detection, "Fire Red/Leaf Green savegame detected."},
        {line_kind::detection, "These games don't have Quorvel!"}}},
      {"no match",
       findings(course_outcome::ready, emerald, 0x000A),
       {{line_kind::detection, "Emerald savegame detected."},
        {line_kind::value, "Quorvel Value: 000A"},
        no_match}},
      {"every place",
       findings(course_outcome::ready, nullptr, 0xC0DE,
                {place::in_party(3), place::in_box({4, 2, 4}), place::in_box({14, 5, 6}),
                 place::at_daycare(1), place::at_daycare(2)}),
       {{line_kind::value, "Quorvel Value: C0DE"},
        {line_kind::scan, "The Pokemon in slot 3 in your party has a matching PID!"},
        {line_kind::scan, "The Pokemon in box 4, row 2, slot 4 has a matching PID!"},
        {line_kind::scan, "The Pokemon in box 14, row 5, slot 6 has a matching PID!"},
        {line_kind::scan, "The first Pokemon at the Day Care has a matching PID!"},
        {line_kind::scan, "The second Pokemon at the Day Care has a matching PID!"}}},
  };
  for (const report_case& c : cases) {
    EXPECT_EQ(plain(words::report(c.found)), c.expected) << c.name;
  }
}

TEST(WordsForecast, NamesEachCreatureOnEachDayOrNone) {
  forecast_findings one_day{forecast_span_of(0, 1), {}};
  EXPECT_EQ(plain(words::forecast(one_day)),
            (std::vector<said>{{line_kind::forecast_heading, "Forecast for the next day:"},
                               {line_kind::forecast,
                                "No Pokemon in the savegame has a matching PID in the next "
                                "day."}}));

  forecast_findings found{forecast_span_of(412, 365),
                          {{1, 0xCDC7, {place::in_party(2)}},
                           {100, 0x3FCE, {place::in_box({7, 4, 3}), place::at_daycare(2)}}}};
  EXPECT_EQ(
      plain(words::forecast(found)),
      (std::vector<said>{
          {line_kind::forecast_heading, "Forecast for the next 365 days:"},
          {line_kind::forecast,
           "In 1 day (Quorvel Value CDC7) the Pokemon in slot 2 in your party has a matching PID!"},
          {line_kind::forecast,
           "In 100 days (Quorvel Value 3FCE) the Pokemon in box 7, row 4, slot 3 has a matching "
           "PID!"},
          {line_kind::forecast,
           "In 100 days (Quorvel Value 3FCE) the second Pokemon at the Day Care has a matching "
           "PID!"}}));
  // Where the game's clock ends first: the line that says so, then the days left, if any.
  const said limit_1{line_kind::forecast_limit,
                     "The game counts days only up to day 32767 of its clock; this save is on day "
                     "32766, so the forecast ends after 1 day."};
  EXPECT_EQ(plain(words::forecast({forecast_span_of(32766, 2), {}})),
            (std::vector<said>{limit_1,
                               {line_kind::forecast_heading, "Forecast for the next day:"},
                               {line_kind::forecast,
                                "No Pokemon in the savegame has a matching "
                                "PID in the next day."}}));
  EXPECT_EQ(plain(words::forecast({forecast_span_of(32766, 1), {}})).size(), 2u);
  // On the clock's last day no day is left; past it, the clock is said to be past it.
  EXPECT_EQ(plain(words::forecast({forecast_span_of(32767, 365), {}})),
            (std::vector<said>{{line_kind::forecast_limit,
                                "The game counts days only up to day 32767 of its clock; this "
                                "save is on day 32767, so the forecast ends after 0 days."}}));
  for (unsigned save_day : {32768u, 40000u, 65535u}) {
    EXPECT_EQ(plain(words::forecast({forecast_span_of(save_day, 1), {}})),
              (std::vector<said>{{line_kind::forecast_limit,
                                  "The game counts days only up to day 32767 of its clock; this "
                                  "save's clock is on day " +
                                      std::to_string(save_day) +
                                      ", past the game's last day, so no day can be forecast."}}))
        << save_day;
  }
  EXPECT_EQ(plain({words::bad_forecast_days()}),
            (std::vector<said>{
                {line_kind::days_refused,
                 "Please give the days as a number from 1 to 65535, like --forecast=365."}}));
  EXPECT_EQ(plain({words::page_bad_forecast_days()}),
            (std::vector<said>{
                {line_kind::days_refused,
                 "Please type the days to look ahead as a whole number from 1 to 65535."}}));
}

TEST(WordsChange, TheQuestionTheButtonAndTheCopy) {
  EXPECT_EQ(words::change_question(0x5A31),
            "Do you want to change Quorvel Value to match PID from Pokemon in party slot 1 "
            "(5A31)?");
  EXPECT_EQ(words::change_button(0x000A), "Change the value to 000A (party slot 1)");
  EXPECT_EQ(words::instead_of_change(change_offer::no_creature),
            "There is no Pokemon in your party yet, so there is no PID to change the value to.");
  EXPECT_EQ(words::instead_of_change(change_offer::wrong_game),
            "No change is offered: the copy would change another part of this save's data.");
  EXPECT_EQ(words::instead_of_change(change_offer::offered), "");
  EXPECT_EQ(words::copy_made(0xBEEF, "saves/em_5A31.sav"),
            (std::vector<std::string>{
                "Changing Quorvel Value...updating checksum...(BEEF)...done!",
                "Handed the copy to your browser to download as \"saves/em_5A31.sav\": look for "
                "it among your downloads.",
                "Remember that the seed is updated dayly, so either disable RTC on your emulator "
                "or save the game before implanting the seed so it holds today's date."}));
  EXPECT_EQ(words::could_not_save("a.sav", "Read-only file system"),
            "Could not save \"a.sav\": Read-only file system");
}

}  // namespace
}  // namespace quorvel
