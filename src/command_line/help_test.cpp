/*
 * Checks the table of options and what is built from it: the rows found by name and by typed word,
 * the reading of day counts, the game letters, then the usage lines and --help. The word lookups
 * are compared by pointer with the table's own rows, so a lookup that returned a copy of a row
 * would fail.
 */
#include "command_line/help.h"

#include <gtest/gtest.h>

#include "analysis/forecast.h"
#include "expected.h"

namespace quorvel {
namespace {

namespace says = testing::says;

TEST(Options, EachNameHasItsRow) {
  // The names are listed by hand, so a new option_name is checked here only once it is added.
  for (option_name name : {option_name::forecast, option_name::play_in, option_name::json,
                           option_name::change, option_name::help, option_name::version}) {
    EXPECT_EQ(option_of(name).name, name);
  }
}

TEST(Options, AWordIsAnOptionWholeOrWithTheValueOfItsForm) {
  struct spelled_case {
    const char* word;
    const option* row;
  };
  const option* forecast = &option_of(option_name::forecast);
  const spelled_case cases[] = {
      {"--forecast", forecast},
      {"--forecast=30", forecast},
      {"--forecast=", forecast},  // a value that is refused, not another word
      {"--forecast=x", forecast},
      {"--forecasts", nullptr},
      {"--Forecast", nullptr},
      {"-forecast", nullptr},
      {"--json", &option_of(option_name::json)},
      {"--json=1", nullptr},  // an option without a value takes none
      {"--change", &option_of(option_name::change)},
      {"--help", &option_of(option_name::help)},
      {"--help=", nullptr},
      {"-h", &option_of(option_name::help)},
      {"-H", nullptr},
      {"-h=", nullptr},
      {"--version", &option_of(option_name::version)},
      {"-e", nullptr},
      {"", nullptr},
  };
  // The lookup tells only which row a word belongs to, so --forecast=x finds one although x is no
  // number. The game letters are not in this table, hence the null for -e.
  for (const spelled_case& c : cases) EXPECT_EQ(option_spelled(c.word), c.row) << c.word;
}

TEST(Options, DaysAreDecimalDigitsWithinTheRowsBounds) {
  struct days_case {
    const char* digits;
    std::optional<unsigned> days;
  };
  const days_case cases[] = {
      {"1", 1u},
      {"365", 365u},
      {"65535", 65535u},
      {"0007", 7u},
      {"0", std::nullopt},
      {"65536", std::nullopt},
      {"99999999999", std::nullopt},
      {"", std::nullopt},
      {"+5", std::nullopt},
      {"-1", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"5x", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const days_case& c : cases) {
    // Both bounds are inclusive: 65535 passes, 65536 and 0 do not. Leading zeros are accepted, so
    // 0007 gives 7, while 99999999999, too large for 32 bits, must give no value.
    EXPECT_EQ(days_between(c.digits, least_forecast_days, max_forecast_days), c.days) << c.digits;
  }
}

TEST(Options, GameOptionsAreComparedWholeAndCaseSensitive) {
  struct option_case {
    const char* word;
    const game* named;
  };
  const game* ruby = &game_of(game_family::ruby_sapphire);
  const game* emerald = &game_of(game_family::emerald);
  const option_case cases[] = {
      {"-r", ruby},    {"-s", ruby},     {"-e", emerald},  {"-R", nullptr},
      {"-E", nullptr}, {"-f", nullptr},  {"-", nullptr},   {"-rs", nullptr},
      {"e", nullptr},  {"--e", nullptr}, {"-e ", nullptr}, {"", nullptr},
  };
  for (const option_case& c : cases) EXPECT_EQ(game_with_option(c.word), c.named) << c.word;
  // No other letter is an option.
  for (char letter = 0x21; letter < 0x7F; ++letter) {
    if (letter == 'r' || letter == 's' || letter == 'e') continue;
    // The braces make a string of two characters; parentheses would make 45 copies of the letter,
    // since '-' is 45 in ASCII.
    EXPECT_EQ(game_with_option(std::string{'-', letter}), nullptr) << letter;
  }
}

// The texts written from the table, each as the tool has always printed it.
TEST(Options, TheUsageTextsAndTheHelpAreWrittenFromTheTable) {
  EXPECT_EQ(words::help(), says::help_usage + says::help_rest);
  EXPECT_EQ(words::usage("./quorvel"), says::usage("./quorvel"));
  EXPECT_EQ(words::json_usage("q"),
            "Please use like this: q --json [--forecast[=DAYS] | --change [--play-in=DAYS]] "
            "[-r|-s|-e] SAVEFILE");
  // Every option of the table has its entry in the help's list.
  for (const option& row : options()) {
    const std::string spelled = row.alias.empty()
                                    ? std::string(row.spelling)
                                    : std::string(row.alias) + ", " + std::string(row.spelling);
    // The line end and two spaces tie the match to the start of an entry, so a mention elsewhere
    // does not count; --help is sought as "-h, --help" after them.
    EXPECT_NE(words::help().find("\n  " + spelled), std::string::npos) << row.spelling;
  }
}

}  // namespace
}  // namespace quorvel
