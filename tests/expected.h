#pragma once

// What the tests expect of the tool, written here apart from the tool's own
// words and tables, so that a test compares two descriptions: the messages as
// the console prints them, the four hexadecimal digits of a value, and the
// bytes of the corrected copy.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/save_analysis.h"
#include "analysis/value_scan.h"
#include "save_builder.h"

namespace quorvel {

// Names a place in a failure message.
inline void PrintTo(const creature_place& p, std::ostream* out) {
  *out << "{kind " << static_cast<int>(p.where) << ", party " << p.party_slot << ", box "
       << p.box.box << "/" << p.box.row << "/" << p.box.slot << ", daycare " << p.daycare << "}";
}

}  // namespace quorvel

namespace quorvel::testing {

// `value` as four upper-case hexadecimal digits.
inline std::string hex4(std::uint16_t value) {
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(value));
  return digits;
}

// The console's own dialogue around a run: the banner, the line that a run
// with no game option begins, and the final wait.
inline const std::string banner =
    "\n\n------------------------------------------------------"
    "\nQuorvel Value 1.7 by Harnoth\n\t(+ some enhancements by Pembrake)\n"
    "------------------------------------------------------\n\n";
inline const std::string game_not_specified = "\nGame not specified: ";
inline const std::string closing = "\n\nPress enter to exit...";

// The closing words of a run that saved the copy.
inline const std::string reminder =
    "Remember that the seed is updated dayly, so either disable RTC on your emulator or save the "
    "game before implanting the seed so it holds today's date.";

