/*
 * Builds small .mo files in memory and checks that catalogue::take reads them in either byte order
 * and refuses them when cut short or altered, and that a lookup gives the translation or else the
 * English. mo_file turns a list of entries into bytes through put_u32, which also patches single
 * fields of a good file, and expect_french holds the answers due from french_entries. Later tests
 * compare printf conversions between English and translation, and look words up in embedded
 * catalogues through catalogue_for. A catalogue holds views into its bytes, so a test that keeps
 * one must keep those bytes alive too.
 */
#include "text/catalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "test_catalogues.h"
#include "text/built_in_catalogues.h"
#include "text/language.h"

namespace quorvel {
namespace {

// A .mo file as msgfmt lays it out: the header of 28 bytes, the table of
// originals, the table of translations, the hash table (zeros: it is not
// read), then the strings, each with its NUL.
constexpr std::size_t count_at = 8;
constexpr std::size_t originals_at = 12;
constexpr std::size_t translations_at = 16;
constexpr std::size_t hash_slots_at = 20;
constexpr std::size_t hash_at = 24;
// Descriptor i of the originals is at 28 + 8 * i, its length first and its offset four bytes on,
// so first_table_at + 8 + 4 is the offset field of the second original.
constexpr std::size_t first_table_at = 28;

// Held as std::string rather than C strings because a plural entry has a NUL inside it, which must
// count towards the length written to the file.
struct mo_entry {
  std::string original;
  std::string translation;
};

// Overwrites four bytes that must already be there; it does not grow the string. In little-endian
// order 0x950412DE becomes DE 12 04 95, and in big-endian order 95 04 12 DE.
void put_u32(std::string& bytes, std::size_t at, std::uint32_t value, bool big_endian) {
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t shift = 8 * (big_endian ? 3 - i : i);
    bytes[at + i] = static_cast<char>(value >> shift & 0xFF);
  }
}

// Writes the entries in the order given, without sorting or checking them, so that a test can make
// a file with keys out of order or repeated. For a file that is to be taken, the caller must list
// the keys in ascending byte order, with the header first if there is one.
std::string mo_file(const std::vector<mo_entry>& entries, bool big_endian = false,
                    std::uint32_t hash_slots = 3) {
  const std::size_t count = entries.size();
  const std::size_t translations = first_table_at + 8 * count;
  const std::size_t hash = translations + 8 * count;
  // The string first covers the header and the three tables, and the texts are appended after
  // them. With five entries and three slots the translations begin at 68, the hash table at 108
  // and the texts at 120.
  std::string bytes(hash + 4 * hash_slots, '\0');
  put_u32(bytes, 0, 0x950412DE, big_endian);
  put_u32(bytes, count_at, static_cast<std::uint32_t>(count), big_endian);
  put_u32(bytes, originals_at, first_table_at, big_endian);
  put_u32(bytes, translations_at, static_cast<std::uint32_t>(translations), big_endian);
  put_u32(bytes, hash_slots_at, hash_slots, big_endian);
  put_u32(bytes, hash_at, static_cast<std::uint32_t>(hash), big_endian);
  // The descriptor is filled in before the text is appended, since bytes.size() is the text's
  // offset only until then. The length leaves out the closing NUL but counts one between plural
  // forms.
  const auto add_string = [&](std::size_t descriptor, const std::string& text) {
    put_u32(bytes, descriptor, static_cast<std::uint32_t>(text.size()), big_endian);
    put_u32(bytes, descriptor + 4, static_cast<std::uint32_t>(bytes.size()), big_endian);
    bytes += text;
    bytes += '\0';
  };
  for (std::size_t i = 0; i < count; ++i) {
    add_string(first_table_at + 8 * i, entries[i].original);
    add_string(translations + 8 * i, entries[i].translation);
  }
  return bytes;
}

// The rule gives form 0 for the numbers 0 and 1 and form 1 from 2 on, unlike English, where 0
// takes the plural. That makes 0 the number that shows which rule is in use.
const std::string french_header =
    "Project-Id-Version: quorvel\nContent-Type: text/plain; charset=UTF-8\n"
    "Plural-Forms: nplurals=2; plural=(n > 1);\n";

// The original of a plural entry, and its translation's forms.
std::string joined(const std::string& a, const std::string& b) { return a + '\0' + b; }

// The keys are in byte order, as take demands: '%' (0x25) comes before 'S' (0x53), which comes
// before 'w' (0x77), and after the shared context '%' again precedes 'S'. A new entry has to go in
// at its sorted place, and the count in expect_french changes with it.
std::vector<mo_entry> french_entries() {
  return {{"", french_header},
          {joined("%u day", "%u days"), joined("%u jour", "%u jours")},
          {"Saved.", "Enregistré."},
          {joined("weekday\x04%u Sunday", "%u Sundays"), joined("%u dimanche", "%u dimanches")},
          {"weekday\x04Sun", "dim."}};
}

void expect_french(const catalogue& french) {
  EXPECT_STREQ(french.tr("Saved."), "Enregistré.");
  EXPECT_STREQ(french.tr_c("weekday", "Sun"), "dim.");
  const char* sun = "Sun";
  // Compares the pointers, not the text: without a translation, tr hands back the very pointer it
  // was given.
  EXPECT_EQ(french.tr(sun), sun);  // no such entry outside the context
  // One context is longer than the real one and the other is a prefix of it. For "week" the
  // comparison strips four letters from the key and finds 'd' where '\x04' must stand, so a prefix
  // does not match.
  EXPECT_STREQ(french.tr_c("weekdays", "Sun"), "Sun");
  EXPECT_STREQ(french.tr_c("week", "Sun"), "Sun");
  EXPECT_STREQ(french.tr_n("%u day", "%u days", 0), "%u jour");
  EXPECT_STREQ(french.tr_n("%u day", "%u days", 1), "%u jour");
  EXPECT_STREQ(french.tr_n("%u day", "%u days", 2), "%u jours");
  EXPECT_STREQ(french.tr_nc("weekday", "%u Sunday", "%u Sundays", 3), "%u dimanches");
  EXPECT_STREQ(french.tr_n("%u Sunday", "%u Sundays", 3), "%u Sundays");
  EXPECT_STREQ(french.tr("Unknown."), "Unknown.");
  // The header's original is "", but take keeps it out of the entries, so this lookup gives back
  // the empty English and not the header's text.
  EXPECT_STREQ(french.tr(""), "");
  EXPECT_EQ(french.entries().size(), 4u);
}

// EXPECT_EQ on const char* compares addresses, so this checks that the caller's own pointers come
// back, with 1 alone choosing the singular; 21 is tried because some languages' rules treat it
// like 1.
TEST(Catalogue, EnglishIsTheTextOfTheCode) {
  const catalogue english;
  const char* one = "%u day";
  const char* many = "%u days";
  EXPECT_TRUE(english.is_english());
  EXPECT_EQ(english.tr(one), one);
  EXPECT_EQ(english.tr_c("weekday", many), many);
  EXPECT_EQ(english.tr_n(one, many, 1), one);
  EXPECT_EQ(english.tr_n(one, many, 0), many);
  EXPECT_EQ(english.tr_n(one, many, 2), many);
  EXPECT_EQ(english.tr_nc("clock", one, many, 21), many);
}

TEST(Catalogue, ReadsAMoFileOfEitherByteOrder) {
  for (const bool big_endian : {false, true}) {
    const std::string mo = mo_file(french_entries(), big_endian);
    const std::optional<catalogue> french = catalogue::take(mo);
    ASSERT_TRUE(french.has_value()) << big_endian;
    EXPECT_FALSE(french->is_english());
    EXPECT_EQ(french->rule().forms(), 2u);
    expect_french(*french);
  }
  // Without a hash table, and without a header (English's plural rule).
  EXPECT_TRUE(catalogue::take(mo_file(french_entries(), false, 0)).has_value());
  // (A catalogue refers to its bytes, which must outlive it.)
  const std::string headless_mo =
      mo_file({{joined("%u day", "%u days"), joined("%u Tag", "%u Tage")}});
  const std::optional<catalogue> headless = catalogue::take(headless_mo);
  ASSERT_TRUE(headless.has_value());
  // Under the French rule 0 would take the first form, "%u Tag"; the second form shows that
  // English's rule applies when no header sets one.
  EXPECT_STREQ(headless->tr_n("%u day", "%u days", 0), "%u Tage");
  // No entries at all is English.
  const std::string empty_mo = mo_file({{"", french_header}});
  // The header is this file's one entry and is not kept among the entries, so the file is
  // well-formed yet counts as English.
  const std::optional<catalogue> empty = catalogue::take(empty_mo);
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->is_english());
}

