// The two front ends agree: for every save and game choice, the page says
// what the console says and makes the copy that a yes makes.

#include <gtest/gtest.h>

#include "analysis/games.h"
#include "page_ask.h"
#include "sample_save.h"
#include "save_builder.h"
#include "session.h"
#include "web/page_report.h"

namespace quorvel {
namespace {

using testing::ask_page;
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

}  // namespace
}  // namespace quorvel
