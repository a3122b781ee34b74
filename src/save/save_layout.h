#pragma once

// The layout of a Ruby/Sapphire/Emerald save as the tool sees it. Where a
// fact was seen is said beside it; the rest, the No$GBA header aside (no real
// No$GBA file is among the tests), is checked against the real saves of the
// tests and their transcripts.
//
//   file:    [container's own bytes, if any (No$GBA: a 76-byte header)]
//            [flash image] (save/container.h)
//   image:   [slot A: 14 sections][slot B: 14 sections][anything else, kept]
//
//   an image of exactly 64 KiB comes from a 64 KiB flash chip, which repeats
//   past its end: slot B's physical sections 0 and 1 lie at 0xE000 and
//   0xF000, its sections 2 to 13 at 0x0000 to 0xB000 (seen in real 64 KiB
//   files, two of them among the tests' real saves).
//
//   section (4096 bytes, physical order rotated within a slot):
//     0x000  data area, 3968 bytes
//     0xF80  tail, not interpreted
//     0xFF4  u16 section id (0..13; only the low byte counts)
//     0xFF6  u16 checksum of the id's data size (the table below)
//     0xFF8  u32 signature 0x08012025
//     0xFFC  u32 save index (read for physical section 0 of each slot)
//
//   a slot is intact, as the game would load it, when its ids form a rotation
//   and every section bears the signature and the checksum of its data.
//
//   by section id:
//     0       player's name (up to 7 characters, 0xFF after a shorter one)
//             at 0x00; game code (u32) at 0xAC, which Ruby/Sapphire set to 0
//             until the Battle Tower record there holds the player's name;
//             Ruby/Sapphire write zeros from 0x890 to the data's end, where
//             Emerald keeps its Battle Frontier records (both seen in 78 real
//             saves); the game's clock (SaveBlock2 in the decompiled games'
//             include/global.h): at 0x98 the offset the player set
//             (localTimeOffset: the cartridge's clock less the game's), at
//             0xA0 the game's time of its last daily update
//             (lastBerryTreeUpdate), each a clock time (below)
//     1       party size (u8) at 0x234, party records of 100 bytes from 0x238
//     2       the daily state (u32) at the game's offset: its high half, the
//             Quorvel value (u16), first, then its low half (u16), as the
//             games' own code keeps it; 0x38 after the value, the day (u16) of
//             the last daily update (VAR_DAYS); the flag that the player has
//             set the clock (FLAG_SYS_CLOCK_SET), in the game's flag byte
//             (game_profile)
//     4       the two Day Care records at the game's offsets
//     5..13   PC storage: one stream of 420 records of 80 bytes, starting at
//             offset 4 of section 5's data area and cut at each data area's end
//
//   a clock time: s16 days, then s8 hours, s8 minutes, s8 seconds (struct
//   Time, include/global.h)
//
//   a stored record (PC storage and Day Care):
//     0..1    low half of the PID, low byte first
//     18      presence: 0 means the place is empty

#include <cstddef>
#include <cstdint>

namespace quorvel::layout {

// Image and slots.
constexpr std::size_t section_size = 0x1000;
constexpr std::size_t data_area_size = 0xF80;  // 3968
constexpr std::size_t sections_per_slot = 14;
constexpr std::size_t slot_size = section_size * sections_per_slot;  // 0xE000
constexpr std::size_t slot_a = 0;
constexpr std::size_t slot_b = slot_size;

// A 64 KiB flash chip: slot B's physical sections 0 and 1 fill its end, and
// the chip's start holds the rest of them.
constexpr std::size_t small_flash_size = 0x10000;
constexpr std::size_t small_flash_unwrapped = 2;  // physical sections at their own place

// Section footer fields.
constexpr std::size_t section_id_offset = 0xFF4;
constexpr std::size_t section_checksum_offset = 0xFF6;
constexpr std::size_t section_signature_offset = 0xFF8;
constexpr std::uint32_t section_signature = 0x08012025;
constexpr std::size_t save_index_offset = 0xFFC;

// Section ids.
constexpr std::size_t game_info_section = 0;
constexpr std::size_t party_section = 1;
constexpr std::size_t value_section = 2;
constexpr std::size_t daycare_section = 4;
constexpr std::size_t first_storage_section = 5;

// The bytes of each section id that its checksum covers, from the start of its
// data area: the one size a checksum is taken over, when it is checked and when
// it is refreshed.
constexpr std::size_t section_data_sizes[sections_per_slot] = {
    3884, 3968, 3968, 3968, 3848, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 3968, 2000};

constexpr bool data_sizes_fit_the_area() {
  for (std::size_t size : section_data_sizes) {
    if (size > data_area_size) return false;
  }
  return true;
}
static_assert(data_sizes_fit_the_area(), "a section's checksummed data outgrows its data area");

// Section 0.
constexpr std::size_t player_name_offset = 0x00;
constexpr std::size_t game_code_offset = 0xAC;
constexpr std::size_t battle_tower_name_offset = 0xAC;
constexpr std::size_t player_name_length = 7;
constexpr std::uint8_t name_end = 0xFF;
constexpr std::size_t ruby_sapphire_info_end = 0x890;
constexpr std::size_t game_info_data_end = 0xF2C;

// Section 0: the game's clock. The cartridge's clock counts from 2000-01-01
// 00:00:00 as day 1; the game's own clock is the cartridge's less the offset
// (as read in the decompiled games: src/clock.c, src/time_events.c).
constexpr std::size_t clock_offset_offset = 0x98;
constexpr std::size_t last_daily_update_offset = 0xA0;
constexpr std::size_t clock_days_at = 0;   // s16
constexpr std::size_t clock_hours_at = 2;  // s8
constexpr std::size_t clock_minutes_at = 3;
constexpr std::size_t clock_seconds_at = 4;
constexpr std::size_t clock_time_size = 5;

// Section 2: the flag that the player has set the clock, in the profile's byte.
constexpr std::uint8_t clock_set_flag_bit = 0x20;

// Section 1: the party.
constexpr std::size_t party_size_offset = 0x234;
constexpr std::size_t party_records_offset = 0x238;
constexpr std::size_t party_record_size = 100;
constexpr unsigned max_party_size = 6;

// Section 2: the low half of the daily state follows the Quorvel value.
constexpr std::size_t daily_state_low_after_value = 2;
constexpr std::size_t update_day_after_value = 0x38;

// Stored records (and party records, whose first bytes are laid out alike).
constexpr std::size_t pid_low_offset = 0;  // u16, the low half of the PID
constexpr std::size_t pid_low_size = 2;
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