// The file ends with the NUL of the last translation, so even the longest prefix, one byte short,
// lacks something take needs.
TEST(Catalogue, EveryTruncationIsRefused) {
  const std::string mo = mo_file(french_entries());
  for (std::size_t size = 0; size < mo.size(); ++size) {
    EXPECT_FALSE(catalogue::take(std::string_view(mo).substr(0, size)).has_value()) << size;
  }
}

TEST(Catalogue, AMalformedFileIsRefusedWhole) {
  const std::string good = mo_file(french_entries());
  const std::size_t count = french_entries().size();
  const std::size_t translations = first_table_at + 8 * count;
  // One field to overwrite in a good file: `at` is its byte offset and `value` the little-endian
  // number put there.
  struct broken {
    const char* what;
    std::size_t at;
    std::uint32_t value;
  };
  // Several values would pass if the sums were done in 32 bits. An offset of 0xFFFFFFFF plus the
  // 14 bytes of "%u day", NUL, "%u days" would wrap to 13, inside the file, and 0x40000000 slots
  // of 4 bytes would wrap to 0; take adds in 64 bits and refuses both. With one entry too many,
  // the sixth translation is read from the zeroed hash table as length 0 at offset 0, where the
  // magic number's first byte is not a NUL.
  const broken cases[] = {
      {"a wrong magic number", 0, 0x950412DF},
      {"a magic number of neither byte order", 0, 0x12DE9504},
      {"revision 1, with strings of <inttypes.h> macros", 4, 1},
      {"a revision of its next major version", 4, 0x10000},
      {"more entries than its tables hold", count_at, static_cast<std::uint32_t>(count + 1)},
      {"ever so many entries", count_at, 0xFFFFFFFF},
      {"its originals past the end", originals_at, static_cast<std::uint32_t>(good.size())},
      {"its originals at the largest offset", originals_at, 0xFFFFFFF8},
      {"its translations past the end", translations_at,
       static_cast<std::uint32_t>(good.size() - 4)},
      {"its hash table past the end", hash_at, static_cast<std::uint32_t>(good.size())},
      {"its hash table longer than the file", hash_slots_at, 0x40000000},
      {"a string past the end", first_table_at + 8 + 4, static_cast<std::uint32_t>(good.size())},
      {"a string's offset that wraps round", first_table_at + 8 + 4, 0xFFFFFFFF},
      {"a string longer than the file", translations + 8, 0xFFFFFFF0},
      {"a string whose NUL is the next string's first letter", translations + 16, 1},
      {"a string that ends at the last byte without its NUL", translations + 8 * (count - 1),
       static_cast<std::uint32_t>(good.size())},
  };
  for (const broken& c : cases) {
    std::string mo = good;
    put_u32(mo, c.at, c.value, false);
    EXPECT_FALSE(catalogue::take(mo).has_value()) << c.what;
  }
  // The unpatched file must still be taken, or the refusals above would prove nothing about their
  // patches.
  EXPECT_TRUE(catalogue::take(good).has_value());

  struct wrong_entries {
    const char* what;
    std::vector<mo_entry> entries;
  };
  // These files are laid out correctly and are wrong in what their entries say. In the repeated
  // plural the whole originals do ascend, "as" before "b" after the NUL, so the refusal depends on
  // comparing the keys up to the NUL, which are both "a".
  const wrong_entries wrong[] = {
      {"its originals out of order", {{"", french_header}, {"b", "B"}, {"a", "A"}}},
      {"an original twice", {{"", french_header}, {"a", "A"}, {"a", "B"}}},
      {"a plural entry twice, the many aside",
       {{"", french_header},
        {joined("a", "as"), joined("A", "As")},
        {joined("a", "b"), joined("A", "B")}}},
      {"the header after an entry", {{"a", "A"}, {"", french_header}}},
      {"a charset other than UTF-8",
       {{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"a", "A"}}},
      {"a Content-Type without its charset", {{"", "Content-Type: text/plain\n"}, {"a", "A"}}},
      {"the template's plural rule",
       {{"", "Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\n"}, {"a", "A"}}},
      {"a plural rule it cannot read",
       {{"", "Plural-Forms: nplurals=2; plural=n +;\n"}, {"a", "A"}}},
      {"a plural entry of fewer forms than the rule's",
       {{"", french_header}, {joined("%u day", "%u days"), "%u jour"}}},
      {"a plural entry of more forms than the rule's",
       {{"", "Plural-Forms: nplurals=1; plural=0;\n"},
        {joined("%u day", "%u days"), joined("%u jour", "%u jours")}}},
  };
  for (const wrong_entries& c : wrong) {
    EXPECT_FALSE(catalogue::take(mo_file(c.entries)).has_value()) << c.what;
  }
  // A charset named in another case, and a rule of one form, are read.
  EXPECT_TRUE(catalogue::take(mo_file({{"",
                                        "Content-Type: text/plain; charset=utf-8\n"
                                        "Plural-Forms: nplurals=1; plural=0;\n"},
                                       {joined("%u day", "%u days"), "%u日"}}))
                  .has_value());
}

