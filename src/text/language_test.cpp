/*
 * Checks the choice of a language from values given in the tests, so that neither the environment
 * nor a browser plays a part. Console and exe cases fill a locale_variables, page cases give tags,
 * and the last test reads the tag from an address's fragment and hands it on to the page's choice.
 * No list of available languages here holds "en", yet it can be chosen: as a match when asked for,
 * and as the fallback when nothing fits.
 */
#include "text/language.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// The languages the games were sold in but English, as their catalogues are named.
const std::vector<std::string_view> games_languages = {"de", "es", "fr", "it", "ja"};

TEST(Language, TheConsoleChoosesAsGettextDoes) {
  struct choice_case {
    // Printed when the case fails, to tell which rule it stands for.
    const char* what;
    locale_variables set;
    std::string_view chosen;
  };
  // The values of a set are LC_ALL, LC_MESSAGES, LANG and LANGUAGE, in that order.
  // "de_AT.ISO-8859-15@euro" loses its codeset and is tried as de_AT@euro, de@euro, de_AT and at
  // last de, which fits. In "::es:" an empty entry has no language part and is passed over, so es
  // is reached before the locale's de.
  const choice_case cases[] = {
      {"nothing set", {}, "en"},
      {"LANG", {"", "", "de_DE.UTF-8", ""}, "de"},
      {"LC_MESSAGES before LANG", {"", "fr_FR.UTF-8", "de_DE.UTF-8", ""}, "fr"},
      {"LC_ALL before both", {"es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", ""}, "es"},
      {"an empty one is not set", {"", "", "it_IT.UTF-8", ""}, "it"},
      {"C", {"C", "", "de_DE.UTF-8", ""}, "en"},
      {"POSIX", {"", "", "POSIX", ""}, "en"},
      {"C with a codeset", {"C.UTF-8", "", "", ""}, "en"},
      {"LANGUAGE ignored under C", {"C", "", "", "de"}, "en"},
      {"LANGUAGE ignored under POSIX", {"", "POSIX", "fr_FR.UTF-8", "fr"}, "en"},
      {"LANGUAGE ignored with no locale", {"", "", "", "fr"}, "en"},
      {"a territory falls back to its language", {"", "", "de_AT.UTF-8", ""}, "de"},
      {"and so do a codeset and a modifier", {"", "", "de_AT.ISO-8859-15@euro", ""}, "de"},
      {"a language alone", {"", "", "ja", ""}, "ja"},
      {"an unknown language", {"", "", "pt_BR.UTF-8", ""}, "en"},
      {"English", {"", "", "en_US.UTF-8", ""}, "en"},
      {"LANGUAGE before the locale", {"", "", "de_DE.UTF-8", "ja"}, "ja"},
      {"LANGUAGE in its order", {"", "", "de_DE.UTF-8", "it:fr"}, "it"},
      {"an unknown one of LANGUAGE passed over", {"", "", "de_DE.UTF-8", "pt:fr"}, "fr"},
      {"none of LANGUAGE: the locale", {"", "", "de_DE.UTF-8", "pt_BR:sv"}, "de"},
      {"English asked for first", {"", "", "de_DE.UTF-8", "en_GB:de"}, "en"},
      {"LANGUAGE's territories fall back", {"", "", "de_DE.UTF-8", "fr_CA"}, "fr"},
      {"LANGUAGE's empty entries", {"", "", "de_DE.UTF-8", "::es:"}, "es"},
      {"no language fits: English", {"", "", "sv_SE.UTF-8", "nb:da"}, "en"},
  };
  for (const choice_case& c : cases) {
    // The result is a view of an entry of the list or of the constant for English, not of the
    // variables' text.
    EXPECT_EQ(console_language(c.set, games_languages), c.chosen) << c.what;
  }
}

TEST(Language, TheMostPreciseNameOfALocaleIsTriedFirst) {
  // Names with and without a territory or modifier stand side by side, so a wrong order of tries
  // would show.
  const std::vector<std::string_view> available = {"pt", "pt_BR", "sr", "sr@latin"};
  struct choice_case {
    const char* lang;
    std::string_view chosen;
  };
  // "sr_RS.UTF-8@latin" is tried as sr_RS@latin, then as sr@latin, which fits before plain sr is
  // reached. Case counts in a locale's name: PT_br matches neither pt_BR nor pt.
  const choice_case cases[] = {
      {"pt_BR.UTF-8", "pt_BR"}, {"pt_PT.UTF-8", "pt"},    {"sr_RS.UTF-8@latin", "sr@latin"},
      {"sr_RS.UTF-8", "sr"},    {"sr@latin", "sr@latin"}, {"PT_br", "en"},
  };
  for (const choice_case& c : cases) {
    EXPECT_EQ(console_language({"", "", c.lang, ""}, available), c.chosen) << c.lang;
  }
}

