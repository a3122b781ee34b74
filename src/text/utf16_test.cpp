#include "text/utf16.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(Utf16, EveryUnitSequenceComesBackUnchanged) {
  struct text_case {
    std::u16string units;
    std::string utf8;
  };
  const text_case cases[] = {
      {u"", ""},
      {u"em.sav", "em.sav"},
      {u"José_émeraude.sav", "Jos\xC3\xA9_\xC3\xA9meraude.sav"},
      {u"ポケモン.sav", "\xE3\x83\x9D\xE3\x82\xB1\xE3\x83\xA2\xE3\x83\xB3.sav"},
      {u"\U0001F3AE", "\xF0\x9F\x8E\xAE"},
      {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      // Surrogates without their partner, as a Windows file name may hold.
      {std::u16string{u'a', 0xD83C}, "a\xED\xA0\xBC"},
      {std::u16string{0xDFAE, u'z'}, "\xED\xBE\xAEz"},
      {std::u16string{0xDFAE, 0xD83C}, "\xED\xBE\xAE\xED\xA0\xBC"},
      {std::u16string{0xD83C, 0xD83C, 0xDFAE}, "\xED\xA0\xBC\xF0\x9F\x8E\xAE"},
  };
  for (const text_case& c : cases) {
    EXPECT_EQ(utf8_from_utf16(c.units), c.utf8) << c.utf8;
    EXPECT_EQ(utf16_from_utf8(c.utf8), c.units) << c.utf8;
  }
}

TEST(Utf16, EachByteOfAMalformedSequenceBecomesAReplacement) {
  struct bytes_case {
    std::string utf8;
    std::u16string units;
  };
  const bytes_case cases[] = {
      {"\xFF", u"\uFFFD"},
      {"\x80z", u"\uFFFDz"},                              // a continuation byte alone
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong '/'
      {"\xE3\x83", u"\uFFFD\uFFFD"},                      // cut short at the end
      {"\xE3\x83z", u"\uFFFD\uFFFDz"},                    // cut short by a letter
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const bytes_case& c : cases) EXPECT_EQ(utf16_from_utf8(c.utf8), c.units);
}

}  // namespace
}  // namespace quorvel