namespace says {

inline const std::string only_sav =
    "\nOnly raw (.sav) and uncompressed No$GBA (.sav) save files are supported.\n";
inline const std::string load_failed = "\nFile loading failed!\n";
inline const std::string invalid = "This is not a valid Ru/Sa/Em save file!\n";
// Where the invalid line would stand: the file holds no save yet.
inline const std::string blank = "No game has been saved in this file yet (it is blank).\n";
inline const std::string no_match = "No Pokemon in the savegame has a matching PID.\n";
inline const std::string ruby_detected = "Ruby/Sapphire savegame detected.\n\n";
inline const std::string emerald_detected = "Emerald savegame detected.\n\n";
inline const std::string firered_told = "Fire Red/Leaf Green savegame detected.\n\n";
inline const std::string no_quorvel = "These games don't have Quorvel!\n\n";
inline const std::string firered_detected = firered_told + no_quorvel;

inline const std::string savestate =
    "\nThis is an emulator's savestate, not the game's save: load it, save in the game, close "
    "the emulator and give the tool the game's save file.\n";
// The same words in place of the invalid line: the file, which holds no
// save, begins as an emulator's savestate does.
inline const std::string savestate_file = savestate.substr(1);
inline const std::string newest_lost =
    "The newest save in this file is damaged, so the game loads the one before it: this report "
    "is of that save.\n";
inline const std::string neither_whole =
    "Neither save in this file is whole, so the game would not load it: this report is of the "
    "newer one.\n";
// Said instead of the question, with the line ends the console puts around it.
inline const std::string no_creature =
    "\nThere is no Pokemon in your party yet, so there is no PID to change the value to.\n";
inline const std::string no_change =
    "\nNo change is offered: the copy would change another part of this save's data.\n";
inline const std::string no_change_damaged =
    "\nNo change is offered: the game would not load this save, and a copy would make its damage "
    "look whole.\n";

// The save tells one game, the option names another.
inline std::string read_as_asked(const std::string& told, const std::string& asked) {
  return "This save says it is " + told + "; it is read as " + asked + ", as asked.\n";
}

inline std::string value(std::uint16_t value) { return "\nQuorvel Value: " + hex4(value) + "\n\n"; }

// The lines that name a matching creature: those of the sample save and of
// the planted forecast's save (`everywhere_match_lines` below names one in
// each place the scan looks).
inline const std::string party_1_matches =
    "The Pokemon in slot 1 in your party has a matching PID!\n";
inline const std::string box_2_1_1_matches =
    "The Pokemon in box 2, row 1, slot 1 has a matching PID!\n";

// The value, then the lines of its matches, or the no-match line.
inline std::string scan(std::uint16_t found, const std::vector<std::string>& match_lines) {
  std::string text = value(found);
  for (const std::string& line : match_lines) text += line;
  return match_lines.empty() ? text + no_match : text;
}

// The forecast's heading, and the line when nothing matches, for more days
// than one and for one.
inline std::string forecast_heading(unsigned days) {
  return "\nForecast for the next " + std::to_string(days) + " days:\n";
}
inline const std::string forecast_heading_next_day = "\nForecast for the next day:\n";
inline std::string no_match_in(unsigned days) {
  return "No Pokemon in the savegame has a matching PID in the next " + std::to_string(days) +
         " days.\n";
}
inline const std::string no_match_next_day =
    "No Pokemon in the savegame has a matching PID in the next day.\n";
// The game's clock ends the forecast of a save on `day` after `limit` days,
// more than one or none; or after one day.
inline std::string forecast_limit(unsigned day, unsigned limit) {
  return "\nThe game counts days only up to day 32767 of its clock; this save is on day " +
         std::to_string(day) + ", so the forecast ends after " + std::to_string(limit) + " days.\n";
}
// The same where the real-time clock's 2099 ends first, on the game's day `last`.
inline std::string forecast_clock_limit(unsigned last, unsigned day, unsigned limit) {
  return "\nThe real-time clock's last year, 2099, ends on day " + std::to_string(last) +
         " of this save's clock; this save is on day " + std::to_string(day) +
         ", so the forecast ends after " + std::to_string(limit) + " days.\n";
}
// The save is on the game's last day.
inline std::string forecast_at_last_day(unsigned day) {
  return "\nThe game counts days only up to day 32767 of its clock; this save's clock is on day " +
         std::to_string(day) + ", the game's last day, so no day can be forecast.\n";
}
inline std::string forecast_limit_one_day(unsigned day) {
  return "\nThe game counts days only up to day 32767 of its clock; this save is on day " +
         std::to_string(day) + ", so the forecast ends after 1 day.\n";
}
// The save's clock is past the game's last day: no day is left to forecast.
inline std::string past_last_day(unsigned day) {
  return "\nThe game counts days only up to day 32767 of its clock; this save's clock is on day " +
         std::to_string(day) + ", past the game's last day, so no day can be forecast.\n";
}
inline const std::string bad_days =
    "\nPlease give the days as a number from 1 to 65535, like --forecast=365.\n";
// The page's own words for days it does not take.
inline const std::string page_bad_days =
    "Please type the days to look ahead as a whole number from 1 to 65535.";

// The day line, as the console prints it: when the save's game day ends,
// dated by the emulator's clock or the file's time (`reading`, "14:00:00 on
// Fri 2023-07-07"), or only as a time of the game's clock; or why the value
// stays.
inline std::string day_by_emulator(const std::string& reading) {
  return "\nThis save's game day ends at " + reading + " by the emulator's clock.\n";
}
inline std::string day_by_file_time(const std::string& reading) {
  return "\nThis save's game day ends at " + reading +
         " by this computer's clock (going by the file's time).\n";
}
inline std::string day_by_time_of_day(const std::string& turns_at) {
  return "\nThis save's game day ends when the real-time clock next reads " + turns_at + ".\n";
}
// The day line of the fixture builder's clock, which no file's time dates.
inline const std::string fixture_day = day_by_time_of_day("14:00:00");
// The same day as a --json document's member, and the comma after it, for a
// save whose value is `value` (no game day has begun since, as no clock dates it).
inline std::string fixture_day_json(const std::string& value) {
  return R"("day":{"state":"running","turns_at":"14:00:00","days_begun":0,"value_now":")" + value +
         R"(","past_last_day":false,"line":"This save's game day ends when )"
         R"(the real-time clock next reads 14:00:00."},)";
}
inline const std::string clock_not_set =
    "\nThe game's clock is not set in this save, so the value stays as it is until the clock is "
    "set and a day passes.\n";
