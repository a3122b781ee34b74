#include "console/run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "console/prompt.h"
#include "expected.h"
#include "save/container.h"
#include "save/slots.h"
#include "save_builder.h"
#include "session.h"

namespace quorvel {
namespace {

using testing::banner;
using testing::closing;
using testing::game_not_specified;
using testing::memory_files;
using testing::question;
using testing::run_tool;
using testing::save_builder;

using testing::says::invalid;
using testing::says::load_failed;
using testing::says::only_sav;
using testing::says::savestate;
using testing::says::usage;

struct argument_case {
  std::vector<std::string> args;
  std::string expected;  // between the banner and the closing prompt
};

TEST(RunSession, CommandLineCases) {
  const argument_case cases[] = {
      {{"quorvel"}, usage("quorvel")},
      {{"C:\\tools\\quorvel.exe"}, usage("C:\\tools\\quorvel.exe")},
      {{"./quorvel", "-e", "a.sav", "b.sav"}, usage("./quorvel")},
      {{"quorvel", "-e"}, usage("quorvel")},
      {{"quorvel", "-r"}, usage("quorvel")},
      {{}, usage("")},
      // The program's own name as the console shows every name.
      {{"\x1B]0;x\x07quorvel"}, usage("\\x1B]0;x\\x07quorvel")},
      {{"./qu\xE9rvel", "-e"}, usage("./qu\\xE9rvel")},
      {{"\xE2\x80\xAEquorvel"}, usage("\\u202Equorvel")},
      {{"quorvel", "-R", "game.sav"}, game_not_specified + load_failed},
      {{"quorvel", ""}, game_not_specified + load_failed},
      {{"quorvel", "missing.sav"}, game_not_specified + load_failed},
      {{"quorvel", "-e", "missing.sav"}, load_failed},
      {{"quorvel", "-e", "game.SAV"}, load_failed},  // the name passes: no file has it
      {{"quorvel", "-e", "game.Srm"}, load_failed},
      {{"quorvel", "-e", "dir.d/game"}, load_failed},
      {{"quorvel", "-e", "game.sav.bak"}, only_sav},
      {{"quorvel", "-e", "game.savx"}, only_sav},
      {{"quorvel", "game.sav.bak", "ignored.sav"}, game_not_specified + only_sav},
      {{"quorvel", "-e", "game.ss1"}, only_sav + savestate},
      {{"quorvel", "saves.d/GAME.SGM"}, game_not_specified + only_sav + savestate},
      {{"quorvel", "-r", "game.state.auto"}, only_sav + savestate},
      {{"quorvel", "game.ST0"}, game_not_specified + only_sav + savestate},
      {{"quorvel", "-e", "my.game.sav"}, load_failed},
      {{"quorvel", "-e", "game"}, load_failed},
      {{"quorvel", "-e", ".sav"}, load_failed},
  };
  for (const argument_case& c : cases) {
    memory_files files;
    const auto run = run_tool(files, c.args);
    EXPECT_EQ(run.transcript, banner + c.expected + closing)
        << (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(files.files.empty());
  }
}

// The game told from the save: its lines continue the line that "Game not
// specified: " began, each followed by an empty line. Without an option, an
// argument after the save is not read.
TEST(RunSession, TheGameToldFromTheSave) {
  struct told_case {
    game_family saved_as;
    std::vector<std::string> args;
    std::string expected;  // between the banner and the closing prompt
  };
  const std::string scan =
      testing::says::scan(0, {}) + testing::says::fixture_day + question(0x0102);
  // The firered_leafgreen save expects neither scan nor question, so the typed n only ends the
  // final wait there; in the other cases it declines the question.
  const told_case cases[] = {
      {game_family::ruby_sapphire, {"quorvel", "game.sav"}, testing::says::ruby_detected + scan},
      {game_family::emerald, {"quorvel", "game.sav"}, testing::says::emerald_detected + scan},
      {game_family::firered_leafgreen, {"quorvel", "game.sav"}, testing::says::firered_detected},
      {game_family::emerald,
       {"quorvel", "game.sav", "other.sav"},
       testing::says::emerald_detected + scan},
  };
  for (const told_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = save_builder(c.saved_as).party_pid(1, 0x0102).build();
    const auto run = run_tool(files, c.args, "n\n");
    EXPECT_EQ(run.transcript, banner + game_not_specified + c.expected + closing)
        << int(c.saved_as) << " " << c.args.size();
  }
}

TEST(RunSession, ShortImagesAreInvalidAtEveryBoundary) {
  struct short_case {
    bool header;
    bool slot_b;
    std::size_t length;
    bool valid;
  };
  // With slot A chosen the image must still reach 0xF000, which is 0x1000 bytes past the start of
  // slot B at 0xE000; with slot B chosen it must reach that slot's end, 0xE000 + 0xE000 = 0x1C000.
  // The 76 header bytes do not count: 76 + 0xEFFF = 0xF04B is more than 0xF000 and still invalid.
  const short_case cases[] = {
      {false, false, 0, false},         {false, false, 5, false},
      {false, false, 0xEFFF, false},    {false, false, 0xF000, true},
      {false, false, 0x10000, true},    {true, false, 76 + 0xEFFF, false},
      {true, false, 76 + 0xF000, true}, {false, true, 0x1BFFF, false},
      {false, true, 0x1C000, true},     {true, true, 76 + 0x1BFFF, false},
      {true, true, 76 + 0x1C000, true},
  };
  for (const short_case& c : cases) {
    save_builder save;
    // The other slot is not intact, so the one chosen is read as it stands.
    save.nocash_header(c.header)
        .save_index(testing::slot_id::a, c.slot_b ? 0 : 1)
        .save_index(testing::slot_id::b, c.slot_b ? 1 : 0)
        .unsigned_slot(c.slot_b ? testing::slot_id::a : testing::slot_id::b);
    // The question must show 0x0102, so the party entry has to sit in whichever slot the run is
    // going to read.
    if (c.slot_b) save.data_in(testing::slot_id::b).party_pid(1, 0x0102);
    if (!c.slot_b) save.party_pid(1, 0x0102);
    auto bytes = save.build();
    bytes.resize(c.length);
    memory_files files;
    files.files["game.sav"] = bytes;
    const auto run = run_tool(files, {"quorvel", "-e", "game.sav"}, "n\n");
    const std::string expected =
        c.valid ? testing::says::scan(0, {}) + testing::says::fixture_day + question(0x0102)
                : invalid;
    EXPECT_EQ(run.transcript, banner + expected + closing) << std::hex << c.length;
  }
}

// A file no game has saved to yet, all zeros or erased to 0xFF, is said to be
// blank where the invalid line would stand, right after "Game not specified: "
// too; a file that is not all one such byte, or shorter than 64 KiB, is not.
TEST(RunSession, ABlankFileIsSaidToHoldNoSaveYet) {
  struct blank_case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* option;
    std::string expected;  // between the banner and the closing prompt
  };
  // The 76 header bytes are 0xFF except for the nine letters of the magic; the image behind them
  // is wholly erased.
  std::vector<std::uint8_t> headed(76 + 0x20000, 0xFF);
  const std::string magic = "NocashGBA";
  std::copy(magic.begin(), magic.end(), headed.begin());
  std::vector<std::uint8_t> almost(0x20000, 0x00);
  almost[0x1FFFF] = 0xFF;
  const blank_case cases[] = {
      {"zeros", std::vector<std::uint8_t>(0x20000, 0x00), "",
       game_not_specified + testing::says::blank},
      {"erased, -e", std::vector<std::uint8_t>(0x20000, 0xFF), "-e", testing::says::blank},
      {"64 KiB of zeros, -r", std::vector<std::uint8_t>(0x10000, 0x00), "-r", testing::says::blank},
      {"erased behind the header", headed, "", game_not_specified + testing::says::blank},
      {"a byte short of 64 KiB", std::vector<std::uint8_t>(0xFFFF, 0xFF), "",
       game_not_specified + invalid},
      {"zeros but the last byte", almost, "-e", invalid},
  };
  for (const blank_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = c.bytes;
    std::vector<std::string> args{"quorvel"};
    // An empty string would still count as an argument and be taken for the file name, so it is
    // left out.
    if (*c.option) args.push_back(c.option);
    args.push_back("game.sav");
    const auto run = run_tool(files, args, "y\n");
    EXPECT_EQ(run.transcript, banner + c.expected + closing) << c.what;
    EXPECT_EQ(run.unread, "\n") << c.what;  // the 'y' only ended the wait
    EXPECT_EQ(files.files.size(), 1u) << c.what;
  }
}

// A savestate renamed to ".sav" is told by its first bytes, and said to be
// one in place of the invalid line; nothing is written.
TEST(RunSession, ASavestateRenamedToSavIsToldByItsContent) {
  using testing::savestate_start;
  for (savestate_start start :
       {savestate_start::gzip, savestate_start::png, savestate_start::mgba}) {
    for (const bool chosen : {false, true}) {
      memory_files files;
      files.files["ruby.sav"] = testing::savestate_file(start);
      std::vector<std::string> args{"quorvel"};
      if (chosen) args.push_back("-r");
      args.push_back("ruby.sav");
      const auto run = run_tool(files, args, "y\n");
      EXPECT_EQ(run.transcript, banner + (chosen ? "" : game_not_specified) +
                                    testing::says::savestate_file + closing)
          << int(start) << " " << chosen;
      EXPECT_EQ(files.files.size(), 1u);
    }
  }
}

// An emulator set to a 64 KiB flash chip writes its clock footer after the
// chip's bytes: the file is read as the 64 KiB chip's layout, slot B wrapped
// round over slot A, its day dated by that clock; the copy is the whole file,
// its footer as it was.
TEST(RunSession, A64KiBFlashWithTheEmulatorsClockFooter) {
  using testing::slot_id;
  save_builder save;
  save.save_index(slot_id::b, 2).rotation(slot_id::b, 5).small_flash();
  save.data_in(slot_id::a).value(0x1111).party_pid(1, 0xAAAA);
  save.data_in(slot_id::b).value(0x2222).party_pid(1, 0xBBBB);
  // 48 seconds after the fixture clock's last daily update.
  save.emulator_clock(2023, 7, 6, 20, 0, 48);
  const auto input = save.build();
  ASSERT_EQ(input.size(), 65552u);

  memory_files files;
  files.files["game.sav"] = input;
  const auto run = run_tool(files, {"quorvel", "game.sav"}, "y\n");
  const testing::expected_copy expected = testing::copy_of(save, 0xBBBB);
  EXPECT_EQ(run.transcript,
            banner + game_not_specified + testing::says::emerald_detected +
                testing::says::scan(0x2222, {}) +
                testing::says::day_by_emulator("14:00:00 on Fri 2023-07-07") + question(0xBBBB) +
                testing::says::changed(expected.checksum, "game_BBBB.sav") + closing);
  ASSERT_EQ(files.files.count("game_BBBB.sav"), 1u);
  EXPECT_EQ(files.files["game_BBBB.sav"], expected.bytes);
}

// One arrangement of the two slots. shape is a plain function pointer, so its lambdas cannot
// capture and must set up everything through the builder they are given.
struct loaded_slot_case {
  const char* what;
  bool header;
  std::optional<testing::slot_id> read;  // none: refused
  bool newest_lost;                      // the other slot holds a newer save, cut short
  void (*shape)(save_builder&);
};

// Each slot holds its own value and party, so the run shows which one it read;
// a yes must change that slot, and leave it one the game loads.
TEST(RunSession, TheCopyChangesTheSlotTheGameLoads) {
  using testing::slot_id;
  const loaded_slot_case cases[] = {
      {"B newer and torn, A intact", false, slot_id::a, true,
       [](save_builder& s) { s.save_index(slot_id::b, 2).bad_checksum(slot_id::b, 2); }},
      {"B older, A intact", false, slot_id::a, false,
       [](save_builder& s) { s.save_index(slot_id::b, 0); }},
      {"saved once: A erased", false, slot_id::b, false,
       [](save_builder& s) {
         // 0xFFFFFFFF is what four erased bytes read as. As an unsigned number it exceeds slot B's
         // 1, yet slot B must be the one read.
         s.save_index(slot_id::a, 0xFFFFFFFF).save_index(slot_id::b, 1).erased(slot_id::a);
       }},
      {"64 KiB, B newer", false, slot_id::b, false,
       [](save_builder& s) { s.save_index(slot_id::b, 2).small_flash(); }},
      {"64 KiB with a header, B newer", true, slot_id::b, false,
       [](save_builder& s) { s.save_index(slot_id::b, 2).small_flash(); }},
      {"64 KiB, B newer, cut after two sections", true, slot_id::a, true,
       [](save_builder& s) { s.save_index(slot_id::b, 2).small_flash(2); }},
      {"neither intact, the chosen one out of order", false, std::nullopt, false,
       [](save_builder& s) {
         s.save_index(slot_id::b, 2).unsigned_slot(slot_id::a).unsigned_slot(slot_id::b);
         // Swapping the last two ids leaves a sequence that is no rotation of 0 to 13, so the slot
         // cannot pass as one merely stored from another starting section.
         s.section_ids(slot_id::b, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12});
       }},
  };
  for (const loaded_slot_case& c : cases) {
    save_builder save;
    save.nocash_header(c.header).rotation(slot_id::b, 5);
    save.data_in(slot_id::a).value(0x1111).party_pid(1, 0xAAAA);
    save.data_in(slot_id::b).value(0x2222).party_pid(1, 0xBBBB);
    c.shape(save);
    // The lines above may leave the builder on the other slot; this selects the one to be read
    // before build and copy_of use the builder.
    if (c.read) save.data_in(*c.read);
    const auto input = save.build();
    // An empty optional compares unequal to slot A, so a refused case gets slot B's pid and copy
    // name, which it never uses.
    const bool a = c.read == slot_id::a;
    const std::uint16_t pid = a ? 0xAAAA : 0xBBBB;
    const std::string copy_name = a ? "game_AAAA.sav" : "game_BBBB.sav";

    memory_files files;
    files.files["game.sav"] = input;
    const auto run = run_tool(files, {"quorvel", "game.sav"}, "y\n");
    if (!c.read) {
      EXPECT_EQ(run.transcript, banner + game_not_specified + invalid + closing) << c.what;
      EXPECT_EQ(files.files.size(), 1u) << c.what;
      continue;
    }
    // Stops the test if the copy is missing, since files[copy_name] would otherwise insert an
    // empty entry and the later checks would mislead.
    ASSERT_EQ(files.files.count(copy_name), 1u) << c.what << ": " << run.transcript;
    const auto& output = files.files[copy_name];
    const testing::expected_copy expected = testing::copy_of(save, pid);
    EXPECT_EQ(run.transcript, banner + game_not_specified + testing::says::emerald_detected +
                                  (c.newest_lost ? testing::says::newest_lost : "") +
                                  testing::says::scan(a ? 0x1111 : 0x2222, {}) +
                                  testing::says::fixture_day + question(pid) +
                                  testing::says::changed(expected.checksum, copy_name) + closing)
        << c.what;
    EXPECT_EQ(output, expected.bytes) << c.what;
    // decode_container takes a writable span, so it gets bytes of its own, which must outlive
    // flash, a window on them.
    std::vector<std::uint8_t> copy = output;
    const flash_image flash = decode_container(byte_span(copy.data(), copy.size()));
    // The offsets count from the start of the image, after any header: slot A at 0, slot B at
    // 0xE000.
    EXPECT_TRUE(slot_intact(flash.bytes.view(), a ? 0 : 0xE000)) << c.what;
  }
}

TEST(RunSession, TheFinalWait) {
  struct wait_case {
    std::string input;
    std::string left;
  };
  // The final wait skips NUL characters and ends on anything else, or after
  // 64 KiB of them, as at the end of input.
  const std::string nuls(longest_unanswered_input - 1, '\0');
  // The two long cases differ by one NUL. With one fewer than the limit, x is the last character
  // the wait may read, and it ends the wait; with the limit already reached, x stays unread. The
  // strings with embedded NULs pass a length, because one built from the literal alone would stop
  // at the first NUL.
  const wait_case cases[] = {
      {"\n", ""},
      {"", ""},
      {std::string("\0\0x\n", 4), "\n"},
      {std::string("\0", 1), ""},
      {"abc", "bc"},
      {nuls + "x\n", "\n"},
      {nuls + '\0' + "x\n", "x\n"},
  };
  for (const wait_case& c : cases) {
    memory_files files;
    // Without a file argument the tool shows its usage and asks nothing, so all of the input goes
    // to the final wait.
    const auto run = run_tool(files, {"quorvel"}, c.input);
    EXPECT_EQ(run.unread, c.left);
  }
}

TEST(RunSession, HelpAndVersionAnswerAtOnce) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"quorvel", "--version"},
                                             {"quorvel", "--version", "game.sav"},
                                             {"quorvel", "-e", "game.sav", "--version"},
                                             {"quorvel", "--help"},
                                             {"quorvel", "-h"},
                                             {"quorvel", "game.sav", "--forcast", "--help"},
                                             {"quorvel", "--help", "-e", "game.sav"}}) {
    memory_files files;
    const auto run = run_tool(files, args, "typed ahead\n");
    if (args.back() == "--version" || args[1] == "--version") {
      EXPECT_EQ(run.transcript, testing::says::version(QUORVEL_VERSION));
    } else {
      EXPECT_EQ(run.transcript.rfind(testing::says::help_usage, 0), 0u) << run.transcript;
      for (const char* option : {"\n  -r, -s ", "\n  -e ", "\n  --forecast[=DAYS] ", "\n  --json ",
                                 "\n  --change ", "\n  -h, --help ", "\n  --version "}) {
        EXPECT_NE(run.transcript.find(option), std::string::npos) << option;
      }
    }
    EXPECT_EQ(run.unread, "typed ahead\n");  // nothing read, no final wait
    EXPECT_EQ(run.status, 0);
  }
  // After "--" they are file names, as any other word.
  memory_files files;
  const auto run = run_tool(files, {"quorvel", "-e", "--", "--version"});
  EXPECT_EQ(run.transcript, banner + load_failed + closing);
}

