// Writes a set of saves, made with the save builder, into a directory:
// the seed corpus of the fuzz target and the save of tests/disk_faults.sh.
//
//   quorvel_fixture_saves DIR [--sizes]     (DIR is made if it is missing)
//
// em.sav is the one the disk fault tests use: the sample save of the
// end-to-end tests (Emerald, Quorvel value 0777, party slot 1 PID low half
// 5A31, so its copy is em_5A31.sav, a match in the PC). The others cover each game, the header,
// slot B, rotated sections, trailing bytes, matches in every place the scan looks, the Battle
// Tower record, an erased slot and a 64 KiB file, with and without the emulator's clock footer;
// beside them, a save whose two slots are both torn, one whose newest save is torn, an empty
// party, the game's clock in each of its states, a savestate renamed to .sav, and two blank
// files of 128 KiB, one of zeros and one of 0xFF.
//
// --sizes adds em_128k.sav and em_8m.sav: em.sav followed by trailing bytes of a pattern up to
// 128 KiB (the whole flash chip, as an emulator saves it) and up to 8 MiB (their copies are
// em_128k_5A31.sav and em_8m_5A31.sav), for tests of a write that takes a while; they are left
// out of the fuzz corpus.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_save.h"
#include "save_builder.h"
#include "temp_dir.h"

