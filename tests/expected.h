#pragma once

// What the tests expect of the tool, written here apart from the tool's own
// words and tables, so that a test compares two descriptions: the messages as
// the console prints them, the four hexadecimal digits of a value, and the
// bytes of the corrected copy.

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/course.h"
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

// The closing words of a run that saved the copy.
inline const std::string reminder =
    "Remember that the seed is updated dayly, so either disable RTC on your emulator or save the "
    "game before implanting the seed so it holds today's date.";

namespace says {

inline const std::string only_sav =
    "\nOnly raw (.sav) and uncompressed No$GBA (.sav) save files are supported.\n";
inline const std::string load_failed = "\nFile loading failed!\n";
inline const std::string invalid = "This is not a valid Ru/Sa/Em save file!\n";
inline const std::string no_match = "No Pokemon in the savegame has a matching PID.\n";
inline const std::string ruby_detected = "Ruby/Sapphire savegame detected.\n\n";
inline const std::string emerald_detected = "Emerald savegame detected.\n\n";
inline const std::string firered_detected =
    "Fire Red/Leaf Green savegame detected.\n\nThese games don't have Quorvel!\n\n";

inline const std::string savestate =
    "\nThis is an emulator's savestate, not the game's save: load it, save in the game, close "
    "the emulator and give the tool the game's save file.\n";
inline const std::string newest_lost =
    "The newest save in this file is damaged, so the game loads the one before it: this report "
    "is of that save.\n";
// Said instead of the question, with the line ends the console puts around it.
inline const std::string no_creature =
    "\nThere is no Pokemon in your party yet, so there is no PID to change the value to.\n";
inline const std::string no_change =
    "\nNo change is offered: the copy would change another part of this save's data.\n";

// The save tells one game, the option names another.
inline std::string read_as_asked(const std::string& told, const std::string& asked) {
  return "This save says it is " + told + "; it is read as " + asked + ", as asked.\n";
}

inline std::string value(std::uint16_t value) { return "\nQuorvel Value: " + hex4(value) + "\n\n"; }

inline std::string usage(const std::string& program) {
  return "\nPlease use like this: " + program +
         " [-r|-s|-e] SAVEFILE\n\n or drag and drop a savefile";
}

// What a yes prints once the copy `name` is in place.
inline std::string changed(std::uint16_t checksum, const std::string& name) {
  return "\nChanging Quorvel Value...updating checksum...(" + hex4(checksum) +
         ")...done!\n\nSaved \"" + name + "\"\n\n" + reminder;
}

}  // namespace says

// The copy of `save`'s image that a change to `new_value` makes: the value
// and the checksum of section 2 of the builder's data slot, summed here.
struct expected_copy {
  std::vector<std::uint8_t> bytes;
  std::uint16_t checksum = 0;
};

inline expected_copy copy_of(const save_builder& save, std::uint16_t new_value) {
  constexpr std::size_t checksum_in_section = 0xFF6;
  expected_copy copy;
  copy.bytes = save.build();
  const std::size_t value_at = save.value_offset_in_image();
  const std::size_t checksum_at = save.checksum_offset_in_image();
  copy.bytes[value_at] = static_cast<std::uint8_t>(new_value & 0xFF);
  copy.bytes[value_at + 1] = static_cast<std::uint8_t>(new_value >> 8);
  copy.checksum = reference_checksum(copy.bytes.data() + checksum_at - checksum_in_section);
  copy.bytes[checksum_at] = static_cast<std::uint8_t>(copy.checksum & 0xFF);
  copy.bytes[checksum_at + 1] = static_cast<std::uint8_t>(copy.checksum >> 8);
  return copy;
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
  const course the_course(
      request, [&] { return std::optional<byte_span>(byte_span(bytes.data(), bytes.size())); });
  return the_course.findings();
}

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
