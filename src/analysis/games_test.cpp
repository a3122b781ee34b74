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

}  // namespace
}  // namespace quorvel
