// The --json mode on whole runs in memory: the document for each outcome, game
// and place, the change offered, the forecast, the copy written or not, the
// exit status, and the command lines it refuses.

#include "console/json_run.h"

#include <gtest/gtest.h>

#include "expected.h"
#include "planted_forecast.h"
#include "save_builder.h"
#include "session.h"

namespace quorvel {
namespace {

using testing::hex4;
using testing::memory_files;
using testing::run_tool;
using testing::save_builder;

// The document of a run on "game.sav": its first members, then `rest`.
std::string document(const std::string& rest) {
  return R"({"quorvel_report":1,"file":"game.sav",)" + rest + "}\n";
}

// A run of `quorvel --json WORDS...` on `files`. Whatever it was asked, it
// reads no input and writes nothing to the error stream unless it refuses
// the command line, and then prints nothing else.
testing::session_result run_json(memory_files& files, std::vector<std::string> words) {
  words.insert(words.begin(), {"quorvel", "--json"});
  const auto run = run_tool(files, words, "y\n\n");
  EXPECT_FALSE(run.read_input) << words.back();
  if (run.status == json_exit_usage) {
    EXPECT_EQ(run.transcript, "") << words.back();
  } else {
    EXPECT_EQ(run.errors, "") << words.back();
  }
  return run;
}

struct document_case {
  const char* what;
  std::vector<std::uint8_t> save;  // as game.sav; none: no such file
  std::vector<std::string> words;  // after --json
  std::string expected;
  int status;
};

// The slot that the save is not read from holds a newer save, cut short.
save_builder newest_lost(save_builder save, testing::slot_id newer) {
  save.save_index(newer, 100).bad_checksum(newer, 2);
  return save;
}

// A JSON string of `text`, which holds no character to escape.
std::string json_text(const std::string& text) { return "\"" + text + "\""; }

// What a run finds in everywhere_save(): a match in each place, the change offered.
const std::string every_place_found =
    R"("value":"C0DE","matches":[{"place":"party","slot":3},)"
    R"({"place":"box","box":4,"row":2,"slot":4},)"
    R"({"place":"box","box":12,"row":3,"slot":6},{"place":"day_care","slot":2}],)" +
    testing::says::fixture_day_json("C0DE") + R"("change":{"offered":true,"value":"5A31"})";
const std::string emerald_told = R"("outcome":"ready","told":"emerald","game":"emerald",)";

const std::string lost_note = json_text(testing::says::bare(testing::says::newest_lost));

// The note of a save of the game `told` read as Ruby/Sapphire.
std::string read_as_note(const std::string& told) {
  return json_text(testing::says::bare(testing::says::read_as_asked(told, "Ruby/Sapphire")));
}

TEST(JsonRun, TheDocumentOfEachOutcome) {
  const std::string planted_ready =
      R"("outcome":"ready","told":"emerald","game":"emerald","notes":[],"value":"1234",)"
      R"("matches":[{"place":"party","slot":1}],)" +
      testing::says::fixture_day_json("1234") + R"("change":{"offered":true,"value":"1234"},)";
  const document_case cases[] = {
      {"matches in every place",
       testing::everywhere_save().build(),
       {"game.sav"},
       document(emerald_told + R"("notes":[],)" + every_place_found),
       json_exit_ready},
      {"an option that agrees with the save",
       testing::everywhere_save().build(),
       {"-e", "game.sav"},
       document(emerald_told + R"("notes":[],)" + every_place_found),
       json_exit_ready},
      {"the newest save lost",
       newest_lost(testing::everywhere_save(), testing::slot_id::a).build(),
       {"game.sav"},
       document(emerald_told + R"("notes":[)" + lost_note + "]," + every_place_found),
       json_exit_ready},
      {"read as another game, the newest save lost",
       newest_lost(save_builder().value(0x0BAD).party_pid(1, 0x4321), testing::slot_id::b).build(),
       {"-r", "game.sav"},
       document(R"("outcome":"ready","told":"emerald","game":"ruby_sapphire","notes":[)" +
                lost_note + "," + read_as_note("Emerald") +
                "],"
                R"("value":"0000","matches":[],"change":{"offered":false,"reason":"wrong_game"})"),
       json_exit_ready},
      {"Fire Red/Leaf Green read as Ruby/Sapphire",
       save_builder(game_family::firered_leafgreen).value(0x0042).party_pid(1, 0x0042).build(),
       {"-s", "game.sav"},
       document(R"("outcome":"ready","told":"firered_leafgreen","game":"ruby_sapphire",)"
                R"("notes":[)" +
                read_as_note("Fire Red/Leaf Green") +
                R"(],"value":"0042",)"
                R"("matches":[{"place":"party","slot":1}],)"
                R"("change":{"offered":false,"reason":"wrong_game"})"),
       json_exit_ready},
      {"no creature yet",
       save_builder().value(0x0BAD).party_size(0).pc_record(5, 0x0BAD).build(),
       {"game.sav"},
       document(R"("outcome":"ready","told":"emerald","game":"emerald","notes":[],)"
                R"("value":"0BAD","matches":[{"place":"box","box":1,"row":1,"slot":6}],)" +
                testing::says::fixture_day_json("0BAD") +
                R"("change":{"offered":false,"reason":"no_creature"})"),
       json_exit_ready},
      {"Ruby/Sapphire told from its code, nothing matching",
       save_builder(game_family::ruby_sapphire).value(0x1111).party_pid(1, 0x2222).build(),
       {"game.sav"},
       document(R"("outcome":"ready","told":"ruby_sapphire","game":"ruby_sapphire","notes":[],)"
                R"("value":"1111","matches":[],)" +
                testing::says::fixture_day_json("1111") + R"("change":{"offered":true,"value":"2222"})"),
       json_exit_ready},
      {"Fire Red/Leaf Green",
       save_builder(game_family::firered_leafgreen).build(),
       {"game.sav"},
       document(R"("outcome":"no_quorvel","told":"firered_leafgreen",)"
                R"("game":"firered_leafgreen","notes":[])"),
       json_exit_other},
      {"a party of 7",
       save_builder().party_size(7).build(),
       {"game.sav"},
       document(R"("outcome":"invalid","told":"emerald","game":"emerald","notes":[])"),
       json_exit_other},
      {"neither slot whole",
       save_builder()
           .value(0x0BAD)
           .party_pid(1, 0x4321)
           .bad_checksum(testing::slot_id::a, 2)
           .bad_checksum(testing::slot_id::b, 2)
           .build(),
       {"game.sav"},
       document(R"("outcome":"ready","told":"emerald","game":"emerald","notes":[)" +
                json_text(testing::says::bare(testing::says::neither_whole)) +
                R"(],"value":"0BAD","matches":[],"change":{"offered":false,"reason":"damaged"})"),
       json_exit_ready},
      {"blank",
       std::vector<std::uint8_t>(0x20000, 0x00),
       {"game.sav"},
       document(R"("outcome":"blank","notes":[])"),
       json_exit_other},
      {"erased, read as Emerald",
       std::vector<std::uint8_t>(0x10000, 0xFF),
       {"-e", "game.sav"},
       document(R"("outcome":"blank","notes":[])"),
       json_exit_other},
      {"no slot",
       std::vector<std::uint8_t>(100, 0),
       {"game.sav"},
       document(R"("outcome":"invalid","notes":[])"),
       json_exit_other},
      {"no such file",
       {},
       {"game.sav"},
       document(R"("outcome":"not_loaded","reason":"No such file or directory","notes":[])"),
       json_exit_other},
      {"a byte past the largest file read",
       save_builder().length(largest_save + 1).build(),
       {"game.sav"},
       document(R"("outcome":"not_loaded","reason":")" +
                testing::says::bare(testing::says::one_byte_too_large) + R"(","notes":[])"),
       json_exit_other},
      {"another extension",
       testing::everywhere_save().build(),
       {"game.txt"},
       R"({"quorvel_report":1,"file":"game.txt","outcome":"bad_name","notes":[]})"
       "\n",
       json_exit_other},
      {"a savestate",
       testing::everywhere_save().build(),
       {"saves/game.ss1"},
       R"({"quorvel_report":1,"file":"saves/game.ss1","outcome":"bad_name","notes":[)" +
           json_text(testing::says::bare(testing::says::savestate)) + "]}\n",
       json_exit_other},
      {"a savestate renamed",
       testing::savestate_file(testing::savestate_start::png),
       {"game.sav"},
       document(R"("outcome":"invalid","notes":[)" +
                json_text(testing::says::bare(testing::says::savestate)) + "]"),
       json_exit_other},
      {"the forecast",
       testing::planted_save().clock_offset({100, 14, 0, 0}).update_day(32000).build(),
       {"--forecast=100", "game.sav"},
       document(planted_ready +
                R"("forecast":{"days_asked":100,"days":100,"day":32000,)"
                R"("matches":[{"in_days":1,"value":"CDC7",)"
                R"("place":{"place":"party","slot":2}},)"
                R"({"in_days":2,"value":"1234","place":{"place":"party","slot":1}},)"
                R"({"in_days":100,"value":"3FCE","place":{"place":"party","slot":3}},)"
                R"({"in_days":100,"value":"3FCE",)"
                R"("place":{"place":"box","box":7,"row":4,"slot":3}}]})"),
       json_exit_ready},
      {"the forecast cut by the game's clock",
       testing::planted_save().clock_offset({100, 14, 0, 0}).update_day(32766).build(),
       {"--forecast", "game.sav"},
       document(planted_ready + R"("forecast":{"days_asked":365,"days":1,"day":32766,)"
                                R"("matches":[{"in_days":1,"value":"CDC7",)"
                                R"("place":{"place":"party","slot":2}}]})"),
       json_exit_ready},
      {"no day left on the clock",
       testing::planted_save().clock_offset({100, 14, 0, 0}).update_day(40000).build(),
       {"--forecast=7", "game.sav"},
       // The day line says the value no longer changes.
       document(R"("outcome":"ready","told":"emerald","game":"emerald","notes":[],"value":"1234",)"
                R"("matches":[{"place":"party","slot":1}],"day":{"state":"last_day",)"
                R"("turns_at":"14:00:00","days_begun":0,"value_now":"1234","past_last_day":false,)"
                R"("line":"This save's clock is at the game's last day, )"
                R"(so the value no longer changes."},"change":{"offered":true,"value":"1234"},)"
                R"("forecast":{"days_asked":7,"days":0,"day":40000,"matches":[]})"),
       json_exit_ready},
  };
  for (const document_case& c : cases) {
    memory_files files;
    if (!c.save.empty()) files.files[c.words.back()] = c.save;
    const auto run = run_json(files, c.words);
    EXPECT_EQ(run.transcript, c.expected) << c.what;
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(files.files.size(), c.save.empty() ? 0u : 1u) << c.what;
  }
}

