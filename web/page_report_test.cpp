#include "web/page_report.h"

#include <gtest/gtest.h>

#include "analysis/games.h"
#include "sample_save.h"
#include "save_builder.h"
#include "session.h"

namespace quorvel {
namespace {

using testing::lines_of;
using testing::save_builder;

// What the console says instead of the question, if it does, without its
// line ends.
std::optional<std::string> said_instead(const std::string& transcript) {
  for (const std::string& said :
       {testing::says::no_creature, testing::says::no_change, testing::says::no_change_damaged}) {
    if (transcript.find(said) != std::string::npos) return testing::says::bare(said);
  }
  return std::nullopt;
}

// The console's report as the page shows it: the transcript without the
// banner, "Game not specified: ", the question with its prompt or what is
// said instead, and the final wait, in lines.
std::vector<std::string> console_report(const std::string& transcript) {
  std::string text = testing::middle(transcript);
  const std::string& unsure = testing::game_not_specified;
  if (text.compare(0, unsure.size(), unsure) == 0) text.erase(0, unsure.size());
  const std::size_t question = text.find("\nDo you want to change");
  if (question != std::string::npos) text.erase(question);
  if (const std::optional<std::string> instead = said_instead(text)) {
    text.erase(text.find(*instead));
  }
  return lines_of(text);
}

// What the console prints after a yes, in lines, with the page's line for
// the copy in place of the console's "Saved" line: the page only hands the
// copy to the browser.
std::vector<std::string> page_after_yes(const std::string& transcript) {
  const std::string text = testing::middle(transcript);
  const std::string& prompt = testing::says::enter_yes_no;
  std::vector<std::string> lines = lines_of(text.substr(text.find(prompt) + prompt.size()));
  const std::string saved = "Saved \"";
  for (std::string& line : lines) {
    if (line.compare(0, saved.size(), saved) == 0) {
      line = testing::says::handed_to_browser(
          line.substr(saved.size(), line.size() - saved.size() - 1));
    }
  }
  return lines;
}

// The page's answer for `bytes` (or an unreadable file) named `name`; with
// `make_copy`, `bytes` become the copy.
web::page_answer ask_page(std::vector<std::uint8_t>* bytes, const std::string& game,
                          const std::string& days = "365", bool make_copy = false,
                          const std::string& name = "game.sav") {
  web::page_request request;
  request.name = name;
  if (bytes) request.bytes = byte_span(bytes->data(), bytes->size());
  request.game = game;
  request.forecast_days = days;
  request.make_copy = make_copy;
  return web::answer_page(request);
}

struct page_save {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

std::vector<page_save> page_saves() {
  return {
      {"sample", testing::sample_save().build()},
      {"every place", testing::everywhere_save().build()},
      {"ruby", save_builder(game_family::ruby_sapphire).noise(7).value(0x1234).build()},
      {"fire red", save_builder(game_family::firered_leafgreen).value(0x42).build()},
      {"party of 0", save_builder().party_size(0).build()},
      {"neither slot whole", testing::sample_save()
                                 .bad_checksum(testing::slot_id::a, 2)
                                 .bad_checksum(testing::slot_id::b, 2)
                                 .build()},
      {"blank", std::vector<std::uint8_t>(0x20000, 0x00)},
      {"erased", std::vector<std::uint8_t>(0x20000, 0xFF)},
      {"short", save_builder().length(0x8000).build()},
      {"empty", {}},
  };
}

// The page's game choices, from the table of games, each with the console's
// option that reads the save the same way.
struct game_choice {
  std::string game;
  std::string option;
};

std::vector<game_choice> page_choices() {
  std::vector<game_choice> choices{{"detect", ""}};
  for (const game& g : games()) {
    if (g.profile)
      choices.push_back({std::string(g.key), "-" + std::string(g.options.substr(0, 1))});
  }
  return choices;
}

TEST(PageReport, SaysWhatTheConsoleSays) {
  for (const page_save& save : page_saves()) {
    for (const game_choice& choice : page_choices()) {
      std::vector<std::uint8_t> bytes = save.bytes;
      const web::page_answer report = ask_page(&bytes, choice.game);
      const auto asked = testing::run_on(save.bytes, choice.option, "n\n");
      EXPECT_EQ(report.report, console_report(asked.transcript)) << save.name << choice.option;
      EXPECT_FALSE(report.copy);
      EXPECT_EQ(bytes, save.bytes);

      const bool console_asks =
          asked.transcript.find(testing::says::enter_yes_no) != std::string::npos;
      const std::optional<std::string> instead = said_instead(asked.transcript);
      ASSERT_EQ(report.change_label.has_value(), console_asks) << save.name << choice.option;
      EXPECT_EQ(report.no_change, instead) << save.name << choice.option;
      // The forecast runs whenever the value is shown, a change offered or not.
      const auto forecast = testing::run_tool_forecast(save.bytes, choice.option);
      EXPECT_EQ(report.forecast, forecast) << save.name << choice.option;
      if (!console_asks) {
        EXPECT_EQ(report.forecast.empty(), !instead) << save.name << choice.option;
        EXPECT_FALSE(ask_page(&bytes, choice.game, "365", true).copy);
        EXPECT_EQ(bytes, save.bytes);
        continue;
      }

      testing::memory_files files;
      files.files["game.sav"] = save.bytes;
      std::vector<std::string> args{"quorvel"};
      if (!choice.option.empty()) args.push_back(choice.option);
      args.push_back("game.sav");
      const auto changed = testing::run_tool(files, args, "y\n");
      const web::page_answer copied = ask_page(&bytes, choice.game, "365", true);
      ASSERT_TRUE(copied.copy);
      EXPECT_EQ(copied.report, report.report);
      ASSERT_EQ(files.files.count(copied.copy->name), 1u) << copied.copy->name;
      EXPECT_EQ(bytes, files.files[copied.copy->name]) << save.name << choice.option;
      EXPECT_EQ(copied.copy->lines, page_after_yes(changed.transcript)) << save.name;
    }
  }
}

TEST(PageReport, TheChangeButtonNamesTheNewValue) {
  auto bytes = testing::sample_save().build();
  EXPECT_EQ(ask_page(&bytes, "emerald", "1").change_label, testing::says::change_button(0x5A31));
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
      {"game.sav.bak", false, {only_sav}},  // the name is checked first
      {"Ruby.SS1", true, {only_sav, savestate}},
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

TEST(PageReport, SaysWhyItReadNoneOfTheFilesGiven) {
  const auto sample = testing::sample_save().build();
  const std::string load_failed = testing::says::bare(testing::says::load_failed);
  const std::string too_large =
      ", larger than the largest save the page reads, 16 MiB (16777216 bytes).";
  struct unread_case {
    std::size_t files;
    const char* name;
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
      // A file within the limit that could not be read, and a name refused before any read.
      {1, "game.sav", largest_save, false, {load_failed}},
      {1, "game.txt", largest_save + 1, false, {testing::says::bare(testing::says::only_sav)}},
  };
  for (const unread_case& c : cases) {
    auto bytes = sample;
    web::page_request request;
    request.files = c.files;
    request.name = c.name;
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
  for (const char* days : {"0", "-1", "65536", "", "1e3", " 5", "99999999999999999999"}) {
    EXPECT_EQ(ask_page(&bytes, "emerald", days).forecast, refused) << days;
  }
  EXPECT_EQ(ask_page(&bytes, "emerald", "1").forecast.front(),
            testing::says::bare(testing::says::forecast_heading(1)));
  EXPECT_NE(ask_page(&bytes, "emerald", "65535").forecast, refused);
}

TEST(PageReport, TheCopysNameKeepsWholeCharactersAndTheExtension) {
  const auto sample = testing::sample_save().build();
  for (const auto& [name, copy] :
       std::vector<std::pair<std::string, std::string>>{{"ポケモン", "_5A31.sav"},
                                                        {"ポケモン.SAV", "ポケモン_5A31.SAV"},
                                                        {"em.srm", "em_5A31.srm"}}) {
    auto bytes = sample;
    const auto answer = ask_page(&bytes, "emerald", "365", true, name);
    ASSERT_TRUE(answer.copy) << name;
    EXPECT_EQ(answer.copy->name, copy);
  }
}

TEST(PageReport, TheAnswerAsTheScriptReadsIt) {
  web::page_answer answer;
  answer.report = {"Quorvel Value: 0000"};
  answer.no_change = "No change";
  EXPECT_EQ(web::answer_json(answer),
            R"({"report":["Quorvel Value: 0000"],"change":null,"noChange":"No change",)"
            R"("playDays":[],"forecast":[],"copy":null})");
  answer.no_change.reset();
  answer.change_label = "Change";
  answer.play_days = {"This game day", "In 1 day"};
  answer.copy = web::page_copy{"a_0001_in_1_day.sav", {"done"}, "For tomorrow"};
  EXPECT_EQ(web::answer_json(answer),
            R"({"report":["Quorvel Value: 0000"],"change":"Change","noChange":null,)"
            R"("playDays":["This game day","In 1 day"],)"
            R"("forecast":[],"copy":{"name":"a_0001_in_1_day.sav","lines":["done"],)"
            R"("day":"For tomorrow"}})");
}

TEST(PageSetup, TheGamesAndDaysComeFromTheCore) {
  EXPECT_EQ(web::setup_json(),
            R"({"games":[{"key":"ruby_sapphire","name":"Ruby/Sapphire"},)"
            R"({"key":"emerald","name":"Emerald"}],)"
            R"("days":{"least":1,"most":65535,"usual":365},"largestSave":16777216})");
}

}  // namespace
}  // namespace quorvel