// One complete run on the save with a match in every place, answered yes.
TEST(RunSession, AWholeRunAnsweredYes) {
  const save_builder save = testing::everywhere_save();
  const auto input = save.build();

  memory_files files;
  files.files["saves/em.sav"] = input;
  const auto run = run_tool(files, {"quorvel", "saves/em.sav"}, "yes\n");

  // The copy lands in the input's directory, with the new value in hex between stem and extension:
  // saves/em.sav gives saves/em_5A31.sav.
  ASSERT_EQ(files.files.count("saves/em_5A31.sav"), 1u);
  // copy_of is given the builder and the new value, not the tool's output, so a wrong byte in the
  // copy cannot find its way into the expectation.
  const testing::expected_copy expected = testing::copy_of(save, testing::everywhere_new_value);
  EXPECT_EQ(run.transcript,
            banner + game_not_specified + testing::says::emerald_detected +
                testing::says::scan(testing::everywhere_value, testing::everywhere_match_lines) +
                testing::says::fixture_day + question(testing::everywhere_new_value) +
                testing::says::changed(expected.checksum, "saves/em_5A31.sav") + closing);
  EXPECT_EQ(run.unread, "\n");  // 'y' answered, 'e' dropped, 's' ended the wait
  EXPECT_EQ(files.files["saves/em_5A31.sav"], expected.bytes);
  EXPECT_EQ(files.files["saves/em.sav"], input);
}

}  // namespace
}  // namespace quorvel
