#include "analysis/games.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(Games, EachFamilyHasItsRowAndOnlyGamesWithTheValueAProfile) {
  for (game_family family :
       {game_family::ruby_sapphire, game_family::emerald, game_family::firered_leafgreen}) {
    EXPECT_EQ(game_of(family).family, family);
    EXPECT_EQ(game_with_key(game_of(family).key), &game_of(family));
  }
  // The offsets of each profile are proven where saves of each game are read
  // (the course, scan and forecast tests).
  EXPECT_FALSE(game_of(game_family::firered_leafgreen).profile);
  EXPECT_TRUE(game_of(game_family::ruby_sapphire).profile);
  EXPECT_TRUE(game_of(game_family::emerald).profile);
  EXPECT_EQ(game_with_key("detect"), nullptr);
}

TEST(Games, OptionsAreComparedWholeAndCaseSensitive) {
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
    EXPECT_EQ(game_with_option(std::string{'-', letter}), nullptr) << letter;
  }
}

}  // namespace
}  // namespace quorvel