namespace {

using quorvel::game_family;
using quorvel::testing::sample_save;
using quorvel::testing::save_builder;
using quorvel::testing::slot_id;
using quorvel::testing::write_bytes;

struct fixture {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

std::vector<fixture> fixtures() {
  std::vector<fixture> all;

  all.push_back({"em.sav", sample_save().build()});
  // The sample's last update at 20:00:00 on 2024-03-09 by the cartridge's
  // clock, its days turning at 02:30:00: given a file time 90 s later in New
  // York, its day ends in the hour the local clock skips on 2024-03-10.
  all.push_back({"em_summer_jump.sav",
                 sample_save().clock_offset({8835, 2, 30, 0}).last_update({0, 17, 30, 0}).build()});

  // Ruby/Sapphire, slot A, matches in the party, the first and last PC
  // records and the first Day Care place.
  all.push_back({"rs.sav", save_builder(game_family::ruby_sapphire)
                               .noise(7)
                               .save_index(slot_id::a, 9)
                               .save_index(slot_id::b, 8)
                               .value(0x1234)
                               .party_size(3)
                               .party_pid(1, 0x4321)
                               .party_pid(2, 0x1234)
                               .pc_record(0, 0x1234)
                               .pc_record(419, 0x1234)
                               .daycare(1, 0x1234)
                               .build()});

  // Emerald with the No$GBA header, slot B chosen and rotated, trailing
  // bytes, and a match in every place the scan looks.
  all.push_back({"em_header_slot_b.sav", quorvel::testing::everywhere_save().build()});

  // Ruby/Sapphire with the header and slot B, nothing matching.
  all.push_back({"rs_header_slot_b.sav", save_builder(game_family::ruby_sapphire)
                                             .noise(3)
                                             .nocash_header()
                                             .save_index(slot_id::a, 0)
                                             .save_index(slot_id::b, 1)
                                             .rotation(slot_id::b, 13)
                                             .data_in(slot_id::b)
                                             .game_code(0)
                                             .value(0xBEEF)
                                             .party_pid(1, 0x0001)
                                             .build()});

  // Fire Red/Leaf Green: told apart and refused, read with -r.
  all.push_back({"frlg.sav", save_builder(game_family::firered_leafgreen)
                                 .noise(5)
                                 .game_code(1)
                                 .value(0x0042)
                                 .party_pid(1, 0x0042)
                                 .build()});

  // Slot A's save index has wrapped: unsigned comparison keeps slot A.
  all.push_back({"em_index_wrap.sav", save_builder()
                                          .save_index(slot_id::a, 0xFFFFFFFF)
                                          .save_index(slot_id::b, 0)
                                          .rotation(slot_id::a, 1)
                                          .value(0x00FF)
                                          .party_pid(1, 0xFF00)
                                          .pc_record(100, 0x00FF)
                                          .build()});
  // Ruby/Sapphire after the Battle Tower: the record's name where the game code lies.
  all.push_back({"rs_battle_tower.sav", save_builder(game_family::ruby_sapphire)
                                            .battle_tower_record()
                                            .value(0x2468)
                                            .party_size(2)
                                            .party_pid(1, 0x1357)
                                            .daycare(2, 0x2468)
                                            .build()});

  // Saved once: slot A erased, slot B holds the game.
  all.push_back({"em_slot_a_erased.sav", save_builder()
                                             .erased(slot_id::a)
                                             .save_index(slot_id::a, 0xFFFFFFFF)
                                             .save_index(slot_id::b, 1)
                                             .data_in(slot_id::b)
                                             .value(0x7777)
                                             .party_pid(1, 0x7777)
                                             .build()});

  // A 64 KiB flash chip: slot B, the newer, wrapped round over slot A; then the same chip with
  // the emulator's clock footer after it (65,552 bytes), 48 seconds after the clock's last
  // daily update.
  save_builder small_chip;
  small_chip.save_index(slot_id::b, 2)
      .rotation(slot_id::b, 4)
      .small_flash()
      .data_in(slot_id::b)
      .value(0x0B0B)
      .party_pid(1, 0x4242)
      .pc_record(419, 0x0B0B);
  all.push_back({"em_64k_slot_b.sav", small_chip.build()});
  all.push_back({"em_64k_clock.sav", small_chip.emulator_clock(2023, 7, 6, 20, 0, 48).build()});

  // An emulator's savestate (a PNG picture, as mGBA's) renamed to ".sav".
  all.push_back({"state.sav",
                 quorvel::testing::savestate_file(quorvel::testing::savestate_start::png)});

  // Neither slot is one the game would load: section 2 of each is torn.
  all.push_back({"em_both_torn.sav", quorvel::testing::sample_save()
                                         .bad_checksum(slot_id::a, 2)
                                         .bad_checksum(slot_id::b, 2)
                                         .build()});

  // The newest save cut short (section 2 of slot A, the newer, torn): the game loads slot B.
  all.push_back({"em_newest_torn.sav", sample_save().bad_checksum(slot_id::a, 2).build()});

  // Saved before the first creature: a party of none.
  all.push_back({"em_party_empty.sav", sample_save().party_size(0).build()});

  // The game's clock in each state the day line tells apart: never set, not running (the
  // cartridge read 2000-01-01 00:00:00 at the last daily update), its day turned since that
  // update, two days before the game's last day, on it, and past it.
  all.push_back({"em_clock_not_set.sav", sample_save().clock_set(false).build()});
  all.push_back({"em_clock_stopped.sav",
                 sample_save().clock_offset({0, 14, 0, 0}).last_update({0, 10, 0, 0}).build()});
  all.push_back({"em_day_turned.sav", sample_save().last_update({1, 6, 0, 0}).build()});
  all.push_back({"em_near_last_day.sav", sample_save().update_day(32765).build()});
  all.push_back({"em_last_day.sav", sample_save().update_day(32767).build()});
  all.push_back({"em_past_last_day.sav", sample_save().update_day(40000).build()});

  // Blank files, before the first save: a whole flash chip of zeros, and one erased.
  constexpr std::size_t flash_chip = 128u << 10;
  all.push_back({"blank_zeros.sav", std::vector<std::uint8_t>(flash_chip, 0x00)});
  all.push_back({"blank_erased.sav", std::vector<std::uint8_t>(flash_chip, 0xFF)});
  return all;
}

// em.sav with trailing bytes that no two neighbouring pages share, `bytes` in all.
fixture sized_fixture(const char* name, std::size_t bytes) {
  std::vector<std::uint8_t> trailing(bytes - 2 * save_builder::slot_bytes);
  for (std::size_t i = 0; i < trailing.size(); ++i) {
    trailing[i] = static_cast<std::uint8_t>(i * 131 + i / 4096);
  }
  return {name, sample_save().trailing(std::move(trailing)).build()};
}

}  // namespace

int main(int argc, char** argv) {
  const bool sizes = argc == 3 && std::string(argv[2]) == "--sizes";
  if (argc != 2 && !sizes) {
    std::fprintf(stderr, "usage: %s DIR [--sizes]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::vector<fixture> all = fixtures();
  if (sizes) {
    all.push_back(sized_fixture("em_128k.sav", 128u << 10));
    all.push_back(sized_fixture("em_8m.sav", 8u << 20));
  }
  for (const fixture& f : all) {
    if (!write_bytes(dir + "/" + f.name, f.bytes)) {
      std::fprintf(stderr, "%s: cannot write %s/%s\n", argv[0], dir.c_str(), f.name);
      return 1;
    }
  }
  return 0;
}
