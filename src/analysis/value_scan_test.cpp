/*
 * Checks which places the scan reports for a save's value, in what order, and that a party size
 * above 6 makes the course invalid. Tests that use scan_of build a save field by field and run the
 * whole course on it; the others call place_of_record, examined_creatures or save_analysis
 * directly. Where a test is about the PC or the Day Care, party slot 1 often gets a PID unlike the
 * value, so that it adds no match of its own.
 */
#include "analysis/value_scan.h"

#include <gtest/gtest.h>

#include "analysis/save_analysis.h"
#include "expected.h"
#include "save_builder.h"

namespace quorvel {
namespace {

using testing::save_builder;
using place = creature_place;

// What the course finds in `save`, read as `family`.
course_findings scan_of(const save_builder& save, game_family family = game_family::emerald) {
  return testing::course_of(save, family);
}

TEST(PartySize, ZeroToSixPass) {
  struct size_case {
    std::uint8_t size;
    bool valid;
  };
  const size_case cases[] = {{0, true},  {1, true},     {6, true},
                             {7, false}, {0x80, false}, {0xFF, false}};
  for (const size_case& c : cases) {
    save_builder save;
    // Bytes 0x235 to 0x237 of section 1 are made nonzero, yet sizes 0, 1 and 6 must still pass: a
    // size read wider than one byte would take them in and come out above 6.
    save.party_size(c.size).poke(1, 0x235, 1).poke(1, 0x236, 0xFF).poke(1, 0x237, 0x80);
    EXPECT_EQ(scan_of(save).outcome, c.valid ? course_outcome::ready : course_outcome::invalid)
        << int(c.size);
  }
}

TEST(ReadValue, TakesTheLowByteFirst) {
  save_builder save;
  // 0x34 + 256 * 0x12 is 0x1234; the bytes taken the other way round would give 0x3412 and leave
  // slot 1 unmatched.
  save.poke(2, 0x464, 0x34).poke(2, 0x465, 0x12).party_pid(1, 0x1234);
  const course_findings found = scan_of(save);
  EXPECT_EQ(found.value, 0x1234);
  EXPECT_EQ(found.matches, std::vector<creature_place>{place::in_party(1)});
}

TEST(ScanMatches, PartySlotsWithinTheSizeOnly) {
  save_builder save;
  save.value(0x4242).party_size(3);
  // All six slots get the value, then slot 2 is put one off. Slots 4 to 6 still hold it but lie
  // past the size of 3, so only 1 and 3 may be reported.
  for (unsigned k = 1; k <= 6; ++k) save.party_pid(k, 0x4242);
  save.party_pid(2, 0x4243);
  EXPECT_EQ(scan_of(save).matches,
            (std::vector<creature_place>{place::in_party(1), place::in_party(3)}));
}

TEST(ScanMatches, AValueOfZeroMatchesZeroPartyRecords) {
  save_builder save;
  // The value is left unset and must read as 0, as must the PIDs of the other five slots. Slot 4's
  // 0x0100 has a zero low byte, so comparing that byte alone would wrongly report it.
  save.party_size(6).party_pid(4, 0x0100);
  EXPECT_EQ(scan_of(save).matches,
            (std::vector<creature_place>{place::in_party(1), place::in_party(2), place::in_party(3),
                                         place::in_party(5), place::in_party(6)}));
}

TEST(PlaceOfRecord, FillsEachBoxRowByRow) {
  struct place_case {
    unsigned record, box, row, slot;
  };
  // Record 99 shows the arithmetic: 99 / 30 is 3, so box 4, with 9 left over; 9 / 6 is 1, so row
  // 2, with 3 left over, so slot 4.
  const place_case cases[] = {{0, 1, 1, 1},  {5, 1, 1, 6},  {6, 1, 2, 1},    {29, 1, 5, 6},
                              {35, 2, 1, 6}, {99, 4, 2, 4}, {347, 12, 3, 6}, {419, 14, 5, 6}};
  for (const place_case& c : cases) {
    // This local hides the file's alias `place` for creature_place inside the loop.
    const box_place place = place_of_record(c.record);
    EXPECT_EQ(place.box, c.box) << c.record;
    EXPECT_EQ(place.row, c.row) << c.record;
    EXPECT_EQ(place.slot, c.slot) << c.record;
  }
}

TEST(ScanMatches, PcRecordsAtTheEdgesOfEachSection) {
  // The first and last records of runs, and the two whose presence byte lies
  // in the next section (99 and 347).
  struct pc_case {
    unsigned record;
    box_place at;
  };
  const pc_case cases[] = {
      {0, {1, 1, 1}},   {49, {2, 4, 2}},   {50, {2, 4, 3}},   {99, {4, 2, 4}},
      {100, {4, 2, 5}}, {347, {12, 3, 6}}, {396, {14, 2, 1}}, {419, {14, 5, 6}},
  };
  for (const pc_case& c : cases) {
    // Any nonzero byte counts as present, 0x80 included, so a test of bit 0 or for exactly 1 would
    // fail here.
    for (std::uint8_t presence : {0x00, 0x01, 0x80, 0xFF}) {
      save_builder save;
      save.noise(c.record).value(0x7E57).party_pid(1, 0x0001).pc_record(c.record, 0x7E57, presence);
      const std::vector<creature_place> expected =
          presence == 0 ? std::vector<creature_place>{}
                        : std::vector<creature_place>{place::in_box(c.at)};
      EXPECT_EQ(scan_of(save).matches, expected)
          << "record " << c.record << " presence " << int(presence);
    }
  }
}

TEST(ScanMatches, ThePresenceByteIsReadWhereTheStreamPutsIt) {
  // Record 99 begins at 0xF74 of section 6; its presence byte is at offset 6 of
  // section 7. The unused tail of section 6 does not decide.
  save_builder save;
  // 0xF86 is 0xF74 + 18, where the presence byte would lie if the record ran on in section 6. A
  // scan that forgot to cross into section 7 would read the 1 there and report the record.
  save.value(0x7E57).pc_record(99, 0x7E57, 0).poke(6, 0xF86, 1);
  EXPECT_TRUE(scan_of(save).matches.empty());
}

TEST(ScanMatches, EveryPcRecordIsVisitedOnceInStorageOrder) {
  save_builder save;
  save.value(0x0BB0).party_pid(1, 1);
  for (unsigned n = 0; n < 420; ++n) save.pc_record(n, 0x0BB0);
  // The list is built from the grid alone, 14 * 5 * 6 = 420 places, without place_of_record.
  // Comparing whole lists catches a record that is skipped, repeated or out of order.
  std::vector<creature_place> expected;
  for (unsigned box = 1; box <= 14; ++box) {
    for (unsigned row = 1; row <= 5; ++row) {
      for (unsigned slot = 1; slot <= 6; ++slot)
        expected.push_back(place::in_box({box, row, slot}));
    }
  }
  EXPECT_EQ(scan_of(save).matches, expected);
}

TEST(ScanMatches, DayCareRecordsNeedPresence) {
  struct daycare_case {
    std::uint8_t first_presence, second_presence;
    std::vector<creature_place> expected;
  };
  // With only the second record present the place must still be 2: the number names the position,
  // not a count of those found.
  const daycare_case cases[] = {
      {1, 0, {place::at_daycare(1)}},
      {0, 1, {place::at_daycare(2)}},
      {1, 0x80, {place::at_daycare(1), place::at_daycare(2)}},
      {0, 0, {}},
  };
  for (game_family family : {game_family::emerald, game_family::ruby_sapphire}) {
    for (const daycare_case& c : cases) {
      save_builder save(family);
      save.noise(3).value(0xDCDC).party_pid(1, 0x0001);
      save.daycare(1, 0xDCDC, c.first_presence).daycare(2, 0xDCDC, c.second_presence);
      EXPECT_EQ(scan_of(save, family).matches, c.expected)
          << int(c.first_presence) << "/" << int(c.second_presence);
    }
  }
}

TEST(ScanMatches, ReportsInOrderPartyStorageDayCare) {
  save_builder save;
  save.noise(11).value(0x5A31).party_size(2).party_pid(1, 0x5A31).party_pid(2, 0x5A31);
  // The fields are set out of order, 419 before 3 and Day Care 2 before 1, so the expected order
  // can come only from the scan.
  save.pc_record(419, 0x5A31).pc_record(3, 0x5A31).daycare(2, 0x5A31).daycare(1, 0x5A31);
  EXPECT_EQ(scan_of(save).matches,
            (std::vector<creature_place>{place::in_party(1), place::in_party(2),
                                         place::in_box({1, 1, 4}), place::in_box({14, 5, 6}),
                                         place::at_daycare(1), place::at_daycare(2)}));
}

TEST(ExaminedCreatures, PartyWithinTheSizeThenPresentRecordsInScanOrder) {
  save_builder save;
  save.noise(4).party_size(2).party_pid(1, 0x1111).party_pid(2, 0x2222).party_pid(3, 0x3333);
  // Slot 3 lies past the party size and record 6 is absent, so neither may appear. Record 400 is
  // 10 places into box 14, which is row 2, slot 5.
  save.pc_record(5, 0x0505).pc_record(6, 0x0606, 0).pc_record(400, 0x4000, 0x80);
  save.daycare(2, 0xDC02);
  const auto bytes = save.build();
  const auto mapped = mapped_save_of(byte_view(bytes.data(), bytes.size()));
  ASSERT_TRUE(mapped);
  const auto found = examined_creatures(*mapped, *game_of(game_family::emerald).profile, 2);
  // Ends the test on a wrong count, since the loop below indexes both lists by the size of
  // `found`.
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

TEST(ScanMatches, WritesNothing) {
  save_builder save;
  save.noise(5).value(0x5A31).party_pid(1, 0x5A31).pc_record(7, 0x5A31).daycare(1, 0x5A31);
  const auto bytes = save.build();
  // The analysis gets a writable span, so it runs on this copy while `bytes` stays as the
  // reference to compare with.
  std::vector<std::uint8_t> image = bytes;
  course_request request;
  request.save_name = "game.sav";
  request.forecast_days = 365;
  const save_analysis analysis(request, {byte_span(image.data(), image.size()), {}, std::nullopt});
  // Three matches, one each from party, PC and Day Care, show that the scan did run before the
  // images are compared.
  EXPECT_EQ(analysis.findings().matches.size(), 3u);
  EXPECT_EQ(image, bytes);
}

}  // namespace
}  // namespace quorvel