inline const std::string clock_at_last_day =
    "\nThis save's clock is at the game's last day, so the value no longer changes.\n";
inline const std::string clock_stopped =
    "\nThe clock this save was played with was not running, so the value stays as it is while it "
    "stays stopped.\n";
// The same, not dated: the game steps the value at least `days` times, to `value`.
inline std::string day_turned_by(const std::string& days, const std::string& value) {
  return "\nThe game's day has turned since this save's last daily step: when the game next reads "
         "its clock it steps the value on by at least " +
         days + ", to " + value + ", or further if more days have begun.\n";
}
inline const std::string day_turned =
    "\nThe game's day has turned since this save's last daily step, so the game steps the value "
    "when it next reads its clock.\n";

// " in 3 days", " in 1 day".
inline std::string in_days(unsigned days) {
  return " in " + std::to_string(days) + (days == 1 ? " day" : " days");
}
// After a yes for a later day, in place of the reminder: dated (`from` and
// `to` as readings, `by` " by the emulator's clock" or the file's time's
// phrase), or by the game's clock alone.
inline const std::string by_emulator = " by the emulator's clock";
inline const std::string by_file_time = " by this computer's clock (going by the file's time)";
inline std::string copy_matches(unsigned days, const std::string& from, const std::string& to,
                                const std::string& by) {
  return "This copy matches on the game's day" + in_days(days) + ", from " + from + " to " + to +
         by + ".";
}
inline std::string copy_matches_at(unsigned days, const std::string& turns_at) {
  return "This copy matches on the game's day" + in_days(days) +
         ": its days turn when the real-time clock reads " + turns_at + ".";
}
// Said in place of the question for a later day.
inline std::string no_later_copy(const std::string& reason) {
  return "\nNo copy for a later day is offered: " + reason + ".\n";
}
inline const std::string not_set_reason = "the game's clock is not set in this save";
inline const std::string stopped_reason = "the clock this save was played with was not running";
inline const std::string turned_reason =
    "the game's day has turned since this save's last daily step";
// The same where the real-time clock's 2099 ends on the game's day `last`.
inline std::string clock_end_reason(unsigned last, unsigned day) {
  return "the real-time clock's last year, 2099, ends on day " + std::to_string(last) +
         " of this save's clock, and this save is on day " + std::to_string(day);
}
inline std::string last_day_reason(unsigned day) {
  return "the game counts days only up to day 32767 of its clock, and this save is on day " +
         std::to_string(day);
}
inline const std::string bad_play_in =
    "\nPlease give the days as a number from 1 to 65535, like --play-in=3.\n";

// A command line refused for a word in it: an unknown option, or days
// given without their equals sign (`example`, "--forecast=30").
inline std::string unknown_option(const std::string& word, const std::string& program = "quorvel") {
  return "\nUnknown option \"" + word + "\": " + program + " --help lists the options.\n";
}
inline std::string no_equals(const std::string& example) {
  return "\nPlease give the days with an equals sign, like " + example + ".\n";
}

inline std::string usage(const std::string& program) {
  return "\nPlease use like this: " + program +
         " [-r|-s|-e] SAVEFILE\n\n or drag and drop a savefile\n" + program +
         " --help lists every option; a name with spaces goes in quotes.";
}