TEST(Catalogue, AFormTheRuleDoesNotGiveIsTheEnglish) {
  const std::string odd_mo = mo_file({{"", "Plural-Forms: nplurals=2; plural=n / (n - 3);\n"},
                                      {joined("%u day", "%u days"), joined("%u Tag", "%u Tage")},
                                      {"Saved.", ""}});
  const std::optional<catalogue> odd = catalogue::take(odd_mo);
  // The rule can be parsed and the plural entry has its two forms, so the file is taken; whether a
  // form exists is known only once a number is looked up.
  ASSERT_TRUE(odd.has_value());
  // The result is 0 because 2 - 3 wraps round to a huge unsigned number; in signed arithmetic 2 /
  // -1 would be -2.
  EXPECT_STREQ(odd->tr_n("%u day", "%u days", 2), "%u Tag");   // the form 2 / (2 - 3), 0
  EXPECT_STREQ(odd->tr_n("%u day", "%u days", 4), "%u days");  // the form 4 / 1, past the two
  EXPECT_STREQ(odd->tr_n("%u day", "%u days", 3), "%u days");  // a division by zero
  EXPECT_STREQ(odd->tr_n("%u day", "%u days", 1), "%u Tag");
  EXPECT_STREQ(odd->tr("Saved."), "Saved.");  // an empty translation
  // A singular entry looked up as a plural.
  EXPECT_STREQ(odd->tr_n("Saved.", "Saved many.", 2), "Saved many.");
}