// The names as given, in JSON strings that are Unicode throughout: quotes,
// backslashes and controls escaped; where the name is not Unicode text, U+FFFD
// for each byte that is no part of a character (or for the form of a lone
// surrogate), and the exact bytes beside it, which name the very file.
TEST(JsonRun, TheFileAndItsCopyAsGiven) {
  struct name_case {
    std::string name;
    std::string file;  // the members that name the save
    std::string copy;  // the members that name the copy, before its checksum
  };
  const std::string fffd = "\xEF\xBF\xBD";
  const name_case cases[] = {
      {"saves\\my \"best\".sav", R"("file":"saves\\my \"best\".sav")",
       R"("name":"saves\\my \"best\"_5A31.sav")"},
      {"\x1B[31mred.sav", R"("file":"\u001b[31mred.sav")", R"("name":"\u001b[31mred_5A31.sav")"},
      {"ポケモン", R"("file":"ポケモン")", R"("name":"_5A31.sav")"},
      {"Pok\xE9mon.sav",
       "\"file\":\"Pok" + fffd + "mon.sav\",\"file_bytes\":\"506f6be96d6f6e2e736176\"",
       "\"name\":\"Pok" + fffd +
           "mon_5A31.sav\",\"name_bytes\":\"506f6be96d6f6e5f354133312e736176\""},
      {"x\xED\xA0\x80.sav", "\"file\":\"x" + fffd + ".sav\",\"file_bytes\":\"78eda0802e736176\"",
       "\"name\":\"x" + fffd + "_5A31.sav\",\"name_bytes\":\"78eda0805f354133312e736176\""},
      // Cut by bytes where the name is not UTF-8: what is left is UTF-8 again.
      {"ポケ\xE3\x83", "\"file\":\"ポケ" + fffd + fffd + "\",\"file_bytes\":\"e3839de382b1e383\"",
       "\"name\":\"ポ" + fffd + "_5A31.sav\",\"name_bytes\":\"e3839de35f354133312e736176\""},
  };
  const save_builder save = testing::everywhere_save();
  const std::string checksum = hex4(testing::copy_of(save, testing::everywhere_new_value).checksum);
  for (const name_case& c : cases) {
    memory_files files;
    files.files[c.name] = save.build();
    const auto run = run_json(files, {"--change", c.name});
    EXPECT_EQ(run.transcript, R"({"quorvel_report":1,)" + c.file + "," + emerald_told +
                                  R"("notes":[],)" + every_place_found + R"(,"copy":{)" + c.copy +
                                  R"(,"checksum":")" + checksum + "\"}}\n")
        << c.name;
    EXPECT_EQ(files.files.size(), 2u) << c.name;
  }
}

