/*
 * Checks the temporary path against a table of targets, each with its own limits. The cases go
 * from names that need no cut, through cuts forced by the name or path limit, to a name cut away
 * entirely. Expected values leave out the suffix, which the loop adds before comparing.
 */
#include "system/temp_name.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

std::string repeat(const std::string& text, std::size_t times) {
  std::string all;
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

// Names of 255 units at most and paths of 4095 bytes, as on Linux; Windows
// counts UTF-16 units, knows three separators and lifts the path limit.
constexpr path_limits posix{"/", 255, 4095, name_units::bytes};
constexpr path_limits windows{"\\/:", 255, 0, name_units::utf16};

TEST(TempPathBeside, FitsWhereverTheCopyFitsAndCutsWholeCharacters) {
  // Seven units in bytes and in UTF-16 alike, so a limit of 255 leaves 248 for the name.
  const std::string suffix = ".XXXXXX";
  // With its separator the folder takes 4081 of the 4095 bytes; the suffix takes 7, which leaves 7
  // for the name: "_5A31.s".
  const std::string folder(4080, 'f');
  const std::string emoji = "\xF0\x9F\x8E\xAE";  // two UTF-16 units
  const std::string e_acute = "\xC3\xA9";        // one unit, two bytes
  const std::string katakana = "\xE3\x83\x9D";   // one unit, three bytes
  struct name_case {
    const char* label;
    path_limits limits;
    std::string target;
    std::string expected;  // without the suffix
  };
  // Multi-byte cases can end below the limit. "a" and 123 two-byte characters make 247 bytes, and
  // one more would make 249, past the 248 left. 82 three-byte characters make 246. In UTF-16, 123
  // pairs take 246 units, so "_5" still fits.
  const name_case cases[] = {
      {"short", posix, "em_5A31.sav", "em_5A31.sav"},
      {"in a folder", posix, "saves/em_5A31.sav", "saves/em_5A31.sav"},
      {"248 bytes: room for the suffix", posix, std::string(248, 'n'), std::string(248, 'n')},
      {"249 bytes", posix, std::string(249, 'n'), std::string(248, 'n')},
      {"255 bytes", posix, "d/" + std::string(255, 'n'), "d/" + std::string(248, 'n')},
      {"longer than any name", posix, std::string(300, 'n'), std::string(248, 'n')},
      {"never half a character", posix, "a" + repeat(e_acute, 127), "a" + repeat(e_acute, 123)},
      {"UTF-16 units counted as bytes", posix, repeat(katakana, 85), repeat(katakana, 82)},
      {"the path's limit", posix, folder + "/_5A31.sav", folder + "/_5A31.s"},
      {"the path's limit in a bare name", posix, std::string(4095, 'n'), std::string(248, 'n')},
      {"no room but for the suffix", {"/", 7, 0, name_units::bytes}, "saves/em_5A31.sav", "saves/"},
      {"Windows folders", windows, "C:\\saves\\em_5A31.sav", "C:\\saves\\em_5A31.sav"},
      {"a drive's current folder", windows, "C:em_5A31.sav", "C:em_5A31.sav"},
      {"255 UTF-16 units", windows, "C:\\" + repeat(katakana, 255), "C:\\" + repeat(katakana, 248)},
      {"surrogate pairs", windows, repeat(emoji, 123) + "_5A31.sav", repeat(emoji, 123) + "_5"},
      {"never half a pair", windows, "a" + repeat(emoji, 127), "a" + repeat(emoji, 123)},
      {"no path limit of its own", windows, folder + "\\_5A31.sav", folder + "\\_5A31.sav"},
  };
  for (const name_case& c : cases) {
    EXPECT_EQ(temp_path_beside(c.target, suffix, c.limits), c.expected + suffix) << c.label;
  }
}

}  // namespace
}  // namespace quorvel