// The printf conversions that the words' format() takes, in their order:
// those of a translation must be those of its English.
std::vector<std::string> conversions_of(std::string_view text) {
  static const char* const known[] = {"%%", "%llu", "%lu", "%u", "%s", "%c"};
  std::vector<std::string> found;
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
    // A length of 1 doubles as the mark that no known conversion matched, since each known one has
    // at least two characters.
    std::size_t length = 1;
    for (const char* conversion : known) {
      if (text.substr(at, std::strlen(conversion)) == conversion) {
        length = std::strlen(conversion);
        found.emplace_back(conversion);
        break;
      }
    }
    // Recorded with the character after it so that it still counts in the comparison: "%d" differs
    // from "%s", and the lone '%' that ends "100 %" differs from "%%".
    if (length == 1) found.emplace_back(text.substr(at, 2));  // one the words do not take
    // A matched conversion is skipped whole; otherwise the second '%' of "%%" would be read as the
    // start of another.
    at += length;
  }
  return found;
}

// Empty parts are kept, and a text without the separator gives itself as the one part. The parts
// are views into the text's bytes.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t end = text.find(separator);; end = text.find(separator)) {
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

// Whether each form of the entry's translation has the conversions of its
// English, or for a plural, of one of its two English forms.
bool has_the_conversions_of_its_english(const catalogue::entry& e) {
  std::string_view english = e.original;
  if (const std::size_t joint = english.find('\x04'); joint != std::string_view::npos) {
    english.remove_prefix(joint + 1);
  }
  const std::vector<std::string_view> originals = split(english, '\0');
  for (const std::string_view form : split(e.translation, '\0')) {
    bool matches = false;
    for (const std::string_view original : originals) {
      // A form may match either English form, whichever number it is for, so that a translated
      // singular may leave out the number where the English singular does.
      matches = matches || conversions_of(form) == conversions_of(original);
    }
    if (!matches) return false;
  }
  return true;
}

