#pragma once

// Builds save images for the tests: header or none, each slot's save index,
// the rotation and ids of its sections, and the game data (game code, party,
// Quorvel value, PC storage, Day Care). The offsets here are written out
// independently of the tool's own tables, so that a test compares two
// descriptions of the format.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "save/game_profile.h"

namespace quorvel::testing {

enum class slot_id { a, b };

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
  // every stored record (presence 0) and sets a party of one; the game code
  // stays as it was. Call it first.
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
  };

  slot_data& current() { return slots_[static_cast<std::size_t>(current_)]; }
  const slot_data& current() const { return slots_[static_cast<std::size_t>(current_)]; }
  const slot_data& slot(slot_id s) const { return slots_[static_cast<std::size_t>(s)]; }
  slot_data& slot(slot_id s) { return slots_[static_cast<std::size_t>(s)]; }
  void put(std::size_t id, std::size_t offset, std::uint8_t byte);
  void put_u16(std::size_t id, std::size_t offset, std::uint16_t value);
  void put_storage_byte(unsigned record, std::size_t byte, std::uint8_t value);

  std::size_t value_at_;
  std::size_t daycare_at_[2];
  bool header_ = false;
  std::array<std::uint8_t, header_bytes> header_bytes_{};
  slot_id current_ = slot_id::a;
  std::array<slot_data, 2> slots_{};
  std::vector<std::uint8_t> trailing_;
  std::size_t length_ = 0;  // 0: as built
};

// The checksum of a section's data area, folded from its 992 words here
// rather than by the tool.
std::uint16_t reference_checksum(const std::uint8_t* data_area);

// The Quorvel value `day` days after a day with daily state `state`, stepped
// here rather than by the tool.
std::uint16_t reference_value_on_day(std::uint32_t state, unsigned day);

}  // namespace quorvel::testing
