#include "analysis/value_scan.h"

#include <array>
#include <cstddef>

#include "console/console.h"
#include "console/run.h"
#include "save/save_image.h"
#include "save/save_layout.h"

namespace quorvel {

namespace {

// The PC storage as runs of records that begin in one section: the offset of
// the first record of the run in that section and the run's last index. The
// scan visits the records in this order, which is storage order.
struct storage_run {
  std::size_t section;
  std::size_t first_offset;
  unsigned last_index;
};

constexpr std::array<storage_run, 9> storage_runs{{
    {5, 0x004, 49},
    {6, 0x024, 49},
    {7, 0x044, 48},
    {8, 0x014, 49},
    {9, 0x034, 48},
    {10, 0x004, 49},
    {11, 0x024, 49},
    {12, 0x044, 48},
    {13, 0x014, 22},
}};

// A record may begin near the end of one section's data area and go on in the
// next: byte k of record n lies at stream offset 4 + 80 n + k, counted through
// the data areas of sections 5 to 13 laid end to end.
struct stream_place {
  std::size_t section;
  std::size_t offset;
};

constexpr stream_place storage_place(unsigned record, std::size_t byte) {
  const std::size_t at = layout::storage_stream_start + layout::stored_record_size * record + byte;
  return {layout::first_storage_section + at / layout::section_data_size,
          at % layout::section_data_size};
}

// The run table must describe the stream: each run begins where the stream
// puts its first record, and the runs hold the whole PC.
constexpr bool runs_follow_stream() {
  unsigned record = 0;
  for (const storage_run& run : storage_runs) {
    const stream_place first = storage_place(record, 0);
    if (first.section != run.section || first.offset != run.first_offset) return false;
    record += run.last_index + 1;
  }
  return record == layout::storage_records;
}
static_assert(runs_follow_stream(), "storage runs disagree with the storage stream");

std::uint8_t storage_byte(const run_state& run, unsigned record, std::size_t byte) {
  const stream_place place = storage_place(record, byte);
  return section_at(run.image.view(), run.slot_base, run.sections, place.section).u8(place.offset);
}

bool matches(std::uint8_t low, std::uint8_t high, std::uint16_t value) {
  return low == (value & 0xFF) && high == (value >> 8);
}

byte_view section(const run_state& run, std::size_t id) {
  return section_at(run.image.view(), run.slot_base, run.sections, id);
}

// A Day Care record counts when it is present and its PID low half matches.
bool daycare_matches(const run_state& run, std::size_t offset, std::uint16_t value) {
  const byte_view record =
      section(run, layout::daycare_section).sub(offset, layout::stored_record_size);
  return record.u8(layout::presence_byte) != 0 && pid_low(record) == value;
}

}  // namespace

box_place place_of_record(unsigned record) {
  const unsigned position = record % layout::records_per_box;
  return {record / layout::records_per_box + 1, position / layout::box_columns + 1,
          position % layout::box_columns + 1};
}

std::uint16_t pid_low(byte_view record) {
  return static_cast<std::uint16_t>(record.u8(layout::pid_low_byte) |
                                    record.u8(layout::pid_high_byte) << 8);
}

std::optional<unsigned> check_party_size(const run_state& run) {
  const unsigned size = section(run, layout::party_section).u8(layout::party_size_offset);
  if (size < 1 || size > layout::max_party_size) return std::nullopt;
  return size;
}

std::uint16_t report_value(const run_state& run, console& out) {
  const byte_view values = section(run, layout::value_section);
  const std::uint8_t low = values.u8(run.profile.value_offset);
  const std::uint8_t high = values.u8(run.profile.value_offset + 1);
  out.print(format("\nQuorvel Value: %02X%02X\n\n", high, low));
  return static_cast<std::uint16_t>(low | high << 8);
}

void scan_matches(const run_state& run, console& out, std::uint16_t value, unsigned party_size) {
  bool match_found = false;

  const byte_view party = section(run, layout::party_section);
  for (unsigned k = 0; k < party_size; ++k) {
    const byte_view record = party.sub(layout::party_records_offset + layout::party_record_size * k,
                                       layout::party_record_size);
    if (pid_low(record) == value) {
      out.print(format("The Pokemon in slot %u in your party has a matching PID!\n", k + 1));
      match_found = true;
    }
  }

  unsigned record = 0;
  for (const storage_run& storage : storage_runs) {
    for (unsigned i = 0; i <= storage.last_index; ++i, ++record) {
      if (storage_byte(run, record, layout::presence_byte) == 0) continue;
      if (!matches(storage_byte(run, record, layout::pid_low_byte),
                   storage_byte(run, record, layout::pid_high_byte), value)) {
        continue;
      }
      const box_place place = place_of_record(record);
      out.print(format("The Pokemon in box %u, row %u, slot %u has a matching PID!\n", place.box,
                       place.row, place.slot));
      match_found = true;
    }
  }

  if (daycare_matches(run, run.profile.daycare_first, value)) {
    print_line(out, "The first Pokemon at the Day Care has a matching PID!");
    match_found = true;
  }
  if (daycare_matches(run, run.profile.daycare_second, value)) {
    print_line(out, "The second Pokemon at the Day Care has a matching PID!");
    match_found = true;
  }

  if (!match_found) print_line(out, "No Pokemon in the savegame has a matching PID.");
}

}  // namespace quorvel
