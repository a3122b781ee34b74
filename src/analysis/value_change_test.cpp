/*
 * Checks where the new value comes from and that writing it leaves the rest of the save alone, by
 * comparing whole files with copies built separately.
 */
#include "analysis/value_change.h"

#include <gtest/gtest.h>

#include "analysis/games.h"
#include "expected.h"
#include "save/container.h"
#include "save_builder.h"

namespace quorvel {
namespace {

using testing::save_builder;
using testing::slot_id;

TEST(NewValue, IsThePidLowHalfOfPartySlot1) {
  save_builder save;
  // Slot 2 gets a different PID, so reading the wrong record would show.
  save.party_size(3).party_pid(1, 0x5A31).party_pid(2, 0x1111).poke(1, 0x238 + 2, 0xFF);
  const auto bytes = save.build();
  const auto mapped = mapped_save_of(byte_view(bytes.data(), bytes.size()));
  ASSERT_TRUE(mapped);
  EXPECT_EQ(new_value_of(*mapped), 0x5A31);
}

TEST(ChangeValue, SetsTheValueAndTheChecksumOfSection2Only) {
  for (const testing::layout_case& c : testing::layout_cases) {
    const save_builder save = testing::laid_out(c);
    std::vector<std::uint8_t> file = save.build();
    // The edit goes through `flash.bytes` but `file` is what gets compared, so the decoded image
    // has to be a view into `file`, not a copy.
    const flash_image flash = decode_container(byte_span(file.data(), file.size()));
    const auto mapped = mapped_save_of(flash.bytes.view());
    ASSERT_TRUE(mapped);
    // Dereferencing needs a family that has a profile, which Fire Red/Leaf Green lacks.
    const game_profile profile = *game_of(c.family).profile;
    const std::uint16_t checksum = change_value(flash.bytes, *mapped, profile, 0x5A31);

    const testing::expected_copy expected = testing::copy_of(save, 0x5A31);
    EXPECT_EQ(checksum, expected.checksum) << c.header << int(c.slot);
    EXPECT_EQ(file, expected.bytes) << c.header << int(c.slot);
  }
}

TEST(ChangeValue, ToTheSameValueRefreshesOnlyTheChecksum) {
  save_builder save;
  // The value already equals the new one and the stored checksum is zeroed, so skipping the write
  // as needless would leave the checksum stale and fail.
  save.noise(9).value(0x5A31).party_pid(1, 0x5A31).poke(2, 0xFF6, 0x00).poke(2, 0xFF7, 0x00);
  std::vector<std::uint8_t> image = save.build();
  const auto mapped = mapped_save_of(byte_view(image.data(), image.size()));
  ASSERT_TRUE(mapped);
  change_value(byte_span(image.data(), image.size()), *mapped,
               *game_of(game_family::emerald).profile, 0x5A31);
  EXPECT_EQ(image, testing::copy_of(save, 0x5A31).bytes);
}

}  // namespace
}  // namespace quorvel
