// The console in another language: a whole session in a catalogue of the
// tests, its sentences the catalogue's, its plurals by the catalogue's rule,
// and every sentence the catalogue lacks in English.

#include <gtest/gtest.h>

#include "planted_forecast.h"
#include "save_builder.h"
#include "session.h"
#include "test_catalogues.h"
#include "text/language.h"

namespace quorvel {
namespace {

using testing::memory_files;
using testing::planted_save;
using testing::run_tool;

TEST(LanguageRun, AWholeSessionSpeaksTheCatalogue) {
  if (test_catalogues().empty()) GTEST_SKIP() << "skipped: built without msgfmt";
  const catalogue polish = catalogue_for("pl", test_catalogues());
  ASSERT_FALSE(polish.is_english());
  memory_files files;
  files.files["game.sav"] = planted_save().build();
  const auto run = run_tool(files, {"quorvel", "--forecast", "-e", "game.sav"}, "\n", {}, polish);
  // Polish has three forms: 1; 2 to 4 (364); the rest (100, 365). The day
  // line and the banner have no entry in the catalogue: they stay English.
  EXPECT_EQ(run.transcript,
            testing::banner +
                "\nQuorvel Value: 1234\n\n"
                "Pokémon w miejscu 1 drużyny ma pasujący PID!\n"
                "\nThis save's game day ends when the real-time clock next reads 14:00:00.\n"
                "\nPrognoza na następnych 365 dni:\n"
                "Za 1 dzień (Quorvel Value CDC7): Pokémon w miejscu 2 drużyny ma pasujący PID!\n"
                "Za 2 dni [2-4] (Quorvel Value 1234): Pokémon w miejscu 1 drużyny ma pasujący "
                "PID!\n"
                "Za 100 dni (Quorvel Value 3FCE): Pokémon w miejscu 3 drużyny ma pasujący PID!\n"
                "Za 100 dni (Quorvel Value 3FCE): Pokémon w pudełku 7, rzędzie 4, miejscu 3 ma "
                "pasujący PID!\n"
                "Za 364 dni [2-4] (Quorvel Value A579): Pokémon w pudełku 1, rzędzie 2, miejscu 5 "
                "ma pasujący PID!\n"
                "Za 365 dni (Quorvel Value A016): Pierwszy Pokémon w Day Care ma pasujący PID!\n"
                "\n\nNaciśnij Enter, aby zakończyć...");
  EXPECT_EQ(files.files.size(), 1u);
}

}  // namespace
}  // namespace quorvel
