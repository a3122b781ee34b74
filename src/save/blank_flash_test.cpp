/*
 * Checks when a flash image counts as blank, first on bare buffers and then on the window
 * decode_container returns for a file with a header. The cases sit on both sides of the 64 KiB
 * minimum and put a single differing byte at the start, in the middle and at the end. Both blank
 * fill values are covered.
 */
#include "save/blank_flash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "save/container.h"

namespace quorvel {
namespace {

TEST(IsBlankFlash, EveryByteClearedOrErasedAcrossAtLeastTheSmallestChip) {
  struct blank_case {
    const char* what;
    std::size_t length;
    std::uint8_t fill;
    std::size_t odd_at;  // a byte of another value here; past the end: none
    bool blank;
  };
  constexpr std::size_t none = ~std::size_t{0};
  const blank_case cases[] = {
      {"128 KiB of zeros", 0x20000, 0x00, none, true},
      {"128 KiB of 0xFF", 0x20000, 0xFF, none, true},
      {"64 KiB of zeros", 0x10000, 0x00, none, true},
      {"64 KiB of 0xFF", 0x10000, 0xFF, none, true},
      {"a byte short of 64 KiB", 0xFFFF, 0x00, none, false},
      {"128 KiB of 0x01", 0x20000, 0x01, none, false},
      {"zeros but the first byte", 0x20000, 0x00, 0, false},
      {"zeros but the last byte", 0x20000, 0x00, 0x1FFFF, false},
      {"0xFF but one byte in the middle", 0x20000, 0xFF, 0xE000, false},
      {"empty", 0, 0x00, none, false},
  };
  for (const blank_case& c : cases) {
    std::vector<std::uint8_t> flash(c.length, c.fill);
    // none is the largest size_t, so no buffer reaches it and the fill stays uniform.
    if (c.odd_at < flash.size()) flash[c.odd_at] = c.fill == 0x00 ? 0xFF : 0x00;
    EXPECT_EQ(is_blank_flash(byte_view(flash.data(), flash.size())), c.blank) << c.what;
  }
}

TEST(IsBlankFlash, LooksAtTheImageAfterTheNocashHeader) {
  constexpr std::size_t header = 76;
  for (std::uint8_t fill : {0x00, 0xFF}) {
    std::vector<std::uint8_t> file(header + 0x20000, fill);
    const std::string magic = "NocashGBA";
    std::copy(magic.begin(), magic.end(), file.begin());
    const flash_image flash = decode_container(byte_span(file.data(), file.size()));
    // Were the header not recognised, raw_file would take the whole file, and its first byte, 'N',
    // would make it not blank.
    EXPECT_TRUE(is_blank_flash(flash.bytes.view())) << int{fill};
    // The header counts for nothing towards the chip's size.
    file.resize(header + 0xFFFF);
    // The file still has 76 + 65535 = 65611 bytes, more than 65536, so it is too short only with
    // the header left out.
    const flash_image short_flash = decode_container(byte_span(file.data(), file.size()));
    EXPECT_FALSE(is_blank_flash(short_flash.bytes.view())) << int{fill};
  }
}

}  // namespace
}  // namespace quorvel
