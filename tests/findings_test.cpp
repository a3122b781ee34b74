/*
 * Builds save images in memory and checks three steps of the analysis against them: examining a
 * whole save, listing its creatures, and changing its value. The first test runs a table of images
 * through `examine_save`, with or without a game option, and compares outcome, told game, value,
 * matches and new value. The other two map an image with `map_save` first and hand the mapping,
 * with a game's profile, to `examined_creatures` or `change_value`. Expected places, offsets and
 * checksums come from literals and from the builder, not from the code under test.
 */
#include "analysis/findings.h"

#include <gtest/gtest.h>

#include "analysis/value_change.h"
#include "save_builder.h"

namespace quorvel {
namespace {

using testing::save_builder;
using testing::slot_id;

using place = creature_place;

}  // namespace

// Names a place in a failure message.
void PrintTo(const creature_place& p, std::ostream* out) {
  *out << "{kind " << static_cast<int>(p.where) << ", party " << p.party_slot << ", box "
       << p.box.box << "/" << p.box.row << "/" << p.box.slot << ", daycare " << p.daycare << "}";
}

namespace {

// One row of the table, filled by position, so the order of the fields must stay in step with the
// rows below.
struct findings_case {
  const char* name;
  std::vector<std::uint8_t> image;
  std::optional<game_family> option;
  save_outcome outcome;
  // Empty whenever `option` is given, since the game is then not told from the save. It can be set
  // on a refused save too: the party of 0 is still told as Ruby/Sapphire.
  std::optional<game_family> detected;
  // This and the two fields after it are compared only when `outcome` is ready; other rows fill
  // them with zeros and an empty list.
  std::uint16_t value;
  std::vector<creature_place> matches;
  // The PID low half of party slot 1, whether or not that creature matches.
  std::uint16_t new_value;
};

std::vector<findings_case> findings_cases() {
  save_builder everywhere;  // Emerald: header, slot B rotated, a match in every place
  everywhere.noise(99).nocash_header().save_index(slot_id::a, 41).save_index(slot_id::b, 42);
  // Slot B has the higher save index, 42 against 41, and holds the data. With a party of 4, the
  // matching PID planted in slot 5 must not be reported.
  everywhere.rotation(slot_id::b, 6).data_in(slot_id::b).party_size(4).value(0xC0DE);
  everywhere.party_pid(1, 0x5A31).party_pid(3, 0xC0DE).party_pid(5, 0xC0DE);
  // Records count from 0, with 30 to a box and 6 to a row: 99 is 3 * 30 + 9, so box 4, row 2, slot
  // 4. Record 200 and the first Day Care place carry the value too, but their last argument of 0
  // makes them absent.
  everywhere.pc_record(99, 0xC0DE, 0x80).pc_record(347, 0xC0DE).pc_record(200, 0xC0DE, 0);
  everywhere.daycare(1, 0xC0DE, 0).daycare(2, 0xC0DE);

  save_builder ruby(game_family::ruby_sapphire);
  ruby.noise(7).value(0x1234).party_size(3).party_pid(1, 0x4321).party_pid(2, 0x1234);
  // Records 0 and 419 are the two ends of 14 boxes of 30: box 1, row 1, slot 1 and box 14, row 5,
  // slot 6.
  ruby.pc_record(0, 0x1234).pc_record(419, 0x1234).daycare(1, 0x1234);

  // The value planted at both games' offsets tells which profile was read.
  save_builder plain_ruby(game_family::ruby_sapphire);
  // The bytes CD, AB read low byte first give ABCD, the value expected when this save is read as
  // Emerald.
  plain_ruby.value(0x1234).poke(2, 0x464, 0xCD).poke(2, 0x465, 0xAB).party_pid(1, 0x4321);

  save_builder fire_red(game_family::firered_leafgreen);
  // The value equals the PID of party slot 1, so a match is there to find: the run without an
  // option must refuse the save all the same, and the run as Ruby/Sapphire must report it.
  fire_red.value(0x0042).party_pid(1, 0x0042);

  const auto emerald = game_family::emerald;
  const auto ruby_sapphire = game_family::ruby_sapphire;
  return {
      {"every place",
       everywhere.build(),
       std::nullopt,
       save_outcome::ready,
       emerald,
       0xC0DE,
       {place::in_party(3), place::in_box({4, 2, 4}), place::in_box({12, 3, 6}),
        place::at_daycare(2)},
       0x5A31},
      {"the option reads no game code",
       everywhere.build(),
       emerald,
       save_outcome::ready,
       std::nullopt,
       0xC0DE,
       {place::in_party(3), place::in_box({4, 2, 4}), place::in_box({12, 3, 6}),
        place::at_daycare(2)},
       0x5A31},
      {"ruby",
       ruby.build(),
       std::nullopt,
       save_outcome::ready,
       ruby_sapphire,
       0x1234,
       {place::in_party(2), place::in_box({1, 1, 1}), place::in_box({14, 5, 6}),
        place::at_daycare(1)},
       0x4321},
      {"ruby read as emerald",
       plain_ruby.build(),
       emerald,
       save_outcome::ready,
       std::nullopt,
       0xABCD,
       {},
       0x4321},
      {"no match",
       save_builder().value(0xBEEF).party_pid(1, 0x0001).build(),
       std::nullopt,
       save_outcome::ready,
       emerald,
       0xBEEF,
       {},
       0x0001},
      {"fire red",
       fire_red.build(),
       std::nullopt,
       save_outcome::no_quorvel,
       game_family::firered_leafgreen,
       0,
       {},
       0},
      {"fire red read as ruby",
       fire_red.build(),
       ruby_sapphire,
       save_outcome::ready,
       std::nullopt,
       0x0042,
       {place::in_party(1)},
       0x0042},
      {"party of 0",
       save_builder(ruby_sapphire).party_size(0).build(),
       std::nullopt,
       save_outcome::invalid,
       ruby_sapphire,
       0,
       {},
       0},
      {"party of 7",
       save_builder().party_size(7).build(),
       emerald,
       save_outcome::invalid,
       std::nullopt,
       0,
       {},
       0},
      {"sections out of order, no intact slot",
       save_builder()
           .section_ids(slot_id::a, {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
           .unsigned_slot(slot_id::b)
           .build(),
       std::nullopt,
       save_outcome::invalid,
       std::nullopt,
       0,
       {},
       0},
      {"too short",
       save_builder().length(0xEFFF).build(),
       emerald,
       save_outcome::invalid,
       std::nullopt,
       0,
       {},
       0},
      {"empty", {}, std::nullopt, save_outcome::invalid, std::nullopt, 0, {}, 0},
  };
}

TEST(ExamineSave, FindsTheValueAndTheMatchesAsValues) {
  for (const findings_case& c : findings_cases()) {
    const save_findings found = examine_save(byte_view(c.image.data(), c.image.size()), c.option);
    EXPECT_EQ(found.outcome, c.outcome) << c.name;
    EXPECT_EQ(found.detected, c.detected) << c.name;
    // Goes on to the next row, so one refused save does not end the test.
    if (found.outcome != save_outcome::ready) continue;
    EXPECT_EQ(found.value, c.value) << c.name;
    EXPECT_EQ(found.matches, c.matches) << c.name;
    EXPECT_EQ(found.new_value, c.new_value) << c.name;
  }
}

TEST(ExaminedCreatures, PartyWithinTheSizeThenPresentRecordsInScanOrder) {
  save_builder save;
  // Slot 3 has a PID but lies beyond the party size of 2, so it must not be listed.
  save.noise(4).party_size(2).party_pid(1, 0x1111).party_pid(2, 0x2222).party_pid(3, 0x3333);
  save.pc_record(5, 0x0505).pc_record(6, 0x0606, 0).pc_record(400, 0x4000, 0x80);
  save.daycare(2, 0xDC02);
  const auto bytes = save.build();
  const auto mapped = map_save(byte_view(bytes.data(), bytes.size()));
  // Stops the test here if the mapping failed, because `*mapped` is read next.
  ASSERT_TRUE(mapped);
  const auto found = examined_creatures(*mapped, profile_for(game_family::emerald), 2);
  // Must stop the test on a wrong count, since the loop below indexes the five expected entries by
  // the position in `found`.
  ASSERT_EQ(found.size(), 5u);
  const creature expected[] = {{place::in_party(1), 0x1111},
                               {place::in_party(2), 0x2222},
                               {place::in_box({1, 1, 6}), 0x0505},
                               {place::in_box({14, 2, 5}), 0x4000},
                               {place::at_daycare(2), 0xDC02}};
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].place, expected[i].place) << i;
    EXPECT_EQ(found[i].pid_low, expected[i].pid_low) << i;
  }
}

TEST(ChangeValue, SetsTheValueAndTheChecksumOfSection2Only) {
  save_builder save;
  save.noise(8).nocash_header().save_index(slot_id::b, 3).rotation(slot_id::b, 11);
  save.data_in(slot_id::b).value(0x1111).party_pid(1, 0x5A31);
  const auto input = save.build();
  // The change is made in place, so it works on a copy and `input` stays as the base of the
  // expected image.
  std::vector<std::uint8_t> image = input;
  const auto mapped = map_save(byte_view(image.data(), image.size()));
  ASSERT_TRUE(mapped);
  const std::uint16_t checksum = change_value(byte_span(image.data(), image.size()), *mapped,
                                              profile_for(game_family::emerald), 0x5A31);

  std::vector<std::uint8_t> expected = input;
  // Low byte first: 5A31 is stored as 31, 5A.
  expected[save.value_offset_in_image()] = 0x31;
  expected[save.value_offset_in_image() + 1] = 0x5A;
  // Summed after the new value is in place, so that the sum covers it; taken earlier, it would be
  // the checksum of the old data.
  const std::uint16_t sum =
      testing::reference_checksum(expected.data() + save.section_offset(slot_id::b, 2));
  expected[save.checksum_offset_in_image()] = static_cast<std::uint8_t>(sum & 0xFF);
  expected[save.checksum_offset_in_image() + 1] = static_cast<std::uint8_t>(sum >> 8);
  EXPECT_EQ(checksum, sum);
  // Comparing whole images also catches a stray write anywhere else, in the header or in the other
  // slot.
  EXPECT_EQ(image, expected);
}

}  // namespace
}  // namespace quorvel
