/*
 * Checks which stored records the scan reports as matching the save's Quorvel value, and in what
 * words and order. The tests build images with `save_builder`, run a session on each in memory and
 * check the transcript's text; PlaceOfRecord and WritesNothing run no session and call the
 * analysis functions directly. Party records match by PID alone within the party's size, while
 * storage and Day Care records also need a nonzero presence byte.
 */
#include "analysis/value_scan.h"

#include <gtest/gtest.h>

#include "save_builder.h"
#include "session.h"

namespace quorvel {
namespace {

using testing::middle;
using testing::question;
using testing::run_on;
using testing::save_builder;

constexpr char no_match[] = "No Pokemon in the savegame has a matching PID.\n";
constexpr char invalid[] = "This is not a valid Ru/Sa/Em save file!\n";

// What the scan prints for an Emerald save read with "-e", up to the question.
std::string scan_of(const save_builder& save) {
  const std::string text = middle(run_on(save.build(), "-e").transcript);
  // Without a question in the text, `find` gives npos and `substr` keeps it all, so an unexpected
  // message shows up in the comparison.
  return text.substr(0, text.find("\nDo you want"));
}

TEST(PartySize, OnlyOneToSixPass) {
  struct size_case {
    std::uint8_t size;
    bool valid;
  };
  const size_case cases[] = {{0, false}, {1, true},     {6, true},
                             {7, false}, {0x80, false}, {0xFF, false}};
  for (const size_case& c : cases) {
    save_builder save;
    // The bytes at 0x235 to 0x237 are nonzero in each case, so sizes 1 and 6 pass only if those
    // bytes are not taken as part of the size.
    save.party_size(c.size).poke(1, 0x235, 1).poke(1, 0x236, 0xFF).poke(1, 0x237, 0x80);
    const std::string text = middle(run_on(save.build(), "-e").transcript);
    if (c.valid) {
      // `rfind` from position 0 can match only at the start; the rest of the text, with any match
      // lines, is left to other tests.
      EXPECT_EQ(text.rfind("\nQuorvel Value: 0000\n\n", 0), 0u) << int(c.size);
    } else {
      EXPECT_EQ(text, invalid) << int(c.size);
    }
  }
}

TEST(ReportValue, ShowsTheHighByteFirst) {
  save_builder save;
  // The value is poked byte by byte, low byte first: 0x34 then 0x12 must print as 1234, and 0x0A
  // then 0x00 as 000A, with its leading zeros.
  save.poke(2, 0x464, 0x34).poke(2, 0x465, 0x12).party_pid(1, 0x1234);
  EXPECT_EQ(scan_of(save),
            "\nQuorvel Value: 1234\n\nThe Pokemon in slot 1 in your party has a matching PID!\n");
  save.poke(2, 0x464, 0x0A).poke(2, 0x465, 0x00).party_pid(1, 0);
  EXPECT_EQ(scan_of(save), std::string("\nQuorvel Value: 000A\n\n") + no_match);
}

TEST(ScanMatches, PartySlotsWithinTheSizeOnly) {
  save_builder save;
  save.value(0x4242).party_size(3);
  for (unsigned k = 1; k <= 6; ++k) save.party_pid(k, 0x4242);
  // Slot 2 differs from the value in one bit, and slots 4 to 6 hold the value but lie past the
  // size of 3, so slots 1 and 3 remain.
  save.party_pid(2, 0x4243);
  EXPECT_EQ(scan_of(save),
            "\nQuorvel Value: 4242\n\n"
            "The Pokemon in slot 1 in your party has a matching PID!\n"
            "The Pokemon in slot 3 in your party has a matching PID!\n");
}

TEST(ScanMatches, AValueOfZeroMatchesZeroPartyRecords) {
  save_builder save;
  // 0x0100 has a zero low byte, so slot 4 drops out only if both bytes are compared. The zeroed
  // storage records stay unreported because their presence is 0.
  save.party_size(6).party_pid(4, 0x0100);
  EXPECT_EQ(scan_of(save),
            "\nQuorvel Value: 0000\n\n"
            "The Pokemon in slot 1 in your party has a matching PID!\n"
            "The Pokemon in slot 2 in your party has a matching PID!\n"
            "The Pokemon in slot 3 in your party has a matching PID!\n"
            "The Pokemon in slot 5 in your party has a matching PID!\n"
            "The Pokemon in slot 6 in your party has a matching PID!\n");
}

TEST(PlaceOfRecord, FillsEachBoxRowByRow) {
  struct place_case {
    unsigned record, box, row, slot;
  };
  // A box is 5 rows of 6, and places count from 1. Record 347 is 11 * 30 + 17, hence box 12; 17 is
  // 2 * 6 + 5, hence row 3, slot 6.
  const place_case cases[] = {{0, 1, 1, 1},  {5, 1, 1, 6},  {6, 1, 2, 1},    {29, 1, 5, 6},
                              {35, 2, 1, 6}, {99, 4, 2, 4}, {347, 12, 3, 6}, {419, 14, 5, 6}};
  for (const place_case& c : cases) {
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
    const char* place;
  };
  const pc_case cases[] = {
      {0, "box 1, row 1, slot 1"},    {49, "box 2, row 4, slot 2"},
      {50, "box 2, row 4, slot 3"},   {99, "box 4, row 2, slot 4"},
      {100, "box 4, row 2, slot 5"},  {347, "box 12, row 3, slot 6"},
      {396, "box 14, row 2, slot 1"}, {419, "box 14, row 5, slot 6"},
  };
  for (const pc_case& c : cases) {
    for (std::uint8_t presence : {0x00, 0x01, 0x80, 0xFF}) {
      save_builder save;
      // `noise` comes first because it overwrites the slots and empties the stored records; the
      // party's one PID is then set apart from the value, so that only the record under test can
      // match.
      save.noise(c.record).value(0x7E57).party_pid(1, 0x0001).pc_record(c.record, 0x7E57, presence);
      const std::string expected =
          presence == 0 ? std::string(no_match)
                        : std::string("The Pokemon in ") + c.place + " has a matching PID!\n";
      EXPECT_EQ(scan_of(save), "\nQuorvel Value: 7E57\n\n" + expected)
          << "record " << c.record << " presence " << int(presence);
    }
  }
}

TEST(ScanMatches, ThePresenceByteIsReadWhereTheStreamPutsIt) {
  // Record 99 begins at 0xF74 of section 6; its presence byte is at offset 6 of
  // section 7. The unused tail of section 6 does not decide.
  save_builder save;
  // The presence byte is 0x12 into the record: 0xF74 + 0x12 = 0xF86, which is 6 past the data
  // area's end at 0xF80. The poke puts a 1 where a read running straight on would land, while the
  // real byte is 0.
  save.value(0x7E57).pc_record(99, 0x7E57, 0).poke(6, 0xF86, 1);
  EXPECT_EQ(scan_of(save), std::string("\nQuorvel Value: 7E57\n\n") + no_match);
}

TEST(ScanMatches, EveryPcRecordIsVisitedOnceInStorageOrder) {
  save_builder save;
  save.value(0x0BB0).party_pid(1, 1);
  for (unsigned n = 0; n < 420; ++n) save.pc_record(n, 0x0BB0);
  const std::string text = scan_of(save);
  std::string expected = "\nQuorvel Value: 0BB0\n\n";
  // Comparing the whole text catches a record that is skipped, repeated or out of order. The
  // places come from `place_of_record` itself, so their numbering rests on the PlaceOfRecord test.
  for (unsigned n = 0; n < 420; ++n) {
    const box_place p = place_of_record(n);
    expected += "The Pokemon in box " + std::to_string(p.box) + ", row " + std::to_string(p.row) +
                ", slot " + std::to_string(p.slot) + " has a matching PID!\n";
  }
  EXPECT_EQ(text, expected);
}

TEST(ScanMatches, DayCareRecordsNeedPresence) {
  constexpr char first[] = "The first Pokemon at the Day Care has a matching PID!\n";
  constexpr char second[] = "The second Pokemon at the Day Care has a matching PID!\n";
  struct daycare_case {
    std::uint8_t first_presence, second_presence;
    std::string expected;
  };
  const daycare_case cases[] = {
      {1, 0, first},
      {0, 1, second},
      {1, 0x80, std::string(first) + second},
      {0, 0, no_match},
  };
  // Both families run because the builder keeps the Day Care offsets per layout; the option passed
  // to the tool has to agree with the layout.
  for (game_family family : {game_family::emerald, game_family::ruby_sapphire}) {
    for (const daycare_case& c : cases) {
      save_builder save(family);
      save.noise(3).value(0xDCDC).party_pid(1, 0x0001);
      save.daycare(1, 0xDCDC, c.first_presence).daycare(2, 0xDCDC, c.second_presence);
      const std::string text =
          middle(run_on(save.build(), family == game_family::emerald ? "-e" : "-r").transcript);
      EXPECT_EQ(text.substr(0, text.find("\nDo you want")),
                "\nQuorvel Value: DCDC\n\n" + c.expected)
          << int(c.first_presence) << "/" << int(c.second_presence);
    }
  }
}

TEST(ScanMatches, ReportsInOrderPartyStorageDayCare) {
  save_builder save;
  save.noise(11).value(0x5A31).party_size(2).party_pid(1, 0x5A31).party_pid(2, 0x5A31);
  // Records are set in reverse, 419 before 3 and the second Day Care place before the first, so
  // the expected order can come only from the scan.
  save.pc_record(419, 0x5A31).pc_record(3, 0x5A31).daycare(2, 0x5A31).daycare(1, 0x5A31);
  EXPECT_EQ(scan_of(save),
            "\nQuorvel Value: 5A31\n\n"
            "The Pokemon in slot 1 in your party has a matching PID!\n"
            "The Pokemon in slot 2 in your party has a matching PID!\n"
            "The Pokemon in box 1, row 1, slot 4 has a matching PID!\n"
            "The Pokemon in box 14, row 5, slot 6 has a matching PID!\n"
            "The first Pokemon at the Day Care has a matching PID!\n"
            "The second Pokemon at the Day Care has a matching PID!\n");
}

TEST(ScanMatches, WritesNothing) {
  save_builder save;
  save.noise(5).value(0x5A31).party_pid(1, 0x5A31).pc_record(7, 0x5A31).daycare(1, 0x5A31);
  const auto bytes = save.build();
  // The scan reads this copy in place, and `bytes` stays aside as the reference.
  std::vector<std::uint8_t> image = bytes;
  const auto mapped = map_save(byte_view(image.data(), image.size()));
  ASSERT_TRUE(mapped);
  const game_profile profile = profile_for(game_family::emerald);
  const auto matches =
      scan_matches(*mapped, profile, read_value(*mapped, profile), *check_party_size(*mapped));
  // Finding record 7 (box 1, row 2, slot 2) shows that the scan did reach storage, so the
  // unchanged image is not the result of a scan that did nothing.
  EXPECT_NE(std::find(matches.begin(), matches.end(), creature_place::in_box({1, 2, 2})),
            matches.end());
  EXPECT_EQ(image, bytes);
}

}  // namespace
}  // namespace quorvel