// --version with the build's version `number`, and the start of --help: the
// forms of the command line.
inline std::string version(const std::string& number) {
  return "quorvel " + number +
         "\nCopyright (c) 2026 the quorvel developers\n"
         "\nMIT License: free to use, copy, change and share, with NO WARRANTY; see LICENSE.\n";
}
inline const std::string help_usage =
    "Usage: quorvel [-r|-s|-e] SAVEFILE\n"
    "  or:  quorvel --forecast[=DAYS] [-r|-s|-e] SAVEFILE\n"
    "  or:  quorvel --play-in=DAYS [-r|-s|-e] SAVEFILE\n"
    "  or:  quorvel --json [--forecast[=DAYS] | --change [--play-in=DAYS]] [-r|-s|-e] SAVEFILE\n"
    "  or:  quorvel --help | --version\n";
// The rest of --help, after the forms of the command line: what the tool does
// and every option.
inline const std::string help_rest =
    "\n"
    "Shows the Quorvel value of a Ruby, Sapphire or Emerald save file and names every\n"
    "creature in the party, the PC boxes and the Day Care whose PID low half equals it.\n"
    "Then it offers to write a copy beside the save, NAME_XXXX.sav (the save's own\n"
    "extension kept as written), with the value set to the PID low half of the creature\n"
    "in party slot 1 (answer Y or N), unless the party is still empty or the game would\n"
    "not load the save. The save file itself is never written. Every run ends by\n"
    "waiting for Enter, and the exit status is always 0; a --json run (below) differs\n"
    "in both.\n"
    "\n"
    "SAVEFILE is a raw save or an uncompressed No$GBA save, named .sav or .srm in any\n"
    "mix of capitals and small letters; a name without any '.' is accepted too. An\n"
    "emulator's savestate (.ss0 to .ss9, .st0 to .st9, .sgm, .sna, .state, .stateN,\n"
    "or .state.auto) is not the game's save: the tool says so and reads nothing.\n"
    "\n"
    "The options count wherever they stand, before or after SAVEFILE, but for -r, -s\n"
    "and -e, which count only before it; after -- no word is an option, so that\n"
    "quorvel -- --odd.sav reads a save of that name. Give DAYS with an equals sign,\n"
    "as in --forecast=30, and a name with spaces in quotes.\n"
    "\n"
    "Options:\n"
    "  -r, -s             read the save as Ruby/Sapphire\n"
    "  -e                 read the save as Emerald; without a game option the game is\n"
    "                     told from the save, and Fire Red/Leaf Green saves are refused;\n"
    "                     an option that names another game than the save tells reads\n"
    "                     it as asked, says so and offers no change\n"
    "  --forecast[=DAYS]  instead of offering the change, list the days from 1 to DAYS\n"
    "                     (1 to 65535, 365 if not given) on which the value will match\n"
    "                     a creature of the save after the game's day now, up to the\n"
    "                     last day the game counts (32767, or the end of the real-time\n"
    "                     clock's 2099); asks nothing and writes nothing; with --json too\n"
    "  --play-in=DAYS     offer a copy for the game's day DAYS days after the game's\n"
    "                     day now (1 to 65535): its whole daily state set so that the\n"
    "                     game's daily steps until then bring the value to the PID; the copy is\n"
    "                     NAME_XXXX_in_DAYS_days.sav; not with --forecast; with\n"
    "                     --json, only with --change\n"
    "  --json             print what the run finds as one JSON document on standard\n"
    "                     output and nothing else: no banner, no question, no wait\n"
    "                     and no input read; its form is report.schema.json, in\n"
    "                     share/doc/quorvel/docs where the tool is installed\n"
    "                     (/usr/share/doc/quorvel/docs from the .deb, docs beside\n"
    "                     quorvel.exe on Windows); the exit status is 0 when the\n"
    "                     outcome is ready (and any copy asked for was written), 1\n"
    "                     for any other outcome, 2 for a command line of none of its\n"
    "                     forms\n"
    "  --change           with --json: write the copy as a yes does, when the change\n"
    "                     is offered, and say in the document how that went\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the version and exit\n";

