#include "text/names.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// Both readings of a name: as a POSIX system's bytes and as Windows' UTF-16.
struct shown_case {
  std::string name;
  std::string bytes;  // as a POSIX name
  std::string utf16;  // as a Windows name
};

TEST(ShownName, EscapesWhatWouldMoveTheCursorRecolourOrTurnTheLine) {
  const shown_case cases[] = {
      {"em_5A31.sav", "em_5A31.sav", "em_5A31.sav"},
      {"saves\\em_5A31.sav", "saves\\em_5A31.sav", "saves\\em_5A31.sav"},  // a folder mark stays
      {"ポケモン_5A31.sav", "ポケモン_5A31.sav", "ポケモン_5A31.sav"},
      {"\xF0\x9F\x8E\xAE.sav", "\xF0\x9F\x8E\xAE.sav", "\xF0\x9F\x8E\xAE.sav"},
      {"\xEF\xBF\xBD.sav", "\xEF\xBF\xBD.sav", "\xEF\xBF\xBD.sav"},  // U+FFFD is a character
      // C0 controls and DEL.
      {"\x1B[31mred_91D3.sav", "\\x1B[31mred_91D3.sav", "\\x1B[31mred_91D3.sav"},
      {std::string("a\0b\tc\nd\re", 9), "a\\x00b\\x09c\\x0Ad\\x0De", "a\\x00b\\x09c\\x0Ad\\x0De"},
      {"\x1F\x20\x7E\x7F", "\\x1F ~\\x7F", "\\x1F ~\\x7F"},
      // C1 controls, U+0085 and the 8-bit CSI among them.
      {"a\xC2\x80z", "a\\u0080z", "a\\u0080z"},
      {"a\xC2\x9B[31m", "a\\u009B[31m", "a\\u009B[31m"},
      {"\xC2\x9F\xC2\xA0", "\\u009F\xC2\xA0", "\\u009F\xC2\xA0"},  // no-break space stays
      // Characters that turn the text round, and their neighbours that stay.
      {"\xD8\x9C", "\\u061C", "\\u061C"},
      {"\xD8\x9B\xD8\x9D", "\xD8\x9B\xD8\x9D", "\xD8\x9B\xD8\x9D"},
      {"\xE2\x80\x8A\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\x90", "\xE2\x80\x8A\\u200E\\u200F\xE2\x80\x90",
       "\xE2\x80\x8A\\u200E\\u200F\xE2\x80\x90"},
      {"\xE2\x80\xA9\xE2\x80\xAA\xE2\x80\xAE\xE2\x80\xAF", "\xE2\x80\xA9\\u202A\\u202E\xE2\x80\xAF",
       "\xE2\x80\xA9\\u202A\\u202E\xE2\x80\xAF"},
      {"evil\xE2\x80\xAEvas.exe", "evil\\u202Evas.exe", "evil\\u202Evas.exe"},
      {"\xE2\x81\x9F\xE2\x81\xA6\xE2\x81\xA9\xE2\x81\xB0", "\xE2\x81\x9F\\u2066\\u2069\xE2\x81\xB0",
       "\xE2\x81\x9F\\u2066\\u2069\xE2\x81\xB0"},
      // Characters that show nothing: the default-ignorable code points, each
      // run's ends, and the neighbours that stay.
      {"a\xE2\x80\x8B" "b_551F.sav", "a\\u200Bb_551F.sav", "a\\u200Bb_551F.sav"},
      {"\xE2\x80\x8D\xC2\xAD\xCD\x8F", "\\u200D\\u00AD\\u034F", "\\u200D\\u00AD\\u034F"},
      {"\xE2\x9D\xA4\xEF\xB8\x8F.sav", "\xE2\x9D\xA4\\uFE0F.sav", "\xE2\x9D\xA4\\uFE0F.sav"},
      {"\xE1\x85\x9F\xE1\x9E\xB4\xE1\xA0\x8E\xE3\x85\xA4\xEF\xBE\xA0",
       "\\u115F\\u17B4\\u180E\\u3164\\uFFA0", "\\u115F\\u17B4\\u180E\\u3164\\uFFA0"},
      {"\xE2\x81\xA5\xE2\x81\xAF\xEF\xBB\xBF\xEF\xBF\xB8\xEF\xBF\xB9",
       "\\u2065\\u206F\\uFEFF\\uFFF8\xEF\xBF\xB9", "\\u2065\\u206F\\uFEFF\\uFFF8\xEF\xBF\xB9"},
      // Beyond U+FFFF, as the page shows them: "\u{...}".
      {"\xF3\xA0\x81\x81\xF3\xA0\xBF\xBF\xF3\xA1\x80\x80", "\\u{E0041}\\u{E0FFF}\xF3\xA1\x80\x80",
       "\\u{E0041}\\u{E0FFF}\xF3\xA1\x80\x80"},
      {"\xF0\x9D\x85\xB2\xF0\x9D\x85\xB3\xF0\x9D\x85\xBA\xF0\x9D\x85\xBB\xF0\x9B\xB2\xA0",
       "\xF0\x9D\x85\xB2\\u{1D173}\\u{1D17A}\xF0\x9D\x85\xBB\\u{1BCA0}",
       "\xF0\x9D\x85\xB2\\u{1D173}\\u{1D17A}\xF0\x9D\x85\xBB\\u{1BCA0}"},
      // Bytes that are no part of a character: each on its own.
      {"Pok\xE9mon.sav", "Pok\\xE9mon.sav", "Pok\\xE9mon.sav"},
      {"\x9B[31m", "\\x9B[31m", "\\x9B[31m"},
      {"\xE3\x83_91D3.sav", "\\xE3\\x83_91D3.sav", "\\xE3\\x83_91D3.sav"},
      {"\xC0\xAF\xFF", "\\xC0\\xAF\\xFF", "\\xC0\\xAF\\xFF"},
      // The form of a lone surrogate: bytes on POSIX, the UTF-16 unit on Windows.
      {"x\xED\xA0\x80.sav", "x\\xED\\xA0\\x80.sav", "x\\uD800.sav"},
      {"\xED\xBF\xBF", "\\xED\\xBF\\xBF", "\\uDFFF"},
      {"", "", ""},
  };
  for (const shown_case& c : cases) {
    EXPECT_EQ(shown_name(c.name, name_units::bytes), c.bytes) << c.name;
    EXPECT_EQ(shown_name(c.name, name_units::utf16), c.utf16) << c.name;
  }
}

