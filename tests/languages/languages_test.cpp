// The console in each language the tool holds a catalogue for: the whole
// transcripts of two saves, kept in tests/languages/ as a player of that
// language read them; the plural forms each catalogue's rule chooses; and the
// language the built tool chooses from its environment.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "command_line/help.h"
#include "planted_forecast.h"
#include "sample_save.h"
#include "session.h"
#include "temp_dir.h"
#include "text/built_in_catalogues.h"
#include "text/language.h"
#include "tool_process.h"
#include "words/day_words.h"
#include "words/words.h"
#include "words/format.h"

namespace quorvel {
namespace {

using testing::memory_files;
using testing::run_tool;

const std::vector<std::string> languages = {"fr", "de", "es", "it", "ja"};

// The catalogue of `language` among the tool's own, which must hold it.
catalogue real_catalogue(const std::string& language) {
  const catalogue cat = catalogue_for(language, built_in_catalogues());
  EXPECT_FALSE(cat.is_english()) << language;
  return cat;
}

std::string expected_path(const std::string& name) {
  return std::string(QUORVEL_SOURCE_DIR) + "/tests/languages/" + name + ".expected";
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares `transcript` with the text kept for `name`; on a difference the
// transcript is written beside the tests' build, NAME.actual, to be read and
// compared.
void expect_kept_text(const std::string& name, const std::string& transcript) {
  const std::string kept = read_text(expected_path(name));
  EXPECT_EQ(transcript, kept) << name;
  if (transcript != kept) std::ofstream(name + ".actual", std::ios::binary) << transcript;
}

bool built_with_catalogues() { return !built_in_catalogues().empty(); }

// The sample save, answered y: its match, the question, the copy written; the
// copy's bytes are those of the English run.
TEST(Languages, TheSampleSaveSpeaksEachLanguage) {
  if (!built_with_catalogues()) GTEST_SKIP() << "skipped: built without msgfmt";
  const testing::expected_copy copy = testing::copy_of(testing::sample_save(), 0x5A31);
  for (const std::string& language : languages) {
    memory_files files;
    files.files["game.sav"] = testing::sample_save().build();
    const auto run = run_tool(files, {"quorvel", "-e", "game.sav"}, "y\n\n", {},
                              real_catalogue(language));
    expect_kept_text(language + ".sample", run.transcript);
    EXPECT_EQ(files.files["game_5A31.sav"], copy.bytes) << language;
    EXPECT_EQ(files.files.size(), 2u) << language;
  }
}

// The planted save's forecast: the days 1, 2, 100, 364 and 365 in each
// language's words.
TEST(Languages, TheForecastSpeaksEachLanguage) {
  if (!built_with_catalogues()) GTEST_SKIP() << "skipped: built without msgfmt";
  for (const std::string& language : languages) {
    memory_files files;
    files.files["game.sav"] = testing::planted_save().build();
    const auto run = run_tool(files, {"quorvel", "--forecast", "-e", "game.sav"}, "\n", {},
                              real_catalogue(language));
    expect_kept_text(language + ".forecast", run.transcript);
    EXPECT_EQ(files.files.size(), 1u) << language;
  }
}

// Where a number meets a word, the form each catalogue's Plural-Forms
// chooses, written out here as the language's grammar has it: each sentence's
// forms (a part of it that holds the number), one per plural form.
struct plural_case {
  std::string language;
  std::function<std::size_t(unsigned)> form;  // the form for n
  std::vector<std::string> in_days;           // " in %u day": the end of the question
  std::vector<std::string> play_in;           // "In %u day": a choice of day to play
  std::vector<std::string> begun;             // "%u game day has begun" in the day line
  std::vector<std::string> forecast;          // "In %u day (" in the forecast's line
};

std::size_t one_and_more(unsigned n) { return n != 1 ? 1 : 0; }

const std::vector<plural_case> plural_cases = {
    {"fr", [](unsigned n) -> std::size_t { return n > 1 ? 1 : 0; },
     {" dans %u jour", " dans %u jours"},
     {"Dans %u jour", "Dans %u jours"},
     {"%u jour de jeu a commencé", "%u jours de jeu ont commencé"},
     {"Dans %u jour (", "Dans %u jours ("}},
    {"de", one_and_more,
     {" für den Spieltag in %u Tag", " für den Spieltag in %u Tagen"},
     {"In %u Tag", "In %u Tagen"},
     {"hat %u neuer Spieltag begonnen", "haben %u neue Spieltage begonnen"},
     {"In %u Tag (", "In %u Tagen ("}},
    {"es", one_and_more,
     {" dentro de %u día", " dentro de %u días"},
     {"Dentro de %u día", "Dentro de %u días"},
     {"ha empezado %u día de juego", "han empezado %u días de juego"},
     {"Dentro de %u día (", "Dentro de %u días ("}},
    {"it", one_and_more,
     {" tra %u giorno", " tra %u giorni"},
     {"Tra %u giorno", "Tra %u giorni"},
     {"è iniziato %u giorno di gioco", "sono iniziati %u giorni di gioco"},
     {"Tra %u giorno (", "Tra %u giorni ("}},
    {"ja", [](unsigned) -> std::size_t { return 0; },
     {"%u日後の"},
     {"%u日後"},
     {"ゲーム内の日付が%u日進んで"},
     {"%u日後（"}},
};

// The form `forms` has for n, with n in it.
std::string form_of(const std::vector<std::string>& forms, std::size_t form, unsigned n) {
  return format(forms.at(form).c_str(), n);
}

// A save's day that ended at 14:00:00 on 2023-07-06 by the emulator's clock,
// `begun` game days before the run.
game_day dated_day(unsigned begun) {
  game_day day;
  day.state = day_state::running;
  day.turns_at = 14 * 3600;
  day.save_day = 10;
  day.ends = day_end{wall_time_of({2023, 7, 6, 14, 0, 0}), day_end_source::emulator_clock};
  day.days_begun = begun;
  return day;
}

// The whole text of `lines`, a line each.
std::string text_of(const std::vector<words::line>& lines) {
  std::string text;
  for (const words::line& l : lines) text += l.text + "\n";
  return text;
}

TEST(Languages, ANumberTakesTheFormOfItsLanguage) {
  if (!built_with_catalogues()) GTEST_SKIP() << "skipped: built without msgfmt";
  const game_day undated;  // a day that cannot be dated: the choice names no moment
  for (const plural_case& c : plural_cases) {
    const catalogue cat = real_catalogue(c.language);
    for (const unsigned n : {0u, 1u, 2u, 3u, 5u, 11u, 21u, 100u, 101u}) {
      const std::size_t form = c.form(n);
      const std::string what = c.language + " " + std::to_string(n);
      EXPECT_EQ(words::in_days(n, cat), form_of(c.in_days, form, n)) << what;
      // Day 0 is no later day: neither a choice to play in nor a forecast's day, and no day
      // has begun since.
      if (n == 0) continue;
      EXPECT_EQ(words::play_day_choice(undated, n, cat), form_of(c.play_in, form, n)) << what;
      const std::string day = text_of(words::day_lines(dated_day(n), cat));
      EXPECT_NE(day.find(form_of(c.begun, form, n)), std::string::npos) << what << ": " << day;
      forecast_findings found;
      found.span.asked = found.span.limit = found.span.days = 365;
      found.found = {{n, 0x1234, {creature_place::in_party(1)}}};
      const std::string forecast = text_of(words::forecast(found, nullptr, cat));
      EXPECT_NE(forecast.find(form_of(c.forecast, form, n)), std::string::npos)
          << what << ": " << forecast;
    }
  }
}

// The built tool chooses its language from the variables as it starts: its
// --help is the help of the language chosen.
struct environment_case {
  std::vector<std::pair<std::string, std::string>> set;
  std::string language;
};

const std::vector<environment_case> environment_cases = {
    {{{"LANG", "de_DE.UTF-8"}}, "de"},
    {{{"LANG", "de_AT.UTF-8"}}, "de"},
    {{{"LANG", "xx_YY.UTF-8"}}, "en"},
    {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "it_IT.UTF-8"}}, "fr"},
    {{{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "it_IT.UTF-8"}}, "es"},
    {{{"LANGUAGE", "xx:ja"}, {"LANG", "de_DE.UTF-8"}}, "ja"},
    {{{"LC_ALL", "C"}, {"LANGUAGE", "ja"}, {"LANG", "de_DE.UTF-8"}}, "en"},
    {{{"LANG", "POSIX"}, {"LANGUAGE", "ja"}}, "en"},
    {{{"LANG", ""}, {"LANGUAGE", "ja"}}, "en"},
    {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "it_IT.UTF-8"}}, "it"},
    {{{"LANGUAGE", "ja"}}, "en"},
};

TEST(Languages, TheToolChoosesFromItsEnvironment) {
  if (!built_with_catalogues()) GTEST_SKIP() << "skipped: built without msgfmt";
  testing::temp_dir dir;
  for (const environment_case& c : environment_cases) {
    testing::tool_process tool({"quorvel", "--help"}, dir.path(), "", std::nullopt, c.set);
    tool.close_input();
    EXPECT_EQ(tool.finish(), 0);
    EXPECT_EQ(tool.output(), words::help(catalogue_for(c.language, built_in_catalogues())))
        << c.set.front().first << "=" << c.set.front().second << " ...";
  }
}

}  // namespace
}  // namespace quorvel
