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

// The image its container holds: after the No$GBA header, which counts for
// nothing towards the chip's size, and before the emulator's clock footer that
// ends a raw file, whatever the footer holds.
TEST(IsBlankFlash, LooksAtTheImageItsContainerHolds) {
  struct file_case {
    const char* what;
    bool header;
    std::size_t flash;  // bytes of the chip, all `fill`
    bool footer;        // a clock footer after them
    bool blank;
  };
  const file_case cases[] = {
      {"128 KiB behind the header", true, 0x20000, false, true},
      {"a byte short of 64 KiB behind the header", true, 0xFFFF, false, false},
      {"64 KiB and a footer", false, 0x10000, true, true},
      {"128 KiB and a footer", false, 0x20000, true, true},
      {"a byte short of 64 KiB, and a footer", false, 0xFFFF, true, false},
      // A No$GBA file ends in no footer: those bytes are the image's own.
      {"128 KiB and a footer behind the header", true, 0x20000, true, false},
  };
  constexpr std::size_t header = 76;
  const std::vector<std::uint8_t> footer = {0x24, 0x10, 0x18, 0x05, 0x18, 0x37, 0x04, 0x40,
                                            0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12};
  for (std::uint8_t fill : {0x00, 0xFF}) {
    for (const file_case& c : cases) {
      std::vector<std::uint8_t> file(c.header ? header : 0, fill);
      if (c.header) {
        const std::string magic = "NocashGBA";
        std::copy(magic.begin(), magic.end(), file.begin());
      }
      file.resize(file.size() + c.flash, fill);
      if (c.footer) file.insert(file.end(), footer.begin(), footer.end());
      const flash_image flash = decode_container(byte_span(file.data(), file.size()));
      EXPECT_EQ(is_blank_flash(flash.bytes.view()), c.blank) << c.what << ", " << int{fill};
    }
  }
}

}  // namespace
}  // namespace quorvel