TEST(IsUnicodeText, NoStrayByteAndNoSurrogate) {
  for (const char* text : {"", "em.sav", "José", "ポケモン", "\xF0\x9F\x8E\xAE", "\xEF\xBF\xBD",
                           "\x1B[31m", "\xC2\x80", "\xF4\x8F\xBF\xBF"}) {
    EXPECT_TRUE(is_unicode_text(text)) << text;
  }
  for (const char* text : {"Pok\xE9mon", "\xE3\x83", "\xED\xA0\x80", "\xED\xB2\x80", "\xC0\xAF",
                           "\xF4\x90\x80\x80", "\xFF", "a\x80"}) {
    EXPECT_FALSE(is_unicode_text(text)) << text;
  }
}

TEST(StartOfLastCharacters, NeverInsideACharacter) {
  struct cut_case {
    std::string name;
    std::size_t bytes;  // where the last four begin in a POSIX name
    std::size_t utf16;  // in a Windows name
  };
  const cut_case cases[] = {
      {"savefile", 4, 4},
      {"abcd", 0, 0},
      {"abc", 0, 0},
      {"", 0, 0},
      {"ポケモン", 0, 0},               // four characters of three bytes each
      {"abcポケ", 1, 1},                // four bytes would end inside ポ
      {"Pokémon", 3, 3},                // é is one character of two bytes
      {"x\U0001F3AE\U0001F3AE", 0, 1},  // three characters, or five units
      {"ab\U0001F3AEcde", 2, 6},        // a pair across the cut stays whole
      {"abcde\U0001F3AE", 2, 3},
      {"Pok\xE9mon", 3, 3},      // no UTF-8: four bytes
      {"ポケモ\xE3\x83", 7, 3},  // cut short: four bytes, or a unit each
      {"ab\xED\xA0\x80", 1, 0},  // a lone surrogate: no character on POSIX
  };
  for (const cut_case& c : cases) {
    EXPECT_EQ(start_of_last_characters(c.name, 4, name_units::bytes), c.bytes) << c.name;
    EXPECT_EQ(start_of_last_characters(c.name, 4, name_units::utf16), c.utf16) << c.name;
  }
}

TEST(HexBytes, TwoLowerCaseDigitsAByte) {
  EXPECT_EQ(hex_bytes(""), "");
  EXPECT_EQ(hex_bytes("Pok\xE9mon"), "506f6be96d6f6e");
  EXPECT_EQ(hex_bytes(std::string("\0\x0F\xF0\xFF", 4)), "000ff0ff");
}

}  // namespace
}  // namespace quorvel
