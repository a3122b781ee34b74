#include "save/slots.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "save/container.h"
#include "save_builder.h"

namespace quorvel {
namespace {

using testing::save_builder;
using testing::slot_id;

byte_view view_of(const std::vector<std::uint8_t>& bytes) {
  return byte_view(bytes.data(), bytes.size());
}

// A file built for a test and the flash image its container holds.
struct opened_file {
  std::vector<std::uint8_t> file;
  flash_image flash;

  explicit opened_file(std::vector<std::uint8_t> bytes)
      : file(std::move(bytes)), flash(decode_container(byte_span(file.data(), file.size()))) {}
  opened_file(const opened_file&) = delete;
  opened_file& operator=(const opened_file&) = delete;

  byte_view image() const { return flash.bytes.view(); }
  // Where `offset` of the image lies in the file.
  std::size_t in_file(std::size_t offset) const {
    return static_cast<std::size_t>(image().data() - file.data()) + offset;
  }
};

// The section map of the slot that starts at `slot_base`, if its ids are in order.
std::optional<section_map> map_of(byte_view image, std::size_t slot_base) {
  return section_map_of(image, physical_sections(image, slot_base));
}

struct slot_case {
  std::uint32_t index_a;
  std::uint32_t index_b;
  bool header;
  std::size_t expected;
};

TEST(NewestSlot, TakesTheGreaterIndexUnsigned) {
  const slot_case cases[] = {
      {5, 6, false, 0xE000},
      {6, 5, false, 0},
      {7, 7, false, 0},
      {0xFFFFFFFF, 0, false, 0},
      {0, 0xFFFFFFFF, false, 0xE000},
      {0x7FFFFFFF, 0x80000000, false, 0xE000},
      {5, 6, true, 0xE04C},
      {6, 5, true, 76},
  };
  for (const slot_case& c : cases) {
    const opened_file opened(save_builder()
                                 .nocash_header(c.header)
                                 .save_index(slot_id::a, c.index_a)
                                 .save_index(slot_id::b, c.index_b)
                                 .build());
    const std::optional<std::size_t> slot = newest_slot(opened.image());
    ASSERT_TRUE(slot);
    EXPECT_EQ(opened.in_file(*slot), c.expected)
        << c.index_a << " vs " << c.index_b << (c.header ? " with header" : "");
  }
}

TEST(NewestSlot, ComparesOnlyThePhysicalFirstSections) {
  // Slot B's section of id 0 stands at physical 3 and bears a greater index,
  // but only the two physical sections 0 are compared.
  const auto image = save_builder()
                         .save_index(slot_id::a, 9)
                         .rotation(slot_id::b, 3)
                         .save_index(slot_id::b, 8)
                         .physical_save_index(slot_id::b, 3, 10)
                         .build();
  EXPECT_EQ(newest_slot(view_of(image)), 0u);
}

TEST(NewestSlot, RefusesAnImageWithoutRoomForBothIndexes) {
  for (bool header : {false, true}) {
    const std::size_t needed = (header ? 76 : 0) + 0xF000;
    const auto full = save_builder().nocash_header(header).build();
    const opened_file shorter(std::vector<std::uint8_t>(full.begin(), full.begin() + needed - 1));
    const opened_file exact(std::vector<std::uint8_t>(full.begin(), full.begin() + needed));
    EXPECT_FALSE(newest_slot(shorter.image()).has_value()) << header;
    EXPECT_TRUE(newest_slot(exact.image()).has_value()) << header;
  }
  EXPECT_FALSE(newest_slot(byte_view()).has_value());
}

TEST(SectionMapOf, ReadsARotation) {
  for (std::size_t start = 0; start < 14; ++start) {
    const auto image = save_builder().rotation(slot_id::a, start).build();
    const std::optional<section_map> map = map_of(view_of(image), 0);
    ASSERT_TRUE(map) << start;
    for (std::size_t id = 0; id < 14; ++id) EXPECT_EQ(map->physical_of(id), (start + id) % 14);
  }
  // Physical ids 9..13, 0..8: the map is 5, 6, ..., 13, 0, ..., 4.
  const auto image = save_builder()
                         .section_ids(slot_id::a, {9, 10, 11, 12, 13, 0, 1, 2, 3, 4, 5, 6, 7, 8})
                         .build();
  const std::optional<section_map> map = map_of(view_of(image), 0);
  ASSERT_TRUE(map);
  const std::array<std::size_t, 14> expected{5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 1, 2, 3, 4};
  EXPECT_EQ(map->physical, expected);
}

struct order_case {
  const char* what;
  std::array<std::uint16_t, 14> ids;
  bool valid;
};

TEST(SectionMapOf, ValidatesEveryId) {
  const order_case cases[] = {
      {"in order", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, true},
      {"two swapped", {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, false},
      {"descending", {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, false},
      {"no id 0", {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, false},
      {"an id 14", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}, false},
      {"id 0 written 0x0100", {0x0100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, true},
      {"high bytes everywhere",
       {0xFF00, 0x0101, 0x0202, 0x0303, 0x0404, 0x0505, 0x0606, 0x0707, 0x0808, 0x0909, 0x0A0A,
        0x0B0B, 0x0C0C, 0x0D0D},
       true},
      {"rotation with id 5 as 0x0105", {12, 13, 0, 1, 2, 3, 4, 0x105, 6, 7, 8, 9, 10, 11}, true},
  };
  for (const order_case& c : cases) {
    const auto image = save_builder().section_ids(slot_id::a, c.ids).build();
    EXPECT_EQ(map_of(view_of(image), 0).has_value(), c.valid) << c.what;
  }
}

TEST(SectionMapOf, RefusesASlotPastTheImageEnd) {
  // A one-slot dump of 64 KiB reads slot A normally; slot B needs the whole slot.
  const auto full = save_builder().build();
  const std::vector<std::uint8_t> one_slot(full.begin(), full.begin() + 0x10000);
  EXPECT_TRUE(map_of(view_of(one_slot), 0));

  for (bool header : {false, true}) {
    const std::size_t end = (header ? 76 : 0) + 0x1C000;
    const auto image = save_builder().nocash_header(header).build();
    const opened_file exact(std::vector<std::uint8_t>(image.begin(), image.begin() + end));
    const opened_file shorter(std::vector<std::uint8_t>(image.begin(), image.begin() + end - 1));
    EXPECT_TRUE(map_of(exact.image(), 0xE000)) << header;
    EXPECT_FALSE(map_of(shorter.image(), 0xE000)) << header;
  }
}

// What a slot holds: written whole, cut short in one section's checksum, or
// erased flash.
enum class slot_state { intact, torn, erased };

struct read_case {
  const char* what;
  std::uint32_t index_a;
  slot_state a;
  std::uint32_t index_b;
  slot_state b;
  bool small_flash;                 // a 64 KiB file, slot B written over slot A
  std::size_t b_written;            // of a 64 KiB file: slot B's physical sections written
  std::optional<slot_id> expected;  // none: the save is refused
  bool newer_lost;  // the slot read is intact, the other holds signed sections of a newer save
};

save_builder shaped(const read_case& c, bool header) {
  save_builder save;
  // Noise in every section, so that a checksum over the wrong length fails.
  save.noise(77).nocash_header(header).rotation(slot_id::a, 3).rotation(slot_id::b, 9);
  save.save_index(slot_id::a, c.index_a).save_index(slot_id::b, c.index_b);
  const std::pair<slot_id, slot_state> states[] = {{slot_id::a, c.a}, {slot_id::b, c.b}};
  for (const auto& [slot, state] : states) {
    // Ids 0, 4 and 13 have the shorter data sizes.
    if (state == slot_state::torn) save.bad_checksum(slot, slot == slot_id::a ? 4 : 13);
    if (state == slot_state::erased) save.erased(slot);
  }
  if (c.small_flash) save.small_flash(c.b_written);
  return save;
}

TEST(MappedSaveOf, ReadsTheSlotTheGameLoadsAndTellsANewerSaveLost) {
  using s = slot_state;
  const read_case cases[] = {
      {"A newer, both intact", 2, s::intact, 1, s::intact, false, 14, slot_id::a, false},
      {"A newer, B torn", 2, s::intact, 1, s::torn, false, 14, slot_id::a, false},
      {"A newer and torn, B intact", 2, s::torn, 1, s::intact, false, 14, slot_id::b, true},
      {"A newer, both torn", 2, s::torn, 1, s::torn, false, 14, slot_id::a, false},
      {"B newer, both intact", 1, s::intact, 2, s::intact, false, 14, slot_id::b, false},
      {"B newer, A torn", 1, s::torn, 2, s::intact, false, 14, slot_id::b, false},
      {"B newer and torn, A intact", 1, s::intact, 2, s::torn, false, 14, slot_id::a, true},
      {"B newer, both torn", 1, s::torn, 2, s::torn, false, 14, slot_id::b, false},
      {"saved once: A erased", 0xFFFFFFFF, s::erased, 1, s::intact, false, 14, slot_id::b, false},
      {"B erased", 1, s::intact, 0xFFFFFFFF, s::erased, false, 14, slot_id::a, false},
      // Slot B's sections 2 to 13 lie over slot A's first twelve, with B's own index.
      {"64 KiB, B newer", 1, s::intact, 2, s::intact, true, 14, slot_id::b, false},
      // Slot B's section 2 lands on slot A's first section, so both save
      // indexes read 2 and slot A, chosen on the tie, is a jumble of both.
      {"64 KiB, B newer and torn", 1, s::intact, 2, s::torn, true, 14, std::nullopt, false},
      {"64 KiB, B older, A written over it", 2, s::intact, 1, s::intact, true, 2, slot_id::a,
       false},
      {"64 KiB, B newer, cut after two sections", 1, s::intact, 2, s::intact, true, 2, slot_id::a,
       true},
  };
  for (const read_case& c : cases) {
    for (bool header : {false, true}) {
      const save_builder save = shaped(c, header);
      const opened_file opened(save.build());
      const auto mapped = mapped_save_of(opened.image());
      ASSERT_EQ(mapped.has_value(), c.expected.has_value()) << c.what << (header ? ", header" : "");
      if (!mapped) continue;
      EXPECT_EQ(newer_save_lost(*mapped), c.newer_lost) << c.what << (header ? ", header" : "");
      for (std::size_t id = 0; id < 14; ++id) {
        EXPECT_EQ(opened.in_file(mapped->offset_of(id)), save.section_offset(*c.expected, id))
            << c.what << (header ? ", header" : "") << ", section " << id;
      }
    }
  }
}

TEST(SlotIntact, NeedsSignatureChecksumsAndRotation) {
  const auto intact = save_builder().noise(5).build();
  EXPECT_TRUE(slot_intact(view_of(intact), 0));
  EXPECT_TRUE(slot_intact(view_of(intact), 0xE000));
  const auto unsigned_a = save_builder().noise(5).unsigned_slot(slot_id::a).build();
  EXPECT_FALSE(slot_intact(view_of(unsigned_a), 0));
  EXPECT_TRUE(slot_intact(view_of(unsigned_a), 0xE000));
  for (std::size_t id = 0; id < 14; ++id) {
    const auto torn = save_builder().noise(5).bad_checksum(slot_id::b, id).build();
    EXPECT_FALSE(slot_intact(view_of(torn), 0xE000)) << id;
  }
  const auto swapped = save_builder()
                           .section_ids(slot_id::a, {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
                           .build();
  EXPECT_FALSE(slot_intact(view_of(swapped), 0));
  // Past the image's end.
  const std::vector<std::uint8_t> cut(intact.begin(), intact.end() - 1);
  EXPECT_FALSE(slot_intact(view_of(cut), 0xE000));
}

TEST(SectionChecksum, FoldsTheWordSum) {
  const std::vector<std::uint8_t> words{0x02, 0x00, 0x01, 0x00, 0x04, 0x00, 0x03, 0x00,
                                        0x00, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00};
  EXPECT_EQ(section_checksum(view_of(words), 16), 0x000A);
  // Only whole words count; lengths under 4 give 0.
  EXPECT_EQ(section_checksum(view_of(words), 15), section_checksum(view_of(words), 12));
  EXPECT_EQ(section_checksum(view_of(words), 3), 0);
  EXPECT_EQ(section_checksum(view_of(words), 0), 0);
  EXPECT_EQ(section_checksum(view_of(words), 4), 0x0003);
  // Words past the end of the view count as 0, a word cut by it too.
  EXPECT_EQ(section_checksum(byte_view(words.data(), 8), 16), section_checksum(view_of(words), 8));
  EXPECT_EQ(section_checksum(byte_view(words.data(), 10), 16), section_checksum(view_of(words), 8));
}

TEST(SectionChecksum, AgreesWithAnIndependentFoldOverADataArea) {
  const auto image = save_builder().noise(7).build();
  for (std::size_t physical = 0; physical < 14; ++physical) {
    const std::uint8_t* section = image.data() + physical * 0x1000;
    EXPECT_EQ(section_checksum(byte_view(section, 0x1000), 3968),
              testing::reference_checksum(section));
  }
}

}  // namespace
}  // namespace quorvel