// A temporary file left behind is named as the copy is: where its name is not
// Unicode text, U+FFFD in `left_behind` and its exact bytes beside it.
TEST(JsonRun, TheFileLeftBehindAsNamed) {
  memory_files files;
  files.files["Pok\xE9mon.sav"] = testing::everywhere_save().build();
  files.fail = memory_files::fault::rename;
  files.remove_fails = "Input/output error";
  const auto run = run_json(files, {"--change", "Pok\xE9mon.sav"});
  EXPECT_NE(
      run.transcript.find("\"left_behind\":\"Pok\xEF\xBF\xBDmon_5A31.sav.tmp1\","
                          "\"left_behind_bytes\":\"506f6be96d6f6e5f354133312e7361762e746d7031\"}"),
      std::string::npos)
      << run.transcript;
  EXPECT_EQ(files.files.count("Pok\xE9mon_5A31.sav.tmp1"), 1u);
}

// --change writes the copy a yes writes, by the same path, with the save's
// permissions: on a fault a file of the copy's name stays as it was, and
// nothing is left behind unless `left_behind` names it.
TEST(JsonRun, TheCopyWrittenOrNot) {
  const save_builder save = testing::everywhere_save();
  const testing::expected_copy copy = testing::copy_of(save, testing::everywhere_new_value);
  const std::string ready = emerald_told + R"("notes":[],)" + every_place_found + ",";
  const std::string written =
      R"("copy":{"name":"game_5A31.sav","checksum":")" + hex4(copy.checksum) + R"("})";
  const std::string failed =
      R"("copy":{"error":"Could not save \"game_5A31.sav\": No space left on device"})";
  const std::string flushed_not =
      R"("copy":{"name":"game_5A31.sav","checksum":")" + hex4(copy.checksum) +
      R"(","warning":"Saved \"game_5A31.sav\", but could not flush its folder to the )"
      R"(disk: No space left on device"})";
  const std::string failed_left_behind =
      R"("copy":{"error":"Could not save \"game_5A31.sav\": No space left on device",)"
      R"("left_behind":"game_5A31.sav.tmp1"})";
  testing::check_each_write_fault(
      save.build(), copy.bytes, [&](memory_files& files, const testing::write_fault& c) {
        const auto run = run_json(files, {"--change", "game.sav"});
        const std::string said = c.fault == memory_files::fault::none   ? written
                                 : c.fault == memory_files::fault::sync ? flushed_not
                                 : c.left_behind                        ? failed_left_behind
                                                                        : failed;
        EXPECT_EQ(run.transcript, document(ready + said)) << int(c.fault) << c.left_behind;
        EXPECT_EQ(run.status, c.copy_in_place ? json_exit_ready : json_exit_other)
            << int(c.fault) << c.left_behind;
      });
}