// The question of the change, its prompt and the complaint at any other
// answer; the page's button for the same change.
inline std::string change_question(std::uint16_t new_value, unsigned play_in = 0) {
  return "Do you want to change Quorvel Value to match PID from Pokemon in party slot 1 (" +
         hex4(new_value) + ")" + (play_in == 0 ? std::string() : in_days(play_in)) + "?";
}
inline const std::string enter_yes_no = "\nEnter Y/N:";
inline const std::string only_yes_no = "\nPlease input only Y/N:";
inline std::string change_button(std::uint16_t new_value) {
  return "Change the value to " + hex4(new_value) + " (party slot 1)";
}
inline std::string change_button_done(std::uint16_t new_value) {
  return "Made the copy with the value " + hex4(new_value) + " (party slot 1)";
}

// What a yes prints: the change in memory, then the copy `name` in place; in
// place with its folder not flushed; or not saved.
inline std::string changing(std::uint16_t checksum) {
  return "\nChanging Quorvel Value...updating checksum...(" + hex4(checksum) + ")...";
}
inline std::string changed(std::uint16_t checksum, const std::string& name) {
  return changing(checksum) + "done!\n\nSaved \"" + name + "\"\n\n" + reminder;
}
inline std::string saved_unflushed(std::uint16_t checksum, const std::string& name,
                                   const std::string& reason) {
  return changing(checksum) + "done!\n\nSaved \"" + name +
         "\", but could not flush its folder to the disk: " + reason + "\n\n" + reminder;
}
inline std::string could_not_save(const std::string& name, const std::string& reason) {
  return "Could not save \"" + name + "\": " + reason;
}
inline std::string not_saved(std::uint16_t checksum, const std::string& name,
                             const std::string& reason) {
  return changing(checksum) + "failed!\n\n" + could_not_save(name, reason) + "\n";
}
// After the failure line: the temporary file that could not be removed.
inline std::string left_behind(const std::string& name, const std::string& reason) {
  return "The temporary file \"" + name + "\" could not be removed: " + reason + ".\n";
}
// After the line of a failed load: a file of 16 MiB and a byte.
inline const std::string one_byte_too_large =
    "The file is 16.0 MiB (16777217 bytes), larger than the largest save the tool reads, 16 MiB "
    "(16777216 bytes).\n";
// The page's line where the console says "Saved".
inline std::string handed_to_browser(const std::string& name) {
  return "Handed the copy to your browser to download as \"" + name +
         "\": look for it among your downloads.";
}

// A message as one line says it, as the page shows it: without the line ends
// the console puts around it.
inline std::string bare(const std::string& text) {
  const std::size_t first = text.find_first_not_of('\n');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of('\n') + 1 - first);
}

}  // namespace says

// The question as the console asks it, with the value a yes sets.
inline std::string question(std::uint16_t new_value) {
  return "\n" + says::change_question(new_value) + "\n" + says::enter_yes_no;
}

// The copy of `save`'s image that a change to `new_value` makes: the value
// and the checksum of section 2 of the builder's data slot, summed here.
struct expected_copy {
  std::vector<std::uint8_t> bytes;
  std::uint16_t checksum = 0;
};

// The copy with the bytes from the value on set to `written`, low byte first.
inline expected_copy copy_with(const save_builder& save, const std::vector<std::uint8_t>& written) {
  constexpr std::size_t checksum_in_section = 0xFF6;
  expected_copy copy;
  copy.bytes = save.build();
  const std::size_t value_at = save.value_offset_in_image();
  const std::size_t checksum_at = save.checksum_offset_in_image();
  std::copy(written.begin(), written.end(), copy.bytes.begin() + static_cast<long>(value_at));
  copy.checksum = reference_checksum(copy.bytes.data() + checksum_at - checksum_in_section);
  copy.bytes[checksum_at] = static_cast<std::uint8_t>(copy.checksum & 0xFF);
  copy.bytes[checksum_at + 1] = static_cast<std::uint8_t>(copy.checksum >> 8);
  return copy;
}

