#include "analysis/save_name.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(HasSaveExtension, OnlyExactlySavAfterTheLastDot) {
  struct name_case {
    const char* name;
    bool passes;
  };
  const name_case cases[] = {
      {"game.sav", true},    {"my.game.sav", true}, {"game", true},           {"", true},
      {".sav", true},        {"game.SAV", false},   {"game.sav.bak", false},  {"game.savx", false},
      {"dir.d/game", false}, {"game.", false},      {"old.dir\\game", false},
  };
  for (const name_case& c : cases) EXPECT_EQ(has_save_extension(c.name), c.passes) << c.name;
}

TEST(OutputName, CutsFourBytesAndAddsTheValue) {
  struct name_case {
    const char* argument;
    const char* expected;
  };
  const name_case cases[] = {
      {"ruby.sav", "ruby_5A31.sav"},
      {"saves\\em.sav", "saves\\em_5A31.sav"},
      {"/home/p/saves/em.sav", "/home/p/saves/em_5A31.sav"},
      {"my.game.sav", "my.game_5A31.sav"},
      {"savefile", "save_5A31.sav"},
      {".sav", "_5A31.sav"},
      {"abc", "_5A31.sav"},
      {"", "_5A31.sav"},
  };
  for (const name_case& c : cases) {
    EXPECT_EQ(output_name(c.argument, 0x5A31), c.expected) << c.argument;
  }
  EXPECT_EQ(output_name("e.sav", 0x000A), "e_000A.sav");
  const std::string long_name(5000, 'd');
  EXPECT_EQ(output_name(long_name + ".sav", 0xFFFF), long_name + "_FFFF.sav");
}

TEST(OutputName, OnWindowsCutsFourUtf16CharactersNeverHalfOne) {
  struct name_case {
    const char* argument;
    const char* expected;
  };
  const name_case cases[] = {
      {"C:\\Users\\José\\ポケモン.sav", "C:\\Users\\José\\ポケモン_5A31.sav"},
      {"ポケモン", "_5A31.sav"},                     // four characters of three bytes each
      {"abcポケ", "a_5A31.sav"},                     // four bytes would end inside ポ
      {"x\U0001F3AE\U0001F3AE", "x_5A31.sav"},       // two pairs are four units
      {"ab\U0001F3AEcde", "ab\U0001F3AE_5A31.sav"},  // a pair across the cut stays whole
      {"\U0001F3AE", "_5A31.sav"},
      {"\xED\xA0\x80.sav", "\xED\xA0\x80_5A31.sav"},  // a lone surrogate is one unit
      {"savefile", "save_5A31.sav"},
      {"", "_5A31.sav"},
  };
  for (const name_case& c : cases) {
    EXPECT_EQ(output_name(c.argument, 0x5A31, name_units::utf16), c.expected) << c.argument;
  }
  // A name that ends in ".sav" loses the same four bytes either way.
  for (const char* name : {"ruby.sav", "Emerald copy.sav", "José_émeraude.sav", ".sav"}) {
    EXPECT_EQ(output_name(name, 0x0001, name_units::utf16),
              output_name(name, 0x0001, name_units::bytes))
        << name;
  }
}

}  // namespace
}  // namespace quorvel
