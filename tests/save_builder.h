#pragma once

// Builds save images for the tests: header or none, each slot's save index,
// the rotation and ids of its sections, and the game data (player name, game
// code, party, Quorvel value, PC storage, Day Care). The offsets here are
// written out independently of the tool's own tables, so that a test compares
// two descriptions of the format.
//
// By default it writes what the game writes: every section of both slots bears
// the signature and the checksum of its id's data size, slot A is the newer
// slot (save index 1, slot B 0), section 0 holds a player's name, the game
// code is Emerald's random key or Ruby/Sapphire's 0, and the clock is set:
// its days turn at 14:00:00, and the last daily update, on day 0 of the game's
// clock, came when the cartridge's clock read 20:00:00 on 2023-07-06 (its day
// ends at 14:00:00 on Fri 2023-07-07). It can also make the
// shapes a game or a flash chip leaves behind: the Battle Tower record of
// Ruby/Sapphire, an erased slot, a torn slot and a 64 KiB file; and an
// emulator's clock footer after the chip's bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "save/game_profile.h"

namespace quorvel::testing {

enum class slot_id { a, b };

// A time on the game's clock as a save keeps it.
struct game_time {
  std::int16_t days = 0;
  std::int8_t hours = 0;
  std::int8_t minutes = 0;
  std::int8_t seconds = 0;
};

// The builder's clock: the offset the player set, and the game's time of the
// last daily update (see above).
inline constexpr game_time default_clock_offset{8588, 14, 0, 0};
inline constexpr game_time default_last_update{0, 6, 0, 0};

class save_builder {
 public:
  static constexpr std::size_t section_bytes = 0x1000;
  static constexpr std::size_t data_bytes = 3968;
  static constexpr std::size_t sections = 14;
  static constexpr std::size_t slot_bytes = section_bytes * sections;
  static constexpr std::size_t header_bytes = 76;

  // Game data is laid out at the offsets of `layout_of` (Fire Red/Leaf Green
  // saves use the Ruby/Sapphire ones); the game code is set to match.
  explicit save_builder(game_family layout_of = game_family::emerald);

  // Fills every byte of both slots and the header with noise, then empties
  // every stored record (presence 0) and sets a party of one; the player name,
  // the game code and the game's clock (the offset, the last update, its day
  // and the clock flag) stay as they were. Call it first.
  save_builder& noise(std::uint32_t seed);

  save_builder& nocash_header(bool present = true);
  // The slot that the game-data setters below write to (A at the start).
  save_builder& data_in(slot_id slot);
  // The save index of every section of `slot`.
  save_builder& save_index(slot_id slot, std::uint32_t index);
  // The save index of one physical section only.
  save_builder& physical_save_index(slot_id slot, std::size_t physical, std::uint32_t index);
  // Physical section `physical` holds id 0, the others follow in a rotation.
  save_builder& rotation(slot_id slot, std::size_t physical);
  // The id of each physical section, as stored (u16); any order.
  save_builder& section_ids(slot_id slot, const std::array<std::uint16_t, sections>& ids);
  // Bytes after the two slots.
  save_builder& trailing(std::vector<std::uint8_t> bytes);
  // Cuts or pads (with zeros) the finished image to `length` bytes.
  save_builder& length(std::size_t length);
  // The emulator's clock footer after everything else, the file's last 16
  // bytes: the cartridge's clock's reading when saved (year from 2000), in
  // BCD, its weekday register 0, the control byte of 24-hour mode, then
  // eight bytes of the emulator's own (zeros).
  save_builder& emulator_clock(unsigned year, unsigned month, unsigned day, unsigned hour,
                               unsigned minute, unsigned second);

  // Erased flash: every byte of `slot` is 0xFF, footers included.
  save_builder& erased(slot_id slot);
  // The checksum of section `id` of `slot` is off by one, as when the game's
  // write of that slot was cut short.
  save_builder& bad_checksum(slot_id slot, std::size_t id);
  // No signature in any section of `slot`.
  save_builder& unsigned_slot(slot_id slot);
  // A file of a 64 KiB flash chip, which repeats past its end: slot A is
  // written, then the first `b_written` physical sections of slot B, of which
  // sections 2 to 13 land on the chip's start, over slot A.
  save_builder& small_flash(std::size_t b_written = sections);

  // The player's name in section 0: up to 7 characters, 0xFF after them.
  save_builder& player_name(const std::vector<std::uint8_t>& characters);
  // Ruby/Sapphire's Battle Tower record with the player's name: the name field
  // where the game code lies, and zeros after Ruby/Sapphire's block.
  save_builder& battle_tower_record();
  // The day of the game's clock of the last daily update (section 2, 0x38
  // after the value).
  save_builder& update_day(std::uint16_t day);
  // The game's clock in section 0: the offset the player set (the cartridge's
  // clock less the game's) at 0x98, the game's time of the last daily update
  // at 0xA0.
  save_builder& clock_offset(game_time offset);
  save_builder& last_update(game_time time);
  // The flag that the player has set the clock: bit 5 of section 2's byte
  // 0x3A6 (Ruby/Sapphire) or 0x402 (Emerald).
  save_builder& clock_set(bool set = true);

