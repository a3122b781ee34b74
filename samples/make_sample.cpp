// Writes the sample save that the README's first command runs the tool on: an
// Emerald save as the game writes it (both slots whole, with signatures and
// checksums, slot A the newer; empty places zero), whose PC holds a creature
// matching the Quorvel value, and two creatures that match on later days (the
// README's forecast). It is made with the tests' fixture builder, so that no
// game data is shipped.
//
//   make_sample OUTPUT [SIZE]
//
// SIZE (bytes, default 131072: a whole 128 KiB flash save) pads the file with
// zeros after the two save slots, so that the benchmark can make larger files
// of the same save.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "save_builder.h"

namespace {

constexpr std::size_t flash_save_bytes = 128 * 1024;

constexpr std::uint16_t sample_value = 0x2F8A;
constexpr std::uint16_t sample_state_low = 0x6B1D;  // the rest of today's daily state
constexpr std::uint16_t sample_day = 412;           // of the game's clock
constexpr std::uint16_t older_slot_value = 0x1C4E;  // the save before, in slot B
constexpr std::uint8_t party_size = 3;
constexpr std::uint16_t party_slot_1_pid = 0x91D3;
constexpr unsigned matching_pc_record = 47;  // box 2, row 3, slot 6

// Creatures that match on later days, for the forecast: party slot 2 in 12
// days, and a creature in box 7, row 4, slot 3 in 150 days.
constexpr unsigned party_slot_2_day = 12;
constexpr unsigned later_pc_record = 200;
constexpr unsigned later_pc_day = 150;

int fail(const char* what, const char* path) {
  std::fprintf(stderr, "make_sample: %s %s: %s\n", what, path, std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using quorvel::testing::save_builder;
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_sample OUTPUT [SIZE]\n");
    return 2;
  }
  std::size_t size = flash_save_bytes;
  if (argc == 3) {
    char* end = nullptr;
    const unsigned long long asked = std::strtoull(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || asked < 2 * save_builder::slot_bytes) {
      std::fprintf(stderr, "make_sample: SIZE must be a number of bytes of at least %zu\n",
                   2 * save_builder::slot_bytes);
      return 2;
    }
    size = static_cast<std::size_t>(asked);
  }

  save_builder save;
  // The save before this one, in slot B: the day before, fewer creatures.
  save.save_index(quorvel::testing::slot_id::a, 38)
      .save_index(quorvel::testing::slot_id::b, 37)
      .data_in(quorvel::testing::slot_id::b)
      .value(older_slot_value)
      .update_day(sample_day - 1)
      .party_size(2)
      .party_pid(1, party_slot_1_pid)
      .data_in(quorvel::testing::slot_id::a);
  // The builder's clock, its last daily update on the sample's day: the same
  // moment on the cartridge's clock, so the day still turns at 14:00:00.
  const auto offset = quorvel::testing::default_clock_offset;
  save.clock_offset({static_cast<std::int16_t>(offset.days - sample_day), offset.hours,
                     offset.minutes, offset.seconds})
      .last_update({static_cast<std::int16_t>(sample_day),
                    quorvel::testing::default_last_update.hours,
                    quorvel::testing::default_last_update.minutes,
                    quorvel::testing::default_last_update.seconds});
  save.value(sample_value)
      .daily_state_low(sample_state_low)
      .update_day(sample_day)
      .party_size(party_size)
      .party_pid(1, party_slot_1_pid)
      .pc_record(matching_pc_record, sample_value)
      .length(size);
  const std::uint32_t today = save.daily_state();
  save.party_pid(2, quorvel::testing::reference_value_on_day(today, party_slot_2_day))
      .pc_record(later_pc_record, quorvel::testing::reference_value_on_day(today, later_pc_day));
  const std::vector<std::uint8_t> image = save.build();

  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return fail("cannot create", argv[1]);
  const bool written = std::fwrite(image.data(), 1, image.size(), out) == image.size();
  if (std::fclose(out) != 0 || !written) return fail("cannot write", argv[1]);
  return 0;
}
