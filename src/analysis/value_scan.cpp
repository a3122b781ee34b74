#include "analysis/value_scan.h"

#include <array>
#include <cstddef>

#include "save/save_layout.h"

namespace quorvel {

namespace {

// A record may begin near the end of one section's data area and go on in the
// next: byte k of record n lies at stream offset 4 + 80 n + k, counted through
// the data areas of sections 5 to 13 laid end to end. Checked against the real
// saves' transcripts: a real Ruby holds a creature in box 4, row 2, slot 4,
// whose presence byte lies in the next section.
struct stream_place {
  std::size_t section;
  std::size_t offset;
};

constexpr stream_place storage_place(unsigned record, std::size_t byte) {
  const std::size_t at = layout::storage_stream_start + layout::stored_record_size * record + byte;
  return {layout::first_storage_section + at / layout::data_area_size, at % layout::data_area_size};
}

// The sections of PC storage, found once for the 420 records read from them.
constexpr std::size_t storage_sections = layout::sections_per_slot - layout::first_storage_section;
using storage_blocks = std::array<byte_view, storage_sections>;

storage_blocks storage_of(const mapped_save& save) {
  storage_blocks blocks;
  for (std::size_t i = 0; i < storage_sections; ++i) {
    blocks[i] = save.section(layout::first_storage_section + i);
  }
  return blocks;
}

// The block of `storage` that holds `place`; an empty one past the last.
byte_view storage_block(const storage_blocks& storage, const stream_place& place) {
  const std::size_t i = place.section - layout::first_storage_section;
  return i < storage.size() ? storage[i] : byte_view();
}

std::uint8_t storage_byte(const storage_blocks& storage, unsigned record, std::size_t byte) {
  const stream_place place = storage_place(record, byte);
  return storage_block(storage, place).u8(place.offset);
}

// The PID low half of every record lies within one data area, since the
// records begin at offsets that are multiples of 4, as the data area's size is.
constexpr bool pid_low_halves_are_whole() {
  for (unsigned record = 0; record < layout::storage_records; ++record) {
    const std::size_t last_byte = layout::pid_low_offset + layout::pid_low_size - 1;
    if (storage_place(record, last_byte).section !=
        storage_place(record, layout::pid_low_offset).section) {
      return false;
    }
  }
  return true;
}
static_assert(pid_low_halves_are_whole(), "a PID low half is cut between two sections");

std::uint16_t storage_pid_low(const storage_blocks& storage, unsigned record) {
  const stream_place place = storage_place(record, layout::pid_low_offset);
  return storage_block(storage, place).u16(place.offset);
}

// The Day Care record at `offset` of section 4, if its place is not empty.
void add_daycare(std::vector<creature>& found, const mapped_save& save, std::size_t offset,
                 unsigned which) {
  const byte_view record =
      save.section(layout::daycare_section).sub(offset, layout::stored_record_size);
  if (record.u8(layout::presence_byte) == 0) return;
  found.push_back({creature_place::at_daycare(which), pid_low(record)});
}

}  // namespace

box_place place_of_record(unsigned record) {
  const unsigned position = record % layout::records_per_box;
  return {record / layout::records_per_box + 1, position / layout::box_columns + 1,
          position % layout::box_columns + 1};
}

creature_place creature_place::in_party(unsigned slot) {
  creature_place place;
  place.where = kind::party;
  place.party_slot = slot;
  return place;
}

creature_place creature_place::in_box(box_place at) {
  creature_place place;
  place.where = kind::box;
  place.box = at;
  return place;
}

creature_place creature_place::at_daycare(unsigned which) {
  creature_place place;
  place.where = kind::daycare;
  place.daycare = which;
  return place;
}

bool operator==(const creature_place& a, const creature_place& b) {
  return a.where == b.where && a.party_slot == b.party_slot && a.box.box == b.box.box &&
         a.box.row == b.box.row && a.box.slot == b.box.slot && a.daycare == b.daycare;
}

std::uint16_t pid_low(byte_view record) { return record.u16(layout::pid_low_offset); }

std::optional<unsigned> party_size_of(const mapped_save& save) {
  const unsigned size = save.section(layout::party_section).u8(layout::party_size_offset);
  if (size > layout::max_party_size) return std::nullopt;
  return size;
}

std::uint16_t read_value(const mapped_save& save, const game_profile& profile) {
  return save.section(layout::value_section).u16(profile.value_offset);
}

std::vector<creature> examined_creatures(const mapped_save& save, const game_profile& profile,
                                         unsigned party_size) {
  std::vector<creature> found;
  constexpr std::size_t daycare_places = 2;
  found.reserve(party_size + layout::storage_records + daycare_places);
  const byte_view party = save.section(layout::party_section);
  for (unsigned k = 0; k < party_size; ++k) {
    const byte_view record = party.sub(layout::party_records_offset + layout::party_record_size * k,
                                       layout::party_record_size);
    found.push_back({creature_place::in_party(k + 1), pid_low(record)});
  }

  const storage_blocks storage = storage_of(save);
  for (unsigned record = 0; record < layout::storage_records; ++record) {
    if (storage_byte(storage, record, layout::presence_byte) == 0) continue;
    found.push_back(
        {creature_place::in_box(place_of_record(record)), storage_pid_low(storage, record)});
  }

  add_daycare(found, save, profile.daycare_first, 1);
  add_daycare(found, save, profile.daycare_second, 2);
  return found;
}

std::vector<creature_place> matching_places(const std::vector<creature>& creatures,
                                            std::uint16_t value) {
  std::vector<creature_place> matches;
  for (const creature& c : creatures) {
    if (c.pid_low == value) matches.push_back(c.place);
  }
  return matches;
}

}  // namespace quorvel