// A document that cannot reach standard output (a full disk, a reader gone)
// is not a run that went well: the status says so, and the error stream why,
// and what became of the copy that the document would have told: written, or
// not and what it left. The run has asked to see a closed output as a failure
// rather than be ended by it.
TEST(JsonRun, ADocumentThatCannotBeWritten) {
  const std::string not_written =
      "Could not write the report to standard output: No space left on device\n";
  struct unwritten_case {
    std::vector<std::string> words;  // after --json
    memory_files::fault fault;
    bool removal_fails;
    std::string errors;
  };
  const unwritten_case cases[] = {
      {{"game.sav"}, memory_files::fault::none, false, not_written},
      {{"--change", "game.sav"},
       memory_files::fault::none,
       false,
       "Could not write the report to standard output (No space left on device); the copy "
       "\"game_5A31.sav\" was written.\n"},
      {{"--change", "game.sav"},
       memory_files::fault::sync,
       false,
       "Could not write the report to standard output (No space left on device); the copy "
       "\"game_5A31.sav\" was written.\n"},
      {{"--change", "game.sav"}, memory_files::fault::rename, false, not_written},
      {{"--change", "game.sav"},
       memory_files::fault::rename,
       true,
       not_written + testing::says::left_behind("game_5A31.sav.tmp1", "Input/output error")},
      // The names in these lines are shown as the console shows them.
      {{"--change", "\x1B[31mred.sav"},
       memory_files::fault::none,
       false,
       "Could not write the report to standard output (No space left on device); the copy "
       "\"\\x1B[31mred_5A31.sav\" was written.\n"},
      {{"--change", "\x1B[31mred.sav"},
       memory_files::fault::rename,
       true,
       not_written +
           testing::says::left_behind("\\x1B[31mred_5A31.sav.tmp1", "Input/output error")},
  };
  for (const unwritten_case& c : cases) {
    const std::string what = ::testing::PrintToString(c.words) + " " + std::to_string(int(c.fault));
    memory_files files;
    files.fail = c.fault;
    if (c.removal_fails) files.remove_fails = "Input/output error";
    files.files[c.words.back()] = testing::everywhere_save().build();
    testing::script_console io;
    io.output_fails = true;
    std::vector<std::string> args{"quorvel", "--json"};
    args.insert(args.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(run_session(args, posix_paths, {}, io, files), json_exit_other) << what;
    EXPECT_EQ(io.errors(), c.errors) << what;
    EXPECT_TRUE(io.closed_output_reported) << what;
  }
}

// Without a change offered there is no copy to speak of: nothing is written,
// and the status says that no copy was.
TEST(JsonRun, NoCopyWithoutAChangeOffered) {
  struct unchanged_case {
    std::vector<std::string> words;  // after --json --change
    save_builder save;
    std::string rest;  // of the document
  };
  const unchanged_case cases[] = {
      {{"game.sav"},
       testing::everywhere_save().party_size(7),
       R"("outcome":"invalid","told":"emerald","game":"emerald","notes":[])"},
      {{"game.sav"},
       save_builder().party_size(0),
       R"("outcome":"ready","told":"emerald","game":"emerald","notes":[],"value":"0000",)"
       R"("matches":[],)" +
           testing::says::fixture_day_json("0000") +
           R"("change":{"offered":false,"reason":"no_creature"})"},
      // No creature comes before any reason of the later day's: here its clock is not set.
      {{"--play-in=3", "game.sav"},
       save_builder().party_size(0).clock_set(false),
       R"("outcome":"ready","told":"emerald","game":"emerald","notes":[],"value":"0000",)"
       R"("matches":[],"day":{"state":"not_set","turns_at":"14:00:00","days_begun":0,)"
       R"("value_now":"0000","past_last_day":false,"line":"The game's clock )"
       R"(is not set in this save, so the value stays as it is until the clock is set and a day )"
       R"(passes."},"change":{"offered":false,"reason":"no_creature"})"},
      {{"game.sav"},
       save_builder()
           .party_pid(1, 0x4321)
           .bad_checksum(testing::slot_id::a, 1)
           .bad_checksum(testing::slot_id::b, 3),
       R"("outcome":"ready","told":"emerald","game":"emerald","notes":[)" +
           json_text(testing::says::bare(testing::says::neither_whole)) +
           R"(],"value":"0000","matches":[],"change":{"offered":false,"reason":"damaged"})"},
      {{"-r", "game.sav"},
       save_builder().party_pid(1, 0x4321),
       R"("outcome":"ready","told":"emerald","game":"ruby_sapphire","notes":[)" +
           read_as_note("Emerald") +
           R"(],"value":"0000",)"
           R"("matches":[],"change":{"offered":false,"reason":"wrong_game"})"},
  };
  for (const unchanged_case& c : cases) {
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), "--change");
    memory_files files;
    files.files["game.sav"] = c.save.build();
    const auto run = run_json(files, words);
    EXPECT_EQ(run.transcript, document(c.rest)) << c.rest;
    EXPECT_EQ(run.status, json_exit_other) << c.rest;
    EXPECT_EQ(files.files.size(), 1u) << c.rest;
    EXPECT_EQ(files.files["game.sav"], c.save.build()) << c.rest;
  }
}