TEST(Catalogue, TheConversionsOfATranslationAreThoseOfItsEnglish) {
  // The check itself, on entries that pass and that fail it.
  EXPECT_TRUE(has_the_conversions_of_its_english({"%s savegame detected.", "Sauvegarde %s."}));
  EXPECT_TRUE(has_the_conversions_of_its_english(
      {joined("ctx\x04%u day", "%u days"), joined("%u jour", "%u jours")}));
  // A form without the number, which the French form for 0 and 1 cannot be.
  EXPECT_FALSE(has_the_conversions_of_its_english(
      {joined("%u day", "%u days"), joined("un jour", "%u jours")}));
  // The lists are compared in order, because format() takes its arguments by position.
  EXPECT_FALSE(has_the_conversions_of_its_english({"%s, %u", "%u, %s"}));
  EXPECT_FALSE(has_the_conversions_of_its_english({"100%%", "100 %"}));
  EXPECT_FALSE(has_the_conversions_of_its_english({"%s", "%d"}));

  // Every catalogue the tool holds is taken, and every one of the tests'.
  for (const std::vector<built_in_catalogue>* table :
       {&built_in_catalogues(), &test_catalogues()}) {
    for (const built_in_catalogue& c : *table) {
      // An empty table passes this test without a check.
      const std::optional<catalogue> taken = catalogue::take(c.mo);
      ASSERT_TRUE(taken.has_value()) << c.language;
      for (const catalogue::entry& e : taken->entries()) {
        EXPECT_TRUE(has_the_conversions_of_its_english(e)) << c.language << ": " << e.original;
      }
    }
  }
}

