#include "analysis/save_name.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(HasSaveExtension, OnlySavOrSrmInAnyCaseAfterTheOwnNamesLastDot) {
  struct name_case {
    const char* name;
    bool passes;          // with '/' alone between folders
    bool passes_windows;  // with '/' or '\'
  };
  const name_case cases[] = {
      {"game.sav", true, true},
      {"game.SAV", true, true},
      {"game.Sav", true, true},
      {"game.srm", true, true},
      {"GAME.SRM", true, true},
      {"my.game.sav", true, true},
      {"game", true, true},
      {"", true, true},
      {".sav", true, true},
      {"./game", true, true},
      {"saves.old/game", true, true},
      {"saves.old/game.Srm", true, true},
      {"old.dir\\game", false, true},  // a '\' is a name's character but on Windows
      {"old.dir\\game.sav", true, true},
      {"game.sav.bak", false, false},
      {"game.savx", false, false},
      {"game.sa", false, false},
      {"game.", false, false},
      {"game.ss1", false, false},
      {"dir/game.sav/x.gba", false, false},
  };
  for (const name_case& c : cases) {
    EXPECT_EQ(has_save_extension(c.name, folder_marks::slash), c.passes) << c.name;
    EXPECT_EQ(has_save_extension(c.name, folder_marks::slash_or_backslash), c.passes_windows)
        << c.name;
  }
}

TEST(IsSavestateName, EveryEmulatorsFormInAnyCase) {
  for (const char* name :
       {"ruby.ss0", "ruby.ss1", "RUBY.SS9", "ruby.sgm", "Ruby.SGM", "ruby.sna", "ruby.state",
        "ruby.state1", "ruby.state12", "ruby.STATE.AUTO", "ruby.state.auto", "saves.d/ruby.ss1",
        "a.sav.ss1", "ruby.st0", "RUBY.ST9"}) {
    EXPECT_TRUE(is_savestate_name(name)) << name;
  }
  for (const char* name : {"ruby.sav", "ruby.srm", "ruby.ss", "ruby.ss10", "ruby.ssa", "ruby.sg",
                           "ruby.state.bak", "ruby.statex", "ruby.auto", "ruby.ss1/game", "ruby",
                           "", "ruby.st", "ruby.st10", "ruby.sta"}) {
    EXPECT_FALSE(is_savestate_name(name)) << name;
  }
}

