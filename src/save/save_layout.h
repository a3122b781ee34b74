#pragma once

// The layout of a Ruby/Sapphire/Emerald save as the tool sees it.
//
//   image:   [No$GBA header, 76 bytes, only if it starts with "Nocash"]
//            [slot A: 14 sections][slot B: 14 sections][anything else, kept]
//
//   section (4096 bytes, physical order rotated within a slot):
//     0x000  data area, 3968 bytes
//     0xF80  tail, not interpreted
//     0xFF4  u16 section id (0..13; only the low byte counts)
//     0xFF6  u16 checksum of the data area
//     0xFF8  4 bytes, not interpreted
//     0xFFC  u32 save index (read for physical section 0 of each slot)
//
//   by section id:
//     0       game code (u32) at 0xAC
//     1       party size (u8) at 0x234, party records of 100 bytes from 0x238
//     2       the daily state (u32) at the game's offset: its high half, the
//             Quorvel value (u16), first, then its low half (u16)
//     4       the two Day Care records at the game's offsets
//     5..13   PC storage: one stream of 420 records of 80 bytes, starting at
//             offset 4 of section 5's data area and cut at each data area's end
//
//   a stored record (PC storage and Day Care):
//     0..1    low half of the PID, low byte first
//     18      presence: 0 means the place is empty

#include <cstddef>
#include <cstdint>

namespace quorvel::layout {

// Image and slots.
constexpr char nocash_magic[] = {'N', 'o', 'c', 'a', 's', 'h'};
constexpr std::size_t nocash_magic_size = sizeof nocash_magic;
constexpr std::size_t nocash_header_size = 76;

constexpr std::size_t section_size = 0x1000;
constexpr std::size_t section_data_size = 0xF80;  // 3968
constexpr std::size_t sections_per_slot = 14;
constexpr std::size_t slot_size = section_size * sections_per_slot;  // 0xE000

// Section footer fields.
constexpr std::size_t section_id_offset = 0xFF4;
constexpr std::size_t section_checksum_offset = 0xFF6;
constexpr std::size_t save_index_offset = 0xFFC;

// Section ids.
constexpr std::size_t game_info_section = 0;
constexpr std::size_t party_section = 1;
constexpr std::size_t value_section = 2;
constexpr std::size_t daycare_section = 4;
constexpr std::size_t first_storage_section = 5;

// Section 0.
constexpr std::size_t game_code_offset = 0xAC;

// Section 1: the party.
constexpr std::size_t party_size_offset = 0x234;
constexpr std::size_t party_records_offset = 0x238;
constexpr std::size_t party_record_size = 100;
constexpr unsigned max_party_size = 6;

// Section 2: the low half of the daily state follows the Quorvel value.
constexpr std::size_t daily_state_low_after_value = 2;

// Stored records.
constexpr std::size_t pid_low_byte = 0;
constexpr std::size_t pid_high_byte = 1;
constexpr std::size_t presence_byte = 18;
constexpr std::size_t stored_record_size = 80;

// PC storage: the stream through sections 5 to 13.
constexpr std::size_t storage_stream_start = 4;
constexpr unsigned storage_boxes = 14;
constexpr unsigned box_rows = 5;
constexpr unsigned box_columns = 6;
constexpr unsigned records_per_box = box_rows * box_columns;
constexpr unsigned storage_records = storage_boxes * records_per_box;  // 420

}  // namespace quorvel::layout