inline expected_copy copy_of(const save_builder& save, std::uint16_t new_value) {
  return copy_with(save, {static_cast<std::uint8_t>(new_value & 0xFF),
                          static_cast<std::uint8_t>(new_value >> 8)});
}

// The copy for a later day: the whole daily state `state` written, the value
// (its high half) first.
inline expected_copy later_copy_of(const save_builder& save, std::uint32_t state) {
  return copy_with(
      save,
      {static_cast<std::uint8_t>(state >> 16 & 0xFF), static_cast<std::uint8_t>(state >> 24),
       static_cast<std::uint8_t>(state & 0xFF), static_cast<std::uint8_t>(state >> 8 & 0xFF)});
}

// The daily state a copy holds where the builder put `save`'s value.
inline std::uint32_t state_in_copy(const save_builder& save,
                                   const std::vector<std::uint8_t>& copy) {
  const std::size_t at = save.value_offset_in_image();
  if (copy.size() < at + 4) return 0;
  return static_cast<std::uint32_t>(copy[at] | copy[at + 1] << 8) << 16 |
         static_cast<std::uint32_t>(copy[at + 2] | copy[at + 3] << 8);
}

// What the course finds in `save`'s image, named "game.sav", read as `game`
// (none: told from the save), with the forecast of `forecast_days` if given.
inline course_findings course_of(const save_builder& save, std::optional<game_family> game,
                                 std::optional<unsigned> forecast_days = std::nullopt) {
  std::vector<std::uint8_t> bytes = save.build();
  course_request request;
  request.save_name = "game.sav";
  request.game = game;
  request.forecast_days = forecast_days;
  return save_analysis(request, {byte_span(bytes.data(), bytes.size()), {}, std::nullopt})
      .findings();
}

// What the course finds in `everywhere_save()`: its value, the places that
// match it, and the value a yes sets.
inline constexpr std::uint16_t everywhere_value = 0xC0DE;
inline const std::vector<creature_place> everywhere_matches = {
    creature_place::in_party(3), creature_place::in_box({4, 2, 4}),
    creature_place::in_box({12, 3, 6}), creature_place::at_daycare(2)};
inline const std::vector<std::string> everywhere_match_lines = {
    "The Pokemon in slot 3 in your party has a matching PID!\n",
    "The Pokemon in box 4, row 2, slot 4 has a matching PID!\n",
    "The Pokemon in box 12, row 3, slot 6 has a matching PID!\n",
    "The second Pokemon at the Day Care has a matching PID!\n"};
inline constexpr std::uint16_t everywhere_new_value = 0x5A31;

// Where a save's data lies: with or without the header, in which slot (the
// newer one) and rotated how, for which game.
struct layout_case {
  bool header;
  slot_id slot;
  std::size_t rotation;
  game_family family;
};

inline const layout_case layout_cases[] = {
    {false, slot_id::a, 0, game_family::emerald},
    {false, slot_id::b, 9, game_family::ruby_sapphire},
    {true, slot_id::a, 4, game_family::ruby_sapphire},
    {true, slot_id::b, 13, game_family::emerald},
};

// A save laid out as `c`, with trailing bytes, the value 1111 and 5A31 as the
// PID low half of party slot 1.
inline save_builder laid_out(const layout_case& c) {
  save_builder save(c.family);
  save.noise(21).nocash_header(c.header).trailing(std::vector<std::uint8_t>(16, 0xEE));
  save.save_index(slot_id::a, c.slot == slot_id::a ? 8 : 7)
      .save_index(slot_id::b, c.slot == slot_id::a ? 7 : 8)
      .rotation(c.slot, c.rotation)
      .data_in(c.slot)
      .value(0x1111)
      .party_pid(1, 0x5A31);
  return save;
}

}  // namespace quorvel::testing
