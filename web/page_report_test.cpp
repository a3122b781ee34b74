#include "web/page_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/games.h"
#include "page_ask.h"
#include "sample_save.h"
#include "save_builder.h"

namespace quorvel {
namespace {

using testing::ask_page;
using testing::party_of_one;
using testing::save_builder;

TEST(PageReport, TheChangeButtonNamesTheNewValue) {
  auto bytes = testing::sample_save().build();
  EXPECT_EQ(ask_page(&bytes, "emerald", "1").change_label, testing::says::change_button(0x5A31));
  // Once pressed, it says what was done.
  const auto copied = ask_page(&bytes, "emerald", "1", true);
  // An assertion, not an expectation, because the next line dereferences the optional and must not
  // run when no copy was made.
  ASSERT_TRUE(copied.copy);
  EXPECT_EQ(copied.copy->done, testing::says::change_button_done(0x5A31));
}

// The page's request for `bytes`, a file "game.sav" of Emerald last modified
// at `file_time`, with a forecast of 1 day, taken at `now`.
web::page_request emerald_taken_at(std::vector<std::uint8_t>& bytes, wall_time file_time,
                                   const clock_now& now) {
  web::page_request request;
  request.name = "game.sav";
  request.game = "emerald";
  request.forecast_days = "1";
  request.modified = file_time;
  request.now = now;
  request.bytes = byte_span(bytes.data(), bytes.size());
  return request;
}

// Taken long after the file's time, the page counts from the game's day now:
// its first choice is that day, until its end, then the 30 after it, each
// from its start; the button and its words after the copy say the day.
TEST(PageReport, CountsFromTheGamesDayNow) {
  const wall_time file_time = wall_time_of({2023, 7, 6, 20, 1, 30});  // dates the sample's day
  const save_builder sample = testing::sample_save();
  std::vector<std::uint8_t> bytes = sample.build();
  // The day ended 9 days after 14:00:00 on 2023-07-07.
  web::page_request request = emerald_taken_at(bytes, file_time, {0, file_time + 10 * 86400});
  const web::page_answer answer = web::answer_page(request);
  ASSERT_EQ(answer.play_days.size(), 31u);
  EXPECT_EQ(answer.play_days[0], "Today, until 14:00:00 on Mon 2023-07-17");
  EXPECT_EQ(answer.play_days[1], "In 1 day, from 14:00:00 on Mon 2023-07-17");
  EXPECT_EQ(answer.play_days[30], "In 30 days, from 14:00:00 on Tue 2023-08-15");
  EXPECT_EQ(answer.change_label,
            testing::says::change_button(0x5A31) + " on the game's day now");

  request.make_copy = true;
  request.play_in = 3;
  const web::page_answer later = web::answer_page(request);
  ASSERT_TRUE(later.copy);
  EXPECT_EQ(later.change_label, testing::says::change_button(0x5A31) + " in 3 days");
  EXPECT_EQ(later.copy->done, testing::says::change_button_done(0x5A31) + " in 3 days");
  // The copy's state is the one 10 + 3 game days bring to the PID.
  EXPECT_EQ(testing::reference_state_on_day(testing::state_in_copy(sample, bytes), 13),
            0x5A310000u | (sample.daily_state() & 0xFFFF));
}

// The page's clock in New York, its zone given as values: the save's day
// ends at 02:30:00 on 2024-03-10, in the hour the local clock skips, so the
// page says the first time after the jump, and the later days at 02:30:00.
TEST(PageReport, SaysADayEndTheLocalClockSkipsAtTheFirstTimeAfterTheJump) {
  constexpr std::int64_t hour = 3600;
  const std::int64_t summer_from = wall_time_of({2024, 3, 10, 2, 0, 0}) + 5 * hour;
  save_builder save = testing::sample_save();
  save.clock_offset({8835, 2, 30, 0}).last_update({0, 17, 30, 0});  // 20:00:00 on 2024-03-09
  const wall_time file_time = wall_time_of({2024, 3, 9, 20, 1, 30});
  std::vector<std::uint8_t> bytes = save.build();
  const clock_now now{file_time + 5 * hour + 60, file_time + 60, [summer_from](std::int64_t at) {
                        return at >= summer_from ? -4 * hour : -5 * hour;
                      }};
  const web::page_answer answer = web::answer_page(emerald_taken_at(bytes, file_time, now));
  ASSERT_EQ(answer.play_days.size(), 31u);
  EXPECT_EQ(answer.play_days[0], "Today, until 03:00:00 on Sun 2024-03-10");
  EXPECT_EQ(answer.play_days[1], "In 1 day, from 03:00:00 on Sun 2024-03-10");
  EXPECT_EQ(answer.play_days[2], "In 2 days, from 02:30:00 on Mon 2024-03-11");
}

// The saves whose value does not step, or whose days run out, and so whose
// later days the page offers no copy for, as the console refuses them.
struct later_days_case {
  const char* what;
  save_builder save;
  std::size_t offered;  // this game day and the later ones
  bool more = false;    // a copy can be made for the day after the last offered
};

std::vector<later_days_case> later_days_cases() {
  const testing::party_of_one_clocks saves = testing::party_of_one_clock_cases();
  // A clock set early in 2000, whose 2099 ends after the game's day 32767.
  save_builder thirty_before_the_end = party_of_one();
  thirty_before_the_end.clock_offset({100, 14, 0, 0}).update_day(32767 - 30);
  save_builder twenty_nine_before_the_end = party_of_one();
  twenty_nine_before_the_end.clock_offset({100, 14, 0, 0}).update_day(32767 - 29);
  return {
      {"running", party_of_one(), 1 + web::page_play_days, true},
      {"30 days before the last", thirty_before_the_end, 31},
      {"29 days before the last", twenty_nine_before_the_end, 30},
      {"2 days before the last", saves.near_the_end, 3},
      {"on the last day", saves.last_day, 1},
      {"not set", saves.not_set, 1},
      {"stopped", saves.stopped, 1},
      {"turned", saves.turned, 1},
  };
}

web::page_request later_request(std::vector<std::uint8_t>& bytes, unsigned play_in) {
  web::page_request request;
  request.name = "game.sav";
  request.bytes = byte_span(bytes.data(), bytes.size());
  request.game = "emerald";
  request.forecast_days = "365";
  request.play_in = play_in;
  request.make_copy = true;
  return request;
}

// "When will you play?" offers this game day and the next 30, or those of
// them before the game's last day, and only this one where the value would
// not step.
TEST(PageReport, OffersThisGameDayAndTheNextThirtyThatCanBeHad) {
  EXPECT_EQ(web::page_play_days, 30u);
  for (const later_days_case& c : later_days_cases()) {
    auto bytes = c.save.build();
    EXPECT_EQ(ask_page(&bytes, "emerald").play_days.size(), c.offered) << c.what;
  }
}

// A copy for a later day is made only when the course makes it: asked for a
// day the course refuses (the page offers none such), the page makes none
// and the bytes stay the save's; for the last day offered, it does.
TEST(PageReport, MakesNoCopyForALaterDayTheCourseRefuses) {
  for (const later_days_case& c : later_days_cases()) {
    const auto save = c.save.build();
    const unsigned offered_last = static_cast<unsigned>(c.offered) - 1;
    auto refused = save;
    const web::page_answer beyond = web::answer_page(later_request(refused, offered_last + 1));
    if (c.more) {
      EXPECT_TRUE(beyond.copy) << c.what;  // more days remain than the page offers
    } else {
      EXPECT_FALSE(beyond.copy) << c.what;
      EXPECT_EQ(refused, save) << c.what;
    }
    if (offered_last == 0) continue;
    auto made = save;
    const web::page_answer last = web::answer_page(later_request(made, offered_last));
    ASSERT_TRUE(last.copy) << c.what;
    EXPECT_EQ(last.copy->name, "game_5A31_in_" + std::to_string(offered_last) + "_days.sav");
    EXPECT_NE(made, save) << c.what;
  }
}

TEST(PageReport, StopsWhereTheConsoleStops) {
  const auto sample = testing::sample_save().build();
  struct stop_case {
    const char* name;
    bool readable;
    std::vector<std::string> lines;
  };
  const std::string only_sav = testing::says::bare(testing::says::only_sav);
  const std::string savestate = testing::says::bare(testing::says::savestate);
  const std::string load_failed = testing::says::bare(testing::says::load_failed);
  const stop_case cases[] = {
      {"game.sav.bak", true, {only_sav}},
      {"game.sav.bak", false, {only_sav}},        // the name is checked first
      {"Ruby.SS1", true, {savestate, only_sav}},  // what the file is, first
      {"game.sav", false, {load_failed}},
      {"game", false, {load_failed}},
  };
  for (const stop_case& c : cases) {
    auto bytes = sample;
    const web::page_answer answer =
        ask_page(c.readable ? &bytes : nullptr, "detect", "365", true, c.name);
    EXPECT_EQ(answer.report, c.lines) << c.name;
    EXPECT_FALSE(answer.change_label);
    EXPECT_FALSE(answer.no_change);
    EXPECT_TRUE(answer.forecast.empty());
    EXPECT_FALSE(answer.copy);
    EXPECT_EQ(bytes, sample);
  }
}

// A savestate renamed to ".sav" is read, and said to be one where the
// invalid line would stand; nothing is offered.
TEST(PageReport, TellsASavestateByItsContent) {
  for (testing::savestate_start start :
       {testing::savestate_start::gzip, testing::savestate_start::png,
        testing::savestate_start::mgba}) {
    auto bytes = testing::savestate_file(start);
    const web::page_answer answer = ask_page(&bytes, "detect", "365", true, "ruby.sav");
    EXPECT_EQ(answer.report,
              std::vector<std::string>{testing::says::bare(testing::says::savestate)})
        << int(start);
    EXPECT_FALSE(answer.change_label);
    EXPECT_FALSE(answer.copy);
  }
}

// The order of the checks matters here: the number of files comes first, then the name, then the
// size. Two files are refused though the bytes are readable and the name is good, and "game.txt"
// one byte over the limit gets the name's message with no word about size.
TEST(PageReport, SaysWhyItReadNoneOfTheFilesGiven) {
  const auto sample = testing::sample_save().build();
  const std::string load_failed = testing::says::bare(testing::says::load_failed);
  const std::string too_large =
      ", larger than the largest save the page reads, 16 MiB (16777216 bytes).";
  struct unread_case {
    std::size_t files;
    const char* name;
    // Given apart from the bytes, since a file too large to be read still has its size reported.
    // For example, 17039360 / 1048576 is exactly 16.25, shown as 16.2, while 17563648 gives 16.75,
    // shown as 16.8.
    std::uint64_t size;
    bool readable;
    std::vector<std::string> lines;
  };
  const unread_case cases[] = {
      {2,
       "game.sav",
       sample.size(),
       true,
       {"The page reads one save at a time and read none of these 2 files: choose or drop just "
        "one."}},
      {1,
       "game.sav",
       largest_save + 1,
       false,
       {load_failed, "The file is 16.0 MiB (16777217 bytes)" + too_large}},
      {1,
       "big",
       (200u << 20) + (512u << 10),
       false,
       {load_failed, "The file is 200.5 MiB (210239488 bytes)" + too_large}},
      // A size to a tenth, as printf rounds it: a half to the even tenth, up to a whole one.
      {1,
       "big",
       17039360,
       false,
       {load_failed, "The file is 16.2 MiB (17039360 bytes)" + too_large}},
      {1,
       "big",
       17563648,
       false,
       {load_failed, "The file is 16.8 MiB (17563648 bytes)" + too_large}},
      {1,
       "big",
       17783849,
       false,
       {load_failed, "The file is 17.0 MiB (17783849 bytes)" + too_large}},
      // A file within the limit that could not be read, and a name refused before any read.
      {1, "game.sav", largest_save, false, {load_failed}},
      {1, "game.txt", largest_save + 1, false, {testing::says::bare(testing::says::only_sav)}},
  };
  for (const unread_case& c : cases) {
    auto bytes = sample;
    // The request is filled in by hand because these cases set the file count and the size
    // themselves.
    web::page_request request;
    request.files = c.files;
    request.name = c.name;
    // For an unreadable file the bytes keep their default, while the size below is still set.
    if (c.readable) request.bytes = byte_span(bytes.data(), bytes.size());
    request.size = c.size;
    request.game = "detect";
    request.forecast_days = "365";
    request.make_copy = true;
    const web::page_answer answer = web::answer_page(request);
    EXPECT_EQ(answer.report, c.lines) << c.files << c.name << c.size;
    EXPECT_FALSE(answer.change_label);
    EXPECT_TRUE(answer.forecast.empty());
    EXPECT_FALSE(answer.copy);
    EXPECT_EQ(bytes, sample);
  }
}

TEST(PageReport, TheForecastDaysAreCheckedInThePagesWords) {
  auto bytes = testing::sample_save().build();
  const std::vector<std::string> refused{testing::says::page_bad_days};
  // 0 and 65536 lie just outside the accepted range of 1 to 65535. "1e3" and " 5" would pass a
  // lenient number parser, and the last value is too big for 64 bits, so a parse that wrapped or
  // stopped early would show up here.
  for (const char* days : {"0", "-1", "65536", "", "1e3", " 5", "99999999999999999999"}) {
    const auto answer = ask_page(&bytes, "emerald", days);
    EXPECT_EQ(answer.forecast, refused) << days;
    EXPECT_TRUE(answer.days_refused) << days;
  }
  EXPECT_FALSE(ask_page(&bytes, "emerald", "1").days_refused);
  EXPECT_EQ(ask_page(&bytes, "emerald", "1").forecast.front(),
            testing::says::bare(testing::says::forecast_heading_next_day));
  // The upper bound itself is accepted; only the absence of the refusal is checked, not the
  // forecast's lines.
  EXPECT_NE(ask_page(&bytes, "emerald", "65535").forecast, refused);
}

TEST(PageReport, TheCopysNameKeepsWholeCharactersAndTheExtension) {
  const auto sample = testing::sample_save().build();
  // The name the copy is downloaded under, and so the one its lines say, is one every
  // browser saves as it is: some characters become '_', and a long one is cut before "_XXXX".
  for (const auto& [name, copy] : std::vector<std::pair<std::string, std::string>>{
           {"ポケモン", "_5A31.sav"},
           {"ポケモン.SAV", "ポケモン_5A31.SAV"},
           {"em.srm", "em_5A31.srm"},
           {"Pokemon: Emerald.sav", "Pokemon_ Emerald_5A31.sav"},
           {" em.sav", "_em_5A31.sav"},
           {std::string(300, 'e') + ".sav", std::string(231, 'e') + "_5A31.sav"}}) {
    auto bytes = sample;
    const auto answer = ask_page(&bytes, "emerald", "365", true, name);
    ASSERT_TRUE(answer.copy) << name;
    // For the 300-letter name, 231 letters, the five characters of "_5A31" and the four of ".sav"
    // make 240. In " em.sav" the leading space becomes '_', while the space inside "Pokemon:
    // Emerald.sav" stays and only the colon is replaced.
    EXPECT_EQ(answer.copy->name, copy);
    // The line shown to the user must carry the same name as the download. at() throws if there
    // are fewer than two lines, where [] would read past the end.
    EXPECT_EQ(answer.copy->lines.at(1), testing::says::handed_to_browser(copy));
  }
}

// The whole string is compared, so key names and their order are fixed too. An empty optional is
// written as null but an empty list as [], and both keys stay present.
TEST(PageReport, TheAnswerAsTheScriptReadsIt) {
  web::page_answer answer;
  answer.report = {"Quorvel Value: 0000"};
  answer.no_change = "No change";
  EXPECT_EQ(web::answer_json(answer),
            R"({"report":["Quorvel Value: 0000"],"change":null,"noChange":"No change",)"
            R"("playDays":[],"forecast":[],"daysRefused":false,"copy":null})");
  // Cleared so that the second answer shows the opposite pair: a change label with a null
  // noChange.
  answer.no_change.reset();
  answer.change_label = "Change";
  answer.days_refused = true;
  answer.play_days = {"This game day", "In 1 day"};
  answer.copy =
      web::page_copy{"a_0001_in_1_day.sav", {"done"}, "For tomorrow", "Made", "Not taken"};
  EXPECT_EQ(web::answer_json(answer),
            R"({"report":["Quorvel Value: 0000"],"change":"Change","noChange":null,)"
            R"("playDays":["This game day","In 1 day"],"forecast":[],"daysRefused":true,)"
            R"("copy":{"name":"a_0001_in_1_day.sav","lines":["done"],"day":"For tomorrow",)"
            R"("done":"Made","notHanded":"Not taken"}})");
}

TEST(PageSetup, TheGamesAndDaysComeFromTheCore) {
  EXPECT_EQ(web::setup_json(),
            R"({"games":[{"key":"ruby_sapphire","name":"Ruby/Sapphire"},)"
            R"({"key":"emerald","name":"Emerald"}],)"
            R"("days":{"least":1,"most":65535,"usual":365},"largestSave":16777216,)"
            R"("escapedInNames":[[0,31],[127,159],[173,173],[847,847],[1564,1564],)"
            R"([4447,4448],[6068,6069],[6155,6159],[8203,8207],[8234,8238],[8288,8303],)"
            R"([12644,12644],[55296,57343],[65024,65039],[65279,65279],[65440,65440],)"
            R"([65520,65528],[113824,113827],[119155,119162],[917504,921599]]})");
}

// The choices and the days field are written into the page's markup when it
// is built, from the same games table and days as the console's.
TEST(PageBuilt, TheGamesAndDaysGoIntoTheMarkup) {
  EXPECT_EQ(web::game_choices_html(),
            "<label class=\"choice\"><input type=\"radio\" name=\"game\" value=\"ruby_sapphire\">"
            " Ruby/Sapphire</label>\n"
            "<label class=\"choice\"><input type=\"radio\" name=\"game\" value=\"emerald\">"
            " Emerald</label>\n");
  EXPECT_EQ(web::days_field_attributes(), "min=\"1\" max=\"65535\" value=\"365\"");
}

// The page is given the sample save as its runs of bytes that are not zero:
// short gaps of zeros stay inside a run, longer ones end it, and the file's
// size keeps the zeros after the last run.
TEST(PageBuilt, TheSampleGoesInAsItsRunsOfBytesThatAreNotZero) {
  struct runs_case {
    std::vector<std::uint8_t> bytes;
    // The expected JSON: pairs of a run's starting offset and its bytes in lowercase hex.
    const char* runs;
  };
  // Seven zeros lie between 0xAB and 0xCD, so they stay in one run that starts at offset 1; the
  // zeros at either end are dropped.
  const std::vector<std::uint8_t> gap_kept = {0, 0xAB, 0, 0, 0, 0, 0, 0, 0, 0xCD, 0};
  // Eight zeros are enough to split: the second run starts at offset 9, after 0xAB at 0 and zeros
  // at 1 to 8.
  const std::vector<std::uint8_t> gap_ends = {0xAB, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x02, 0};
  const runs_case cases[] = {
      {{}, "[]"},
      {std::vector<std::uint8_t>(16, 0), "[]"},
      {gap_kept, R"([[1,"ab00000000000000cd"]])"},
      {gap_ends, R"([[0,"ab"],[9,"0102"]])"},
      {{0xFF}, R"([[0,"ff"]])"},
  };
  for (const runs_case& c : cases) {
    // The size comes from the input, not from the runs: sixteen zero bytes give "size":16 with no
    // runs, which is what lets the file be rebuilt at full length.
    EXPECT_EQ(web::built_json(byte_view(c.bytes.data(), c.bytes.size()), "s.sav"),
              R"({"setup":)" + web::setup_json() + R"(,"sample":{"name":"s.sav","size":)" +
                  std::to_string(c.bytes.size()) + R"(,"runs":)" + c.runs + "}}");
  }
}

}  // namespace
}  // namespace quorvel