  save_builder& game_code(std::uint32_t code);
  save_builder& party_size(std::uint8_t size);
  save_builder& party_pid(unsigned slot, std::uint16_t pid_low);  // slot 1..6
  save_builder& value(std::uint16_t value);
  // The low half of the daily state, the u16 right after the value.
  save_builder& daily_state_low(std::uint16_t low);
  save_builder& pc_record(unsigned record, std::uint16_t pid_low, std::uint8_t presence = 1);
  save_builder& daycare(unsigned which, std::uint16_t pid_low, std::uint8_t presence = 1);
  // One byte of section `id` of the current data slot.
  save_builder& poke(std::size_t id, std::size_t offset, std::uint8_t byte);

  std::vector<std::uint8_t> build() const;

  // Where section `id` of `slot` lies in the built image.
  std::size_t section_offset(slot_id slot, std::size_t id) const;
  // Where the Quorvel value lies in the built image (current data slot).
  std::size_t value_offset_in_image() const;
  std::size_t checksum_offset_in_image() const;
  // Today's daily state of the current data slot: the value, then the u16
  // after it.
  std::uint32_t daily_state() const;

 private:
  struct slot_data {
    std::array<std::array<std::uint8_t, section_bytes>, sections> by_id{};
    std::array<std::uint16_t, sections> ids{};  // by physical index
    std::array<std::uint32_t, sections> save_indexes{};
    std::array<bool, sections> bad_checksums{};  // by id
    bool erased = false;
    bool signed_sections = true;
  };

  // One slot's 14 physical sections as stored.
  std::vector<std::uint8_t> slot_bytes_of(slot_id s) const;

  slot_data& current() { return slots_[static_cast<std::size_t>(current_)]; }
  const slot_data& current() const { return slots_[static_cast<std::size_t>(current_)]; }
  const slot_data& slot(slot_id s) const { return slots_[static_cast<std::size_t>(s)]; }
  slot_data& slot(slot_id s) { return slots_[static_cast<std::size_t>(s)]; }
  void put(std::size_t id, std::size_t offset, std::uint8_t byte);
  void put_u16(std::size_t id, std::size_t offset, std::uint16_t value);
  void put_storage_byte(unsigned record, std::size_t byte, std::uint8_t value);

  std::size_t value_at_;
  std::size_t clock_flag_at_;
  std::size_t daycare_at_[2];
  bool header_ = false;
  std::array<std::uint8_t, header_bytes> header_bytes_{};
  slot_id current_ = slot_id::a;
  std::array<slot_data, 2> slots_{};
  std::vector<std::uint8_t> trailing_;
  std::size_t length_ = 0;         // 0: as built
  std::size_t small_flash_b_ = 0;  // physical sections of slot B written; 0: not a 64 KiB file
  bool small_flash_ = false;
  std::vector<std::uint8_t> footer_;  // the emulator's clock footer; empty: none
};

// How an emulator's savestate begins: a gzip stream, a PNG picture (mGBA's,
// with the state in a chunk of its own) or mGBA's state itself.
enum class savestate_start { gzip, png, mgba };

// A file of 36 KiB that begins as that savestate does, then zeros: what a
// savestate renamed to ".sav" gives the tool.
std::vector<std::uint8_t> savestate_file(savestate_start start);

// A player's name in the game's characters ("MAY").
inline const std::vector<std::uint8_t> default_player_name = {0xC7, 0xBB, 0xD3};

// The save of the whole-course tests, with a match in every place the scan
// looks and the edges around them: Emerald with the No$GBA header, trailing
// bytes and a game code that is a random key; slot B the newer (save index
// 42, slot A 41), its sections rotated by 6; the value C0DE; a party of 4
// whose slot 1 holds 5A31 and slots 3 and 5 C0DE (5 past the party's end);
// C0DE in PC records 99 (presence 0x80) and 347, both cut across two
// sections, and in record 200, absent; C0DE in both Day Care places, the
// first absent. The matches it shows are `everywhere_matches` (expected.h).
save_builder everywhere_save();

// The save of the copies for a later day: Emerald with the value 1111, a party
// of 1 whose slot 1 holds 5A31, today's low half 0B0E and the builder's clock,
// which runs.
save_builder party_of_one();

// That save where no copy for a later day can be made, or only a few: its
// clock not set, stopped (the cartridge read 2000-01-01 00:00:00), its day
// turned since the last update, on day 32765 and on day 32767, the last (with
// a clock set early in 2000, whose 2099 ends after that day), and on day
// 27935 of the builder's clock, whose 2099 ends on day 27937.
struct party_of_one_clocks {
  save_builder not_set;
  save_builder stopped;
  save_builder turned;
  save_builder near_the_end;
  save_builder last_day;
  save_builder near_2099;
};
party_of_one_clocks party_of_one_clock_cases();

// The checksum of a section's data area, folded from its 992 words here
// rather than by the tool.
std::uint16_t reference_checksum(const std::uint8_t* data_area);

// The Quorvel value `day` days after a day with daily state `state`, stepped
// here rather than by the tool.
std::uint16_t reference_value_on_day(std::uint32_t state, unsigned day);
std::uint32_t reference_state_on_day(std::uint32_t state, unsigned day);

}  // namespace quorvel::testing