TEST(Language, TheExeTakesTheWindowsDisplayLanguageWhereNoVariableIsSet) {
  struct choice_case {
    const char* what;
    locale_variables set;
    std::string_view display;
    std::string_view chosen;
  };
  // LANGUAGE alone does not count as a locale, so the display language still serves as one, but
  // LANGUAGE is read before it: fr wins over ja-JP. With LC_ALL=C the display language is not
  // looked at, and the answer is English.
  const choice_case cases[] = {
      {"the display language", {}, "de-DE", "de"},
      {"another", {}, "ja-JP", "ja"},
      {"English", {}, "en-US", "en"},
      {"an unknown one", {}, "pt-BR", "en"},
      {"none given", {}, "", "en"},
      {"LANGUAGE before it", {"", "", "", "fr"}, "ja-JP", "fr"},
      {"LANG before it", {"", "", "es_ES.UTF-8", ""}, "de-DE", "es"},
      {"LC_ALL=C before it", {"C", "", "", "fr"}, "de-DE", "en"},
      {"LC_MESSAGES before it", {"", "it_IT", "", ""}, "de-DE", "it"},
  };
  for (const choice_case& c : cases) {
    EXPECT_EQ(windows_language(c.set, c.display, games_languages), c.chosen) << c.what;
  }
}

TEST(Language, ThePageTakesItsOwnChoiceThenTheBrowsers) {
  struct choice_case {
    const char* what;
    std::string_view chosen;
    std::vector<std::string_view> browser;
    std::string_view language;
  };
  // "DE-at" becomes de_AT, which falls back to de, and "es-419" becomes es_419, which falls back
  // to es. A tag that does not begin with a letter, such as "*", is passed over.
  const choice_case cases[] = {
      {"the browser's first", "", {"de-DE", "fr"}, "de"},
      {"English first", "", {"en-US", "de"}, "en"},
      {"an unknown one passed over", "", {"pt-BR", "it-IT", "de"}, "it"},
      {"a tag in any case", "", {"DE-at"}, "de"},
      {"a script", "", {"ja-Jpan-JP"}, "ja"},
      {"a region in digits", "", {"es-419"}, "es"},
      {"a wildcard and nothing", "", {"*", ""}, "en"},
      {"no language", "", {}, "en"},
      {"none fits", "", {"sv", "nb-NO"}, "en"},
      {"the page's choice first", "ja", {"de-DE", "fr"}, "ja"},
      {"the page's choice of English", "en", {"de-DE"}, "en"},
      {"the page's choice of a region", "fr-CA", {"de-DE"}, "fr"},
      {"an unknown choice: the browser's", "xx", {"fr-FR"}, "fr"},
  };
  for (const choice_case& c : cases) {
    EXPECT_EQ(page_language(c.chosen, c.browser, games_languages), c.language) << c.what;
  }
  // The script is dropped from "zh-Hant-TW", leaving zh_TW. "zh-CN" is tried as zh_CN and zh; the
  // entry of another region does not stand in for them.
  const std::vector<std::string_view> regional = {"pt", "pt_BR", "zh_TW"};
  EXPECT_EQ(page_language("", {"pt-BR"}, regional), "pt_BR");
  EXPECT_EQ(page_language("", {"pt-PT"}, regional), "pt");
  EXPECT_EQ(page_language("", {"zh-Hant-TW"}, regional), "zh_TW");
  EXPECT_EQ(page_language("", {"zh-CN"}, regional), "en");
}

TEST(Language, ThePagesAddressKeepsItsChoice) {
  struct fragment_case {
    std::string_view fragment;
    std::string_view language;
  };
  // The key must open a part and include its '=', so neither "xlang=" nor "language=" counts. An
  // empty value reads the same as no choice.
  const fragment_case cases[] = {
      {"#lang=de", "de"},
      {"lang=fr", "fr"},
      {"#x=1&lang=ja", "ja"},
      {"#lang=it&x=1", "it"},
      {"#lang=", ""},
      {"#language=de", ""},
      {"#", ""},
      {"", ""},
      {"#xlang=de", ""},
  };
  for (const fragment_case& c : cases) {
    EXPECT_EQ(language_in_fragment(c.fragment), c.language) << c.fragment;
  }
  EXPECT_EQ(page_language(language_in_fragment("#lang=es"), {"de"}, games_languages), "es");
}

}  // namespace
}  // namespace quorvel
