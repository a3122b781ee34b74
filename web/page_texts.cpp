/*
 * Turns one table of ids and English texts into JSON. page_texts_json walks the table in order and
 * looks each text up in the catalogue it is given; page_languages_json runs it once for English
 * and once for each built-in catalogue, and puts the language's own name in front of each result.
 * The tables are constant, so the two functions share no changing state and can be called in any
 * order.
 */
#include "web/page_texts.h"

#include "text/built_in_catalogues.h"
#include "text/json.h"
#include "text/language.h"

namespace quorvel::web {

namespace {

struct page_text {
  const char* id;  // the element, or the script's own text, it is for
  // Null for a text looked up by its English alone; otherwise the lookup needs this same context,
  // so it must match the one given to tr_c in the same row.
  const char* context;
  // Both the key the catalogue is searched by and the text shown when it has no translation, so a
  // change of wording here also loses the translations made for the old wording.
  const char* english;
};

// Only marked here, so that xgettext finds them; translated in page_texts_json.
constexpr const char* tr(const char* english) { return english; }
// Drops the context, which is why each row using it states the context a second time as its own
// field.
constexpr const char* tr_c(const char*, const char* english) { return english; }

const page_text texts[] = {
    {"title", "page", tr_c("page", "Quorvel value")},
    {"language", "page", tr_c("page", "Language")},
    {"private", nullptr,
     tr("Your save never leaves this device: the page reads it here and sends nothing anywhere.")},
    {"no-script", nullptr,
     tr("This page needs JavaScript to read your save: turn it on for this page, or open the "
        "page's own file rather than a snapshot saved from it. With JavaScript too, the page "
        "sends nothing anywhere.")},
    {"first", nullptr,
     tr("Save in the game, close the game and the emulator, then choose the save: an emulator "
        "may write the save again as it closes.")},
    {"choose", nullptr, tr("Choose a save")},
    {"game-legend", "page", tr_c("page", "Game")},
    {"detect", nullptr, tr("Detect from the save")},
    {"hint", nullptr,
     tr("Or drop a .sav or .srm file anywhere on this page. The file you choose is never "
        "changed; a corrected copy is handed to your browser to download.")},
    {"play-day-label", nullptr, tr("When will you play?")},
    {"not-started", nullptr,
     tr("This browser could not start the page's reader of saves: open the page in an "
        "up-to-date browser.")},
    {"next-step-title", nullptr, tr("Then put the copy in the save's place")},
    // %s: the save's file name.
    {"step-backup", nullptr, tr("Keep a backup of the save, %s, in another folder.")},
    // %s in order: the copy's name, the name a browser gives a second download of it, the
    // save's name.
    {"step-rename", nullptr,
     tr("Rename the copy %s (or %s, as a browser names a second download of the same name) to "
        "the save's own name, %s, and put it where the save was (for RetroArch, its saves "
        "folder). A phone emulator takes the copy through its own import instead.")},
    {"step-start", nullptr,
     tr("Start the game from that save, not from a savestate: a savestate brings back the old "
        "value.")},
    {"again", nullptr, tr("Download the copy again")},
    {"copy-title", nullptr, tr("The copy, as the tool reads it")},
    {"forecast-of-copy", nullptr, tr("The days ahead, for the copy:")},
    {"forecast-label", nullptr, tr("Days to look ahead")},
    {"reading", nullptr, tr("Reading\u2026")},
};

// Each language the page speaks named in itself, for the page's choice of language.
struct language_name {
  const char* code;
  const char* name;
};
const language_name language_names[] = {
    {"en", "English"},      {"fr", "Fran\u00e7ais"}, {"de", "Deutsch"},
    {"es", "Espa\u00f1ol"}, {"it", "Italiano"},      {"ja", "\u65e5\u672c\u8a9e"},
};

// A language missing from the table is shown by its code, so a new catalogue works before its name
// is added here. The view returned may be `code` itself, and is valid only as long as the caller's
// text.
std::string_view name_of(std::string_view code) {
  for (const language_name& known : language_names) {
    if (code == known.code) return known.name;
  }
  return code;
}

}  // namespace

std::string page_texts_json(const catalogue& words) {
  json::object all;
  for (const page_text& text : texts) {
    const char* said =
        text.context ? words.tr_c(text.context, text.english) : words.tr(text.english);
    // The value is added as finished JSON, so the text has to be quoted and escaped first.
    all.add(text.id, json::string(said));
  }
  return std::move(all).text();
}

std::string page_languages_json() {
  json::object languages;
  const auto with_name = [](std::string_view code, const catalogue& words) {
    std::string texts = page_texts_json(words);
    // Index 1 is just after the opening brace: {"title":...} becomes
    // {"_name":"English","title":...}. The comma added at the end is valid only because the table
    // of texts is never empty.
    texts.insert(1, "\"_name\":" + json::string(name_of(code)) + ",");
    return texts;
  };
  // An empty catalogue translates nothing, which leaves the English of the table.
  languages.add(english, with_name(english, catalogue()));
  for (const built_in_catalogue& held : built_in_catalogues()) {
    languages.add(held.language,
                  with_name(held.language, catalogue_for(held.language, built_in_catalogues())));
  }
  return std::move(languages).text();
}

}  // namespace quorvel::web