TEST(JsonRun, CommandLinesItRefuses) {
  const std::string usage =
      "Please use like this: quorvel --json [--forecast[=DAYS] | --change [--play-in=DAYS]] "
      "[-r|-s|-e] SAVEFILE\n";
  const std::string bad_days = testing::says::bare(testing::says::bad_days) + "\n";
  struct refused_case {
    std::vector<std::string> words;  // after --json
    std::string error;
  };
  const refused_case cases[] = {
      {{}, usage},
      {{"-e"}, usage},
      {{"--change"}, usage},
      {{"--forecast"}, usage},
      {{"game.sav", "-e"}, usage},
      {{"-e", "game.sav", "more.sav"}, usage},
      {{"-x", "game.sav"}, usage},
      {{"--change", "--forecast", "game.sav"}, "--change and --forecast do not go together.\n"},
      {{"--forecast", "--change", "game.sav"}, "--forecast and --change do not go together.\n"},
      {{"--change", "--change", "game.sav"}, "--change is given twice.\n"},
      {{"--play-in=3", "game.sav"}, "With --json, --play-in goes only with --change.\n"},
      {{"--forcast", "game.sav"}, "Unknown option \"--forcast\": quorvel --help lists the options.\n"},
      {{"--change", "--play-in", "3", "game.sav"},
       "Please give the days with an equals sign, like --play-in=3.\n"},
      {{"--forecast=0", "game.sav"}, bad_days},
      {{"--forecast=65536", "-e", "game.sav"}, bad_days},
      {{"--forecast=", "game.sav"}, bad_days},
  };
  for (const refused_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = testing::everywhere_save().build();
    const auto run = run_json(files, c.words);
    EXPECT_EQ(run.errors, c.error) << ::testing::PrintToString(c.words);
    EXPECT_EQ(run.status, json_exit_usage) << ::testing::PrintToString(c.words);
    EXPECT_EQ(files.files.size(), 1u);
  }
  // The program's own name as the console shows every name.
  memory_files files;
  const auto run = run_tool(files, {"\x1B[2J./qu\xE9rvel", "--json"});
  EXPECT_EQ(run.errors,
            "Please use like this: \\x1B[2J./qu\\xE9rvel --json [--forecast[=DAYS] | "
            "--change [--play-in=DAYS]] [-r|-s|-e] SAVEFILE\n");
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// The day's member names the clock that dates it (the emulator's, in the
// file's footer, or the file's time), when it ends, the real-time clock now
// and the game's day now, with the days begun since and the value they step to.
TEST(JsonRun, TheDayNamesItsClockAndTheDayNow) {
  const wall_time update = wall_time_of({2023, 7, 6, 20, 0, 0});  // the fixture clock's
  const save_builder plain = save_builder().value(0x0BAD).party_pid(1, 0x4321);
  save_builder footed = plain;
  footed.trailing({0x23, 0x07, 0x06, 0x04, 0x20, 0x00, 0x30, 0x40, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::string after_3_days = hex4(static_cast<std::uint16_t>(
      testing::reference_state_on_day(plain.daily_state(), 3) >> 16));
  struct day_case {
    const char* what;
    save_builder save;
    std::optional<wall_time> modified;
    clock_now now;
    std::string day;
  };
  const day_case cases[] = {
      // A footer whose host time is not known: the clock now is its own.
      {"the emulator's clock", footed, std::nullopt, {0, update + 3 * 86400},
       R"("day":{"state":"running","turns_at":"14:00:00","ends":"2023-07-07T14:00:00",)"
       R"("ends_by":"emulator_clock","days_begun":0,"value_now":"0BAD","past_last_day":false,)"
       R"("now":"2023-07-06T20:00:30","now_ends":"2023-07-07T14:00:00",)"},
      {"the file's time, 3 game days on", plain, update + 60, {0, update + 60 + 3 * 86400},
       R"("day":{"state":"running","turns_at":"14:00:00","ends":"2023-07-07T14:00:00",)"
       R"("ends_by":"file_time","days_begun":3,"value_now":")" +
           after_3_days +
           R"(","past_last_day":false,"now":"2023-07-09T20:01:00","now_ends":"2023-07-10T14:00:00",)"},
  };
  for (const day_case& c : cases) {
    memory_files files;
    files.files["game.sav"] = c.save.build();
    if (c.modified) files.modified["game.sav"] = *c.modified;
    const auto run = run_tool(files, {"quorvel", "--json", "game.sav"}, "", c.now);
    EXPECT_NE(run.transcript.find(c.day), std::string::npos) << c.what << "\n" << run.transcript;
  }
}

}  // namespace
}  // namespace quorvel