// The tests' catalogues, compiled by msgfmt from tests/catalogues/LL.po and
// embedded as the tool's own are, looked up as the words will.
TEST(Catalogue, TheEmbeddedCatalogues) {
  // Without this, a build that has no test catalogues would fail at the list of languages below.
  if (test_catalogues().empty()) {
    GTEST_SKIP() << "the build found no msgfmt (Debian's gettext), so compiled no catalogue";
  }
  struct language_case {
    std::string_view language;
    const char* saved;
    const char* detected;
    const char* sunday;
    // The forms for 0, for 1, and for 2 to 101.
    const char* day[3];
    const char* begun[3];
  };
  // In these pairs the plural comes first and the singular second, the reverse of the usual order
  // of forms in a catalogue; the rows below pick from them by number, which is why French takes
  // [1] for both 0 and 1.
  const char* const german_begun[] = {"%u Spieltage haben begonnen", "%u Spieltag hat begonnen"};
  const char* const spanish_begun[] = {"Han empezado %u días de juego",
                                       "Ha empezado %u día de juego"};
  const char* const french_begun[] = {"%u jours de jeu ont commencé", "%u jour de jeu a commencé"};
  const char* const italian_begun[] = {"Sono iniziati %u giorni di gioco",
                                       "È iniziato %u giorno di gioco"};
  const char* const japanese_begun = "ゲーム内の%u日が始まりました";
  const char* const japanese_day = "%u日";
  const language_case cases[] = {
      {"de",
       "Gespeichert.",
       "%s-Spielstand erkannt.",
       "So",
       {"%u Tage", "%u Tag", "%u Tage"},
       {german_begun[0], german_begun[1], german_begun[0]}},
      {"es",
       "Guardado.",
       "Partida de %s detectada.",
       "dom.",
       {"%u días", "%u día", "%u días"},
       {spanish_begun[0], spanish_begun[1], spanish_begun[0]}},
      // French says the singular of 0 as well.
      {"fr",
       "Enregistré.",
       "Sauvegarde de %s détectée.",
       "dim.",
       {"%u jour", "%u jour", "%u jours"},
       {french_begun[1], french_begun[1], french_begun[0]}},
      {"it",
       "Salvato.",
       "Salvataggio di %s rilevato.",
       "dom",
       {"%u giorni", "%u giorno", "%u giorni"},
       {italian_begun[0], italian_begun[1], italian_begun[0]}},
      // Japanese has one form for every number.
      {"ja",
       "セーブしました。",
       "%s のセーブデータを検出しました。",
       "日",
       {japanese_day, japanese_day, japanese_day},
       {japanese_begun, japanese_begun, japanese_begun}},
  };
  // The whole list is compared, in order, so embedding another test catalogue changes this line.
  // Polish is in it without having a row in `cases`.
  ASSERT_EQ(languages_of(test_catalogues()),
            (std::vector<std::string_view>{"de", "es", "fr", "it", "ja", "pl"}));
  for (const language_case& c : cases) {
    const catalogue words = catalogue_for(c.language, test_catalogues());
    // catalogue_for falls back to English when a catalogue is refused or not found, so that has to
    // be ruled out before the words are compared.
    ASSERT_FALSE(words.is_english()) << c.language;
    EXPECT_STREQ(words.tr("Saved."), c.saved) << c.language;
    EXPECT_STREQ(words.tr("%s savegame detected."), c.detected) << c.language;
    EXPECT_STREQ(words.tr_c("weekday", "Sun"), c.sunday) << c.language;
    EXPECT_STREQ(words.tr("Sun"), "Sun") << c.language;
    EXPECT_STREQ(words.tr("Not in the catalogue."), "Not in the catalogue.") << c.language;
    for (const std::uint64_t n : {0, 1, 2, 3, 5, 11, 21, 101}) {
      // Numbers from 2 up share the third column: 0 gives row 0, 1 gives row 1, and 21 gives row
      // 2.
      const std::size_t row = n < 2 ? static_cast<std::size_t>(n) : 2;
      EXPECT_STREQ(words.tr_n("%u day", "%u days", n), c.day[row]) << c.language << " " << n;
      EXPECT_STREQ(words.tr_nc("clock", "%u game day has begun", "%u game days have begun", n),
                   c.begun[row])
          << c.language << " " << n;
    }
  }
}

TEST(Catalogue, ALanguageWithoutAWholeCatalogueIsEnglish) {
  // Dropping the first byte shifts all the fields, so the magic number reads as 0x00950412 and the
  // file is refused.
  const std::string broken = mo_file(french_entries()).substr(1);
  const std::string good = mo_file(french_entries());
  // The table holds views of both strings, which therefore must outlive it and the catalogues made
  // from it.
  const std::vector<built_in_catalogue> table = {{"de", broken}, {"fr", good}};
  EXPECT_TRUE(catalogue_for("de", table).is_english());
  EXPECT_TRUE(catalogue_for("en", table).is_english());
  EXPECT_TRUE(catalogue_for("pt_BR", table).is_english());
  EXPECT_TRUE(catalogue_for("", table).is_english());
  expect_french(catalogue_for("fr", table));
}

}  // namespace
}  // namespace quorvel
