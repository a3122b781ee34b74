// The console's change stage: the question, the answer, the copy written and
// what the console says of it.

#include <gtest/gtest.h>

#include "expected.h"
#include "save_builder.h"
#include "session.h"

namespace quorvel {
namespace {

using testing::memory_files;
using testing::middle;
using testing::question;
using testing::reminder;
using testing::run_tool;
using testing::save_builder;
using testing::slot_id;

// A yes-run of `save` named `name`; returns the files afterwards.
memory_files answer_yes(const save_builder& save, const std::string& name = "game.sav",
                        const std::string& option = "-e") {
  memory_files files;
  files.files[name] = save.build();
  run_tool(files, {"quorvel", option, name}, "y\n");
  return files;
}

TEST(OfferValueChange, WritesTheChangedImageBesideTheSave) {
  for (const testing::layout_case& c : testing::layout_cases) {
    const save_builder save = testing::laid_out(c);
    memory_files files =
        answer_yes(save, "game.sav", c.family == game_family::emerald ? "-e" : "-r");
    ASSERT_EQ(files.files.count("game_5A31.sav"), 1u) << c.header << int(c.slot);
    EXPECT_EQ(files.files["game_5A31.sav"], testing::copy_of(save, 0x5A31).bytes)
        << c.header << int(c.slot);
    EXPECT_EQ(files.files["game.sav"], save.build());
    EXPECT_EQ(files.files.size(), 2u);
  }
}

// The copy keeps the save's extension as written, so that putting it in place
// is dropping the "_XXXX"; a name without an extension loses four characters.
// The 'y' is the answer and the line end ends the final wait.
TEST(OfferValueChange, TheCopyKeepsTheExtensionAsWritten) {
  struct name_case {
    const char* save;
    const char* copy;
  };
  const name_case cases[] = {
      {"em.sav", "em_5A31.sav"}, {"EM.SAV", "EM_5A31.SAV"},
      {"em.srm", "em_5A31.srm"}, {"saves.old/Em.Srm", "saves.old/Em_5A31.Srm"},
      {"./game", "./_5A31.sav"}, {"ruby.sav", "ruby_5A31.sav"},
  };
  save_builder save;
  save.noise(8).value(0x1111).party_pid(1, 0x5A31);
  const testing::expected_copy expected = testing::copy_of(save, 0x5A31);
  for (const name_case& c : cases) {
    memory_files files;
    files.files[c.save] = save.build();
    const auto run = run_tool(files, {"quorvel", "-e", c.save}, "y\n");
    EXPECT_EQ(middle(run.transcript), testing::says::scan(0x1111, {}) + testing::says::fixture_day +
                                          question(0x5A31) +
                                          testing::says::changed(expected.checksum, c.copy))
        << c.save;
    EXPECT_EQ(run.unread, "") << c.save;
    ASSERT_EQ(files.files.count(c.copy), 1u) << c.save;
    EXPECT_EQ(files.files[c.copy], expected.bytes) << c.save;
    EXPECT_EQ(files.files[c.save], save.build()) << c.save;
    EXPECT_EQ(files.files.size(), 2u) << c.save;
  }
}

// The copy keeps its name, whatever characters it holds; the console shows
// those that would move the cursor, recolour the terminal, turn the line
// round or show nothing as escapes, in every line that names it. A name without an extension
// loses the last four characters of its own name: UTF-8 characters, or bytes
// when it is not UTF-8, and never a folder's.
TEST(OfferValueChange, TheCopysNameIsShownSoThatNoCharacterOfItActs) {
  struct name_case {
    const char* save;
    const char* copy;
    const char* shown;
  };
  const name_case cases[] = {
      {"\x1B[31mred.sav", "\x1B[31mred_5A31.sav", "\\x1B[31mred_5A31.sav"},
      {"bell\a\b\r.sav", "bell\a\b\r_5A31.sav", "bell\\x07\\x08\\x0D_5A31.sav"},
      {"del\x7F.sav", "del\x7F_5A31.sav", "del\\x7F_5A31.sav"},
      {"csi\xC2\x9B[J.sav", "csi\xC2\x9B[J_5A31.sav", "csi\\u009B[J_5A31.sav"},
      {"\xE2\x80\xAEvas.sav", "\xE2\x80\xAEvas_5A31.sav", "\\u202Evas_5A31.sav"},
      {"a\xE2\x81\xA6z\xE2\x81\xA9.sav", "a\xE2\x81\xA6z\xE2\x81\xA9_5A31.sav",
       "a\\u2066z\\u2069_5A31.sav"},
      // Characters that show nothing, as the page shows them too.
      {"a\xE2\x80\x8B" "b.sav", "a\xE2\x80\x8B" "b_5A31.sav", "a\\u200Bb_5A31.sav"},
      {"\xC2\xAD\xEF\xB8\x8F\xF3\xA0\x81\x81.sav", "\xC2\xAD\xEF\xB8\x8F\xF3\xA0\x81\x81_5A31.sav",
       "\\u00AD\\uFE0F\\u{E0041}_5A31.sav"},
      {"Pok\xE9mon.sav", "Pok\xE9mon_5A31.sav", "Pok\\xE9mon_5A31.sav"},
      {"\x9B[31m.sav", "\x9B[31m_5A31.sav", "\\x9B[31m_5A31.sav"},
      {"ポケモン.sav", "ポケモン_5A31.sav", "ポケモン_5A31.sav"},
      // Without an extension.
      {"ポケモン", "_5A31.sav", "_5A31.sav"},
      {"saves/abcポケ", "saves/a_5A31.sav", "saves/a_5A31.sav"},
      {"ポケ\xE3\x83", "ポ\xE3_5A31.sav", "ポ\\xE3_5A31.sav"},
      {"saves/sub/abc", "saves/sub/_5A31.sav", "saves/sub/_5A31.sav"},
      {"\x1B[1m/abcdef", "\x1B[1m/ab_5A31.sav", "\\x1B[1m/ab_5A31.sav"},
  };
  save_builder save;
  save.noise(8).value(0x1111).party_pid(1, 0x5A31);
  const testing::expected_copy expected = testing::copy_of(save, 0x5A31);
  const std::string reason = "No space left on device";
  // The last: a failed write whose temporary file (the copy's name and
  // ".tmp1" in memory) could not be removed, named as the copy is.
  const std::string removal_refused = "Read-only file system";
  for (const name_case& c : cases) {
    for (memory_files::fault fault : {memory_files::fault::none, memory_files::fault::sync,
                                      memory_files::fault::create, memory_files::fault::write}) {
      memory_files files;
      files.fail = fault;
      const bool left = fault == memory_files::fault::write;
      if (left) files.remove_fails = removal_refused;
      files.files[c.save] = save.build();
      const auto run = run_tool(files, {"quorvel", "-e", c.save}, "y\n");
      const std::string outcome =
          fault == memory_files::fault::none ? testing::says::changed(expected.checksum, c.shown)
          : fault == memory_files::fault::sync
              ? testing::says::saved_unflushed(expected.checksum, c.shown, reason)
              : testing::says::not_saved(expected.checksum, c.shown, reason) +
                    (left ? testing::says::left_behind(std::string(c.shown) + ".tmp1",
                                                       removal_refused)
                          : "");
      EXPECT_EQ(middle(run.transcript), testing::says::scan(0x1111, {}) +
                                            testing::says::fixture_day + question(0x5A31) + outcome)
          << c.save << " " << int(fault);
      EXPECT_EQ(files.files.size(), fault == memory_files::fault::create ? 1u : 2u) << c.save;
      if (left) {
        EXPECT_EQ(files.files.count(std::string(c.copy) + ".tmp1"), 1u) << c.save;
      } else if (fault != memory_files::fault::create) {
        ASSERT_EQ(files.files.count(c.copy), 1u) << c.save;
        EXPECT_EQ(files.files[c.copy], expected.bytes) << c.save;
      }
    }
  }
}

// Where the run cannot offer the change, it says why instead of asking, and
// a 'y' typed ahead only ends the final wait: nothing is written.
TEST(OfferValueChange, SaysWhyInsteadOfAskingWhenNoChangeIsOffered) {
  namespace says = testing::says;
  struct no_offer_case {
    const char* what;
    game_family saved_as;
    unsigned party;
    const char* option;
    std::string expected;    // between the banner and the closing prompt
    bool both_torn = false;  // neither slot one the game would load: section 2 torn in each
  };
  const std::string report = says::value(0) + says::no_match;
  const no_offer_case cases[] = {
      {"Ruby, no creature yet", game_family::ruby_sapphire, 0, "",
       testing::game_not_specified + says::ruby_detected + report + says::fixture_day +
           says::no_creature},
      {"Emerald, no creature yet, -e", game_family::emerald, 0, "-e",
       report + says::fixture_day + says::no_creature},
      {"Emerald read as Ruby/Sapphire", game_family::emerald, 1, "-r",
       says::read_as_asked("Emerald", "Ruby/Sapphire") + report + says::no_change},
      {"Ruby read as Emerald", game_family::ruby_sapphire, 1, "-e",
       says::read_as_asked("Ruby/Sapphire", "Emerald") + report + says::no_change},
      {"Fire Red read as Ruby/Sapphire", game_family::firered_leafgreen, 1, "-s",
       says::read_as_asked("Fire Red/Leaf Green", "Ruby/Sapphire") + report + says::no_change},
      {"no creature yet, read as another game", game_family::ruby_sapphire, 0, "-e",
       says::read_as_asked("Ruby/Sapphire", "Emerald") + report + says::no_change},
      // An option that agrees with the save changes nothing.
      {"Ruby read as Ruby/Sapphire", game_family::ruby_sapphire, 1, "-s",
       report + says::fixture_day + question(0x5A31)},
      // A save the game would not load: said before the value, and no change,
      // whatever else would keep it from being offered.
      {"Emerald, neither slot whole", game_family::emerald, 1, "",
       testing::game_not_specified + says::emerald_detected + says::neither_whole + report +
           says::no_change_damaged,
       true},
      {"Ruby, neither slot whole, -r", game_family::ruby_sapphire, 1, "-r",
       says::neither_whole + report + says::no_change_damaged, true},
      {"neither slot whole, read as another game", game_family::ruby_sapphire, 1, "-e",
       says::neither_whole + says::read_as_asked("Ruby/Sapphire", "Emerald") + report +
           says::no_change_damaged,
       true},
      {"neither slot whole, no creature yet", game_family::emerald, 0, "-e",
       says::neither_whole + report + says::no_change_damaged, true},
  };
  for (const no_offer_case& c : cases) {
    save_builder save(c.saved_as);
    save.party_size(static_cast<std::uint8_t>(c.party)).party_pid(1, 0x5A31);
    if (c.both_torn) save.bad_checksum(slot_id::a, 2).bad_checksum(slot_id::b, 2);
    memory_files files;
    files.files["game.sav"] = save.build();
    std::vector<std::string> args{"quorvel"};
    if (*c.option) args.push_back(c.option);
    args.push_back("game.sav");
    const auto run = run_tool(files, args, "n\n");
    EXPECT_EQ(middle(run.transcript), c.expected) << c.what;
    if (c.expected.find(testing::says::enter_yes_no) != std::string::npos) continue;
    const auto yes = run_tool(files, args, "y\n");
    EXPECT_EQ(yes.transcript, run.transcript) << c.what;
    EXPECT_EQ(yes.unread, "\n") << c.what;
    EXPECT_EQ(files.files.size(), 1u) << c.what;
  }
}

// Formatting takes a short path for texts under 256 characters and another one
// for longer texts; the saved line is whole on both sides of that edge.
TEST(OfferValueChange, TheSavedLineNamesAnyLongFileWhole) {
  const std::string saved_before = "done!\n\nSaved \"";
  const std::string saved_after = "\"\n\n";
  const std::size_t added = std::string("_5A31.sav").size();
  for (std::size_t line_length : {255u, 256u, 257u, 5000u}) {
    const std::string stem(line_length - saved_before.size() - saved_after.size() - added, 's');
    save_builder save;
    save.party_pid(1, 0x5A31);
    memory_files files;
    files.files[stem + ".sav"] = save.build();
    const auto run = run_tool(files, {"quorvel", "-e", stem + ".sav"}, "y\n");
    const std::string line = saved_before + stem + "_5A31.sav" + saved_after;
    ASSERT_EQ(line.size(), line_length);
    EXPECT_NE(run.transcript.find(line + reminder), std::string::npos) << line_length;
  }
}

// The answer and the files already there: a copy is written on a yes, also
// when the value already matches (the builder's checksum is right, so the copy
// is the save byte for byte) and over an existing copy, with the save's
// permissions, not that file's; a no writes nothing and ends the dialogue at
// the question.
TEST(OfferValueChange, TheAnswerAndTheFilesThere) {
  save_builder matching;
  matching.value(0x5A31).party_pid(1, 0x5A31);
  save_builder other;
  other.party_pid(1, 0x5A31);
  struct answer_case {
    const char* what;
    const save_builder& save;
    bool older_copy;  // a file of the copy's name is there
    const char* answer;
    std::string said;
    std::vector<std::uint8_t> copy;  // none: no copy written
  };
  const testing::expected_copy other_copy = testing::copy_of(other, 0x5A31);
  const answer_case cases[] = {
      {"already matching", matching, false, "y\n",
       testing::says::scan(0x5A31, {testing::says::party_1_matches}) + testing::says::fixture_day +
           question(0x5A31) +
           testing::says::changed(testing::copy_of(matching, 0x5A31).checksum, "game_5A31.sav"),
       matching.build()},
      {"over an older copy", other, true, "y\n",
       testing::says::scan(0, {}) + testing::says::fixture_day + question(0x5A31) +
           testing::says::changed(other_copy.checksum, "game_5A31.sav"),
       other_copy.bytes},
      {"no",
       other,
       false,
       "n\n",
       testing::says::scan(0, {}) + testing::says::fixture_day + question(0x5A31),
       {}},
  };
  for (const answer_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = c.save.build();
    files.permissions["game.sav"] = 0640;
    if (c.older_copy) {
      files.files["game_5A31.sav"] = {1, 2, 3};
      files.permissions["game_5A31.sav"] = 0666;
    }
    const auto run = run_tool(files, {"quorvel", "-e", "game.sav"}, c.answer);
    EXPECT_EQ(run.transcript, testing::banner + c.said + testing::closing) << c.what;
    EXPECT_EQ(files.files["game.sav"], c.save.build()) << c.what;
    EXPECT_EQ(files.files.size(), c.copy.empty() ? 1u : 2u) << c.what;
    if (!c.copy.empty()) {
      EXPECT_EQ(files.files["game_5A31.sav"], c.copy) << c.what;
      EXPECT_EQ(files.permissions["game_5A31.sav"], 0640u) << c.what;
    }
  }
}

// A write that fails on the way keeps the file of the copy's name that was
// there (or none) and says why; a temporary file that could not be removed
// after it is named, with the reason. One whose rename was done but whose
// folder was not flushed keeps the copy in place and says so with the reason,
// then the reminder as after a save.
TEST(OfferValueChange, AFailedWriteSaysWhatItLeft) {
  save_builder save;
  save.party_pid(1, 0x5A31);
  const testing::expected_copy expected = testing::copy_of(save, 0x5A31);
  testing::check_each_write_fault(
      save.build(), expected.bytes, [&](memory_files& files, const testing::write_fault& c) {
        const auto run = run_tool(files, {"quorvel", "-e", "game.sav"}, "y\n");
        const std::string name = "game_5A31.sav";
        std::string outcome =
            c.fault == memory_files::fault::none ? testing::says::changed(expected.checksum, name)
            : c.copy_in_place
                ? testing::says::saved_unflushed(expected.checksum, name, files.reason)
                : testing::says::not_saved(expected.checksum, name, files.reason);
        if (c.left_behind) {
          outcome += testing::says::left_behind(testing::left_temp, testing::removal_refused);
        }
        EXPECT_EQ(middle(run.transcript), testing::says::scan(0, {}) + testing::says::fixture_day +
                                              question(0x5A31) + outcome)
            << int(c.fault) << c.left_behind;
      });
}

}  // namespace
}  // namespace quorvel
