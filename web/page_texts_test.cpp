/*
 * Checks the JSON as plain text, without parsing it: English from the default argument, German and
 * Spanish from the tests' own catalogues, and the start of the object of all languages.
 */
#include "web/page_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "test_catalogues.h"
#include "text/language.h"

namespace quorvel::web {
namespace {

// `member` must match byte for byte, quotes and colon included, with no space after the colon.
bool holds(const std::string& json, const std::string& member) {
  return json.find(member) != std::string::npos;
}

TEST(PageTexts, EnglishIsTheTextOfTheCode) {
  const std::string english = page_texts_json();
  EXPECT_TRUE(holds(english, "\"choose\":\"Choose a save\""));
  EXPECT_TRUE(holds(english, "\"play-day-label\":\"When will you play?\""));
  EXPECT_TRUE(
      holds(english, "\"step-backup\":\"Keep a backup of the save, %s, in another folder.\""));
  EXPECT_TRUE(holds(english, "\"reading\":\"Reading\u2026\""));
}

// German shows lookups with and without a context; Spanish shows the fall back to English.
TEST(PageTexts, EachLanguageFromItsCatalogue) {
  if (test_catalogues().empty()) GTEST_SKIP() << "the tests' catalogues were not built (no msgfmt)";
  const catalogue german = catalogue_for("de", test_catalogues());
  const std::string words = page_texts_json(german);
  EXPECT_TRUE(holds(words, "\"choose\":\"Spielstanddatei ausw\u00e4hlen\""));
  EXPECT_TRUE(holds(words, "\"title\":\"Quorvel-Wert\""));  // in its context
  // A catalogue without the page's words leaves them English.
  EXPECT_EQ(page_texts_json(catalogue_for("es", test_catalogues())), page_texts_json());
}

TEST(PageTexts, EnglishFirstNamedInItself) {
  const std::string all = page_languages_json();
  // rfind from position 0 can match only at the very start, so this fixes the order too: en first,
  // and _name before title.
  EXPECT_EQ(all.rfind("{\"en\":{\"_name\":\"English\",\"title\":", 0), 0u);
}

}  // namespace
}  // namespace quorvel::web