// The copy's name by each system's rules: POSIX counts the last four
// characters of a name without an extension in bytes, or in characters when
// the own name is UTF-8, and ends folders at '/'; Windows counts UTF-16 units,
// never cutting one in half, and ends folders at '\' too. The cut stays within
// the file's own name, never one folder up.
TEST(OutputName, PutsTheValueBeforeTheExtensionOrCutsFourCharactersOfTheOwnName) {
  struct name_case {
    const char* argument;
    const char* posix;
    const char* windows;
  };
  const name_case cases[] = {
      {"ruby.sav", "ruby_5A31.sav", "ruby_5A31.sav"},
      {"saves\\em.sav", "saves\\em_5A31.sav", "saves\\em_5A31.sav"},
      {"/home/p/saves/em.sav", "/home/p/saves/em_5A31.sav", "/home/p/saves/em_5A31.sav"},
      {"my.game.sav", "my.game_5A31.sav", "my.game_5A31.sav"},
      {"EM.SAV", "EM_5A31.SAV", "EM_5A31.SAV"},
      {"em.srm", "em_5A31.srm", "em_5A31.srm"},
      {"Emerald copy.sav", "Emerald copy_5A31.sav", "Emerald copy_5A31.sav"},
      {"José_émeraude.sav", "José_émeraude_5A31.sav", "José_émeraude_5A31.sav"},
      {"saves.old/Em.Srm", "saves.old/Em_5A31.Srm", "saves.old/Em_5A31.Srm"},
      {"saves.old/game", "saves.old/_5A31.sav", "saves.old/_5A31.sav"},  // no extension: a cut
      {"savefile", "save_5A31.sav", "save_5A31.sav"},
      {".sav", "_5A31.sav", "_5A31.sav"},
      {"abc", "_5A31.sav", "_5A31.sav"},
      {"", "_5A31.sav", "_5A31.sav"},
      {"saves/sub/abc", "saves/sub/_5A31.sav", "saves/sub/_5A31.sav"},
      {"saves/sub/", "saves/sub/_5A31.sav", "saves/sub/_5A31.sav"},
      {"/abc", "/_5A31.sav", "/_5A31.sav"},
      {"ポケ/mon", "ポケ/_5A31.sav", "ポケ/_5A31.sav"},
      {"C:\\Saves/ab", "C:\\Saves/_5A31.sav", "C:\\Saves/_5A31.sav"},
      // A '\' is a character of a name but on Windows, where it ends a folder.
      {"saves/sub\\abc", "saves/sub_5A31.sav", "saves/sub\\_5A31.sav"},
      {"C:\\Saves\\sub\\abc", "C:\\Saves\\sub_5A31.sav", "C:\\Saves\\sub\\_5A31.sav"},
      {"old.dir\\game", "old_5A31.dir\\game", "old.dir\\_5A31.sav"},
      {"C:\\Saves.old\\ポケモン", "C:\\Saves_5A31.old\\ポケモン", "C:\\Saves.old\\_5A31.sav"},
      {"C:\\Saves\\ポケモン.SAV", "C:\\Saves\\ポケモン_5A31.SAV", "C:\\Saves\\ポケモン_5A31.SAV"},
      {"C:\\Users\\José\\ポケモン.sav", "C:\\Users\\José\\ポケモン_5A31.sav",
       "C:\\Users\\José\\ポケモン_5A31.sav"},
      // Characters: UTF-8's when the own name is UTF-8, and bytes when it is
      // not; on Windows UTF-16 units, a pair across the cut kept whole.
      {"ポケモン", "_5A31.sav", "_5A31.sav"},
      {"abcポケ", "a_5A31.sav", "a_5A31.sav"},
      {"saves/abcポケ", "saves/a_5A31.sav", "saves/a_5A31.sav"},
      {"Pokémon", "Pok_5A31.sav", "Pok_5A31.sav"},
      {"x\U0001F3AEyz", "_5A31.sav", "x_5A31.sav"},
      {"x\U0001F3AE\U0001F3AE", "_5A31.sav", "x_5A31.sav"},  // two pairs: four units
      {"ab\U0001F3AEcde", "ab_5A31.sav", "ab\U0001F3AE_5A31.sav"},
      {"\U0001F3AE", "_5A31.sav", "_5A31.sav"},
      {"Pok\xE9mon", "Pok_5A31.sav", "Pok_5A31.sav"},
      {"ポケ\xE3\x83\x9D\xE3\x83", "ポケ\xE3_5A31.sav", "ポ_5A31.sav"},
      {"ab\xED\xA0\x80", "a_5A31.sav", "_5A31.sav"},  // a lone surrogate: no character, one unit
      {"\xED\xA0\x80.sav", "\xED\xA0\x80_5A31.sav", "\xED\xA0\x80_5A31.sav"},
  };
  for (const name_case& c : cases) {
    EXPECT_EQ(output_name(c.argument, 0x5A31, name_units::bytes, folder_marks::slash), c.posix)
        << c.argument;
    EXPECT_EQ(output_name(c.argument, 0x5A31, name_units::utf16, folder_marks::slash_or_backslash),
              c.windows)
        << c.argument;
  }
  // An ASCII name whose own name has four characters or more loses the same
  // four bytes as ever.
  for (const char* name : {"abcd", "savefile", "saves/game", "a/b/c/defg", "x y\\z\tw"}) {
    const std::string argument = name;
    EXPECT_EQ(output_name(argument, 0x5A31, name_units::bytes, folder_marks::slash),
              argument.substr(0, argument.size() - 4) + "_5A31.sav")
        << argument;
  }
  EXPECT_EQ(output_name("e.sav", 0x000A, name_units::bytes, folder_marks::slash), "e_000A.sav");
  const std::string long_name(5000, 'd');
  EXPECT_EQ(output_name(long_name + ".sav", 0xFFFF, name_units::bytes, folder_marks::slash),
            long_name + "_FFFF.sav");
}

TEST(OutputName, ACopyForALaterDaySaysItsDaysAfterTheValue) {
  struct name_case {
    const char* argument;
    unsigned days;
    const char* expected;
  };
  const name_case cases[] = {
      {"ruby.sav", 3, "ruby_5A31_in_3_days.sav"},
      {"ruby.sav", 1, "ruby_5A31_in_1_day.sav"},
      {"saves.old/Em.Srm", 65535, "saves.old/Em_5A31_in_65535_days.Srm"},
      {"savefile", 2, "save_5A31_in_2_days.sav"},
  };
  for (const name_case& c : cases) {
    EXPECT_EQ(later_copy_name(c.argument, 0x5A31, c.days, name_units::bytes, folder_marks::slash),
              c.expected)
        << c.argument;
  }
  EXPECT_EQ(later_copy_name("C:\\Saves\\ポケモン", 0x5A31, 3, name_units::utf16,
                            folder_marks::slash_or_backslash),
            "C:\\Saves\\_5A31_in_3_days.sav");
}

}  // namespace
}  // namespace quorvel
