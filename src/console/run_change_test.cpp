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

// Where the run cannot offer the change, it says why instead of asking, and
// a 'y' typed ahead only ends the final wait: nothing is written.
TEST(OfferValueChange, SaysWhyInsteadOfAskingWhenNoChangeIsOffered) {
  namespace says = testing::says;
  struct no_offer_case {
    const char* what;
    game_family saved_as;
    unsigned party;
    const char* option;
    std::string expected;  // between the banner and the closing prompt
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
  };
  for (const no_offer_case& c : cases) {
    save_builder save(c.saved_as);
    save.party_size(static_cast<std::uint8_t>(c.party)).party_pid(1, 0x5A31);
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

TEST(OfferValueChange, AnAlreadyMatchingValueIsStillWritten) {
  save_builder save;
  save.value(0x5A31).party_pid(1, 0x5A31);
  const auto input = save.build();
  memory_files files = answer_yes(save);
  ASSERT_EQ(files.files.count("game_5A31.sav"), 1u);
  EXPECT_EQ(files.files["game_5A31.sav"], input);  // the builder's checksum was already right
}

TEST(OfferValueChange, ReplacesAnExistingCopy) {
  save_builder save;
  save.party_pid(1, 0x5A31);
  memory_files files;
  files.files["game.sav"] = save.build();
  files.files["game_5A31.sav"] = {1, 2, 3};
  run_tool(files, {"quorvel", "-e", "game.sav"}, "y\n");
  EXPECT_EQ(files.files["game_5A31.sav"], testing::copy_of(save, 0x5A31).bytes);
  EXPECT_EQ(files.files.size(), 2u);
}

TEST(OfferValueChange, ANoWritesNothing) {
  save_builder save;
  save.party_pid(1, 0x5A31);
  memory_files files;
  files.files["game.sav"] = save.build();
  const auto run = run_tool(files, {"quorvel", "-e", "game.sav"}, "n\n");
  EXPECT_EQ(files.files.size(), 1u);
  EXPECT_EQ(run.transcript.substr(run.transcript.size() - question(0x5A31).size() -
                                  testing::closing.size()),
            question(0x5A31) + testing::closing);
}

// A write that fails on the way keeps the file of the copy's name that was
// there (or none) and says why. One whose rename was done but whose folder was
// not flushed keeps the copy in place and says so with the reason, then the
// reminder as after a save.
TEST(OfferValueChange, AFailedWriteSaysWhatItLeft) {
  struct fault_case {
    memory_files::fault fault;
    bool copy_in_place;
  };
  const fault_case cases[] = {
      {memory_files::fault::create, false},
      {memory_files::fault::write, false},
      {memory_files::fault::rename, false},
      {memory_files::fault::sync, true},
  };
  save_builder save;
  save.party_pid(1, 0x5A31);
  const testing::expected_copy expected = testing::copy_of(save, 0x5A31);
  const std::vector<std::uint8_t> old_copy{9, 9, 9};
  for (const fault_case& c : cases) {
    for (bool existing : {false, true}) {
      memory_files files;
      files.fail = c.fault;
      files.files["game.sav"] = save.build();
      if (existing) files.files["game_5A31.sav"] = old_copy;
      const auto run = run_tool(files, {"quorvel", "-e", "game.sav"}, "y\n");

      const std::string outcome =
          c.copy_in_place
              ? testing::says::saved_unflushed(expected.checksum, "game_5A31.sav", files.reason)
              : testing::says::not_saved(expected.checksum, "game_5A31.sav", files.reason);
      EXPECT_EQ(middle(run.transcript), testing::says::scan(0, {}) + testing::says::fixture_day +
                                            question(0x5A31) + outcome)
          << int(c.fault) << existing;
      EXPECT_EQ(files.files.size(), c.copy_in_place || existing ? 2u : 1u)
          << int(c.fault) << existing;
      if (c.copy_in_place) {
        EXPECT_EQ(files.files["game_5A31.sav"], expected.bytes) << existing;
      } else if (existing) {
        EXPECT_EQ(files.files["game_5A31.sav"], old_copy) << int(c.fault);
      }
      EXPECT_EQ(files.files["game.sav"], save.build()) << int(c.fault) << existing;
    }
  }
}

}  // namespace
}  // namespace quorvel
