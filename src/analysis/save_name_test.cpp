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
  for (const char* name : {"ruby.ss0", "ruby.ss1", "RUBY.SS9", "ruby.sgm", "Ruby.SGM", "ruby.sna",
                           "ruby.state", "ruby.state1", "ruby.state12", "ruby.STATE.AUTO",
                           "ruby.state.auto", "saves.d/ruby.ss1", "a.sav.ss1"}) {
    EXPECT_TRUE(is_savestate_name(name)) << name;
  }
  for (const char* name :
       {"ruby.sav", "ruby.srm", "ruby.ss", "ruby.ss10", "ruby.ssa", "ruby.sg", "ruby.state.bak",
        "ruby.statex", "ruby.auto", "ruby.ss1/game", "ruby", ""}) {
    EXPECT_FALSE(is_savestate_name(name)) << name;
  }
}

// The copy's name by each system's rules: POSIX counts the last four
// characters of a name without an extension in bytes and ends folders at '/';
// Windows counts UTF-16 units, never cutting one in half, and ends folders at
// '\' too.
TEST(OutputName, KeepsTheExtensionOrCutsFourCharactersByEachSystemsRules) {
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
      // A '.' in a folder's name is an extension only where '\' ends no folder.
      {"old.dir\\game", "old_5A31.dir\\game", "old.dir\\_5A31.sav"},
      {"C:\\Saves.old\\ポケモン", "C:\\Saves_5A31.old\\ポケモン", "C:\\Saves.old\\_5A31.sav"},
      {"C:\\Saves\\ポケモン.SAV", "C:\\Saves\\ポケモン_5A31.SAV", "C:\\Saves\\ポケモン_5A31.SAV"},
      {"C:\\Users\\José\\ポケモン.sav", "C:\\Users\\José\\ポケモン_5A31.sav",
       "C:\\Users\\José\\ポケモン_5A31.sav"},
      // Four characters of three bytes each: four bytes, or four characters.
      {"ポケモン", "ポケ\xE3\x83_5A31.sav", "_5A31.sav"},
      {"abcポケ", "abc\xE3\x83_5A31.sav", "a_5A31.sav"},                // four bytes end inside ポ
      {"x\U0001F3AE\U0001F3AE", "x\U0001F3AE_5A31.sav", "x_5A31.sav"},  // two pairs: four units
      {"ab\U0001F3AEcde", "ab\xF0\x9F\x8E_5A31.sav",
       "ab\U0001F3AE_5A31.sav"},  // a pair stays whole
      {"\U0001F3AE", "_5A31.sav", "_5A31.sav"},
      {"\xED\xA0\x80.sav", "\xED\xA0\x80_5A31.sav", "\xED\xA0\x80_5A31.sav"},  // a lone surrogate
  };
  for (const name_case& c : cases) {
    EXPECT_EQ(output_name(c.argument, 0x5A31, name_units::bytes, folder_marks::slash), c.posix)
        << c.argument;
    EXPECT_EQ(output_name(c.argument, 0x5A31, name_units::utf16, folder_marks::slash_or_backslash),
              c.windows)
        << c.argument;
  }
  EXPECT_EQ(output_name("e.sav", 0x000A, name_units::bytes, folder_marks::slash), "e_000A.sav");
  const std::string long_name(5000, 'd');
  EXPECT_EQ(output_name(long_name + ".sav", 0xFFFF, name_units::bytes, folder_marks::slash),
            long_name + "_FFFF.sav");
}

}  // namespace
}  // namespace quorvel
