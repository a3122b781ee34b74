/*
 * Runs the page's report and copy functions beside the console tool on the same saves and compares
 * their words and bytes. The main test crosses each save with each game choice: a console run
 * answered no gives the report to match, and where that run asks its question, a second run
 * answered yes gives the copy to match. Two helpers first turn a console transcript into the lines
 * the page would show. The remaining tests call the page's functions alone and hold them to fixed
 * texts.
 */
#include "web/page_report.h"

#include <gtest/gtest.h>

#include "sample_save.h"
#include "save_builder.h"
#include "session.h"

namespace quorvel {
namespace {

using testing::save_builder;
using testing::slot_id;
using web::game_choice;

// The console's report as the page shows it: the transcript without the
// banner, "Game not specified: ", the question with its prompt and the final
// wait, in lines.
std::vector<std::string> console_report(const std::string& transcript) {
  std::string text = testing::middle(transcript);
  const std::string& unsure = testing::game_not_specified;
  if (text.compare(0, unsure.size(), unsure) == 0) text.erase(0, unsure.size());
  // The newline before the question is part of the search text, so it is cut too. A transcript
  // without the question is kept to its end.
  const std::size_t question = text.find("\nDo you want to change");
  if (question != std::string::npos) text.erase(question);
  return web::lines_of(text);
}

// What the console prints after a yes, in lines, with the page's line for
// the copy in place of the console's "Saved" line: the page only hands the copy
// to the browser.
std::vector<std::string> page_after_yes(const std::string& transcript) {
  const std::string text = testing::middle(transcript);
  // The prompt is 11 characters long with its newline, so the text starts right after it. The
  // transcript must hold the prompt, which is why the test calls this only for saves where the
  // console asks.
  std::vector<std::string> lines = web::lines_of(text.substr(text.find("\nEnter Y/N:") + 11));
  for (std::string& line : lines) {
    if (line.compare(0, 7, "Saved \"") == 0) {
      // The match is 7 characters, but the cut is at 6, so the name keeps its opening quote: Saved
      // "game_5A31.sav" becomes a line with "game_5A31.sav" in quotes.
      line = "Handed the copy to your browser to download as " + line.substr(6) +
             ": look for it among your downloads.";
    }
  }
  return lines;
}

struct page_save {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

std::vector<page_save> page_saves() {
  // The noise has to come first, because it overwrites the value and sets the party back to one.
  // Index 42 makes slot B newer than slot A, which keeps its default index of 1.
  save_builder header_b;
  header_b.noise(99).nocash_header().save_index(slot_id::b, 42).rotation(slot_id::b, 6);
  header_b.data_in(slot_id::b).value(0xC0DE).party_size(4).party_pid(1, 0x5A31);
  header_b.party_pid(3, 0xC0DE).pc_record(99, 0xC0DE).daycare(2, 0xC0DE);
  return {
      {"sample", testing::sample_save().build()},
      {"header, slot B", header_b.build()},
      {"ruby", save_builder(game_family::ruby_sapphire).noise(7).value(0x1234).build()},
      {"fire red", save_builder(game_family::firered_leafgreen).value(0x42).build()},
      {"party of 0", save_builder().party_size(0).build()},
      {"short", save_builder().length(0x8000).build()},
      {"empty", {}},
  };
}

// Each page choice is paired with the console option that must read a save the same way. Saves are
// also read as a game they do not belong to, such as the fire red one with -r.
const struct {
  game_choice game;
  const char* option;
} choices[] = {
    {game_choice::detect, ""}, {game_choice::ruby_sapphire, "-r"}, {game_choice::emerald, "-e"}};

TEST(PageReport, SaysWhatTheConsoleSays) {
  for (const page_save& save : page_saves()) {
    for (const auto& choice : choices) {
      const web::chosen_file file{"game.sav", save.bytes.data(), save.bytes.size(), true};
      // The pointer leads into the save's own vector, which outlives the file. For the empty save
      // the size is 0 but the file still counts as readable.
      const web::save_report report = web::report_save(file, choice.game, 365);
      const auto asked = testing::run_on(save.bytes, choice.option, "n\n");
      EXPECT_EQ(report.lines, console_report(asked.transcript)) << save.name << choice.option;

      const bool console_asks = asked.transcript.find("\nEnter Y/N:") != std::string::npos;
      // An assertion that stops the test, because the branch below and the yes run both rely on
      // the two sides agreeing about the question.
      ASSERT_EQ(report.change_label.has_value(), console_asks) << save.name << choice.option;
      if (!console_asks) {
        EXPECT_TRUE(report.forecast.empty());
        EXPECT_FALSE(web::correct_save(file, choice.game));
        continue;
      }
      const auto forecast = testing::run_tool_forecast(save.bytes, choice.option);
      EXPECT_EQ(report.forecast, forecast) << save.name << choice.option;

      testing::memory_files files;
      files.files["game.sav"] = save.bytes;
      std::vector<std::string> args{"quorvel"};
      // The option is left out when it is empty, since an empty string would still count as an
      // argument.
      if (*choice.option) args.push_back(choice.option);
      args.push_back("game.sav");
      const auto changed = testing::run_tool(files, args, "y\n");
      const auto copy = web::correct_save(file, choice.game);
      ASSERT_TRUE(copy);
      // The name is checked before the lookup below, because operator[] on a map would add an
      // empty file for a name the console never wrote.
      ASSERT_EQ(files.files.count(copy->name), 1u) << copy->name;
      EXPECT_EQ(copy->bytes, files.files[copy->name]) << save.name << choice.option;
      EXPECT_EQ(copy->lines, page_after_yes(changed.transcript)) << save.name;
    }
  }
}

TEST(PageReport, TheChangeButtonNamesTheNewValue) {
  const auto bytes = testing::sample_save().build();
  const web::chosen_file file{"game.sav", bytes.data(), bytes.size(), true};
  EXPECT_EQ(web::report_save(file, game_choice::emerald, 1).change_label,
            "Change the value to 5A31 (party slot 1)");
}

TEST(PageReport, StopsWhereTheConsoleStops) {
  const auto bytes = testing::sample_save().build();
  struct stop_case {
    const char* name;
    bool readable;
    const char* line;
  };
  // Kept in a named string because the cases hold pointers into it.
  const std::string only_sav =
      "Only raw (.sav) and uncompressed No$GBA (.sav) save files are supported.";
  // A capital .SAV is refused, while a name with no extension passes the name check and fails only
  // at loading.
  const stop_case cases[] = {
      {"game.SAV", true, only_sav.c_str()},
      {"game.sav.bak", false, only_sav.c_str()},  // the name is checked first
      {"game.sav", false, "File loading failed!"},
      {"game", false, "File loading failed!"},
  };
  for (const stop_case& c : cases) {
    const web::chosen_file file{c.name, c.readable ? bytes.data() : nullptr,
                                c.readable ? bytes.size() : 0, c.readable};
    const web::save_report report = web::report_save(file, game_choice::detect, 365);
    EXPECT_EQ(report.lines, std::vector<std::string>{c.line}) << c.name;
    EXPECT_FALSE(report.change_label);
    EXPECT_FALSE(web::correct_save(file, game_choice::detect));
  }
}

TEST(PageReport, TheForecastDaysAreCheckedInThePagesWords) {
  const auto bytes = testing::sample_save().build();
  const web::chosen_file file{"game.sav", bytes.data(), bytes.size(), true};
  // Zero, a negative number and the first number past the upper limit of 65535.
  for (long days : {0L, -1L, 65536L}) {
    EXPECT_EQ(web::report_save(file, game_choice::emerald, days).forecast,
              std::vector<std::string>{
                  "Please type the days to look ahead as a whole number from 1 to 65535."})
        << days;
  }
  EXPECT_EQ(web::report_save(file, game_choice::emerald, 1).forecast.front(),
            "Forecast for the next day:");
}

TEST(PageReport, TheCopysNameKeepsWholeCharacters) {
  const auto bytes = testing::sample_save().build();
  const web::chosen_file file{"ポケモン", bytes.data(), bytes.size(), true};
  const auto copy = web::correct_save(file, game_choice::emerald);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name, "_5A31.sav");
}

}  // namespace
}  // namespace quorvel
