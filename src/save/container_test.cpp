#include "save/container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace quorvel {
namespace {

struct container_case {
  const char* start;
  std::size_t length;  // of the file, zeros after `start`
  const container* held_in;
  std::size_t image_at;  // where the flash image begins in the file
  std::size_t footer;    // the clock footer's bytes at the file's end, after the image
};

// The container tells where the image begins, and whether an emulator's
// clock footer after it ends the file: only a raw file's, 16 bytes past a
// multiple of 256 and at least a 64 KiB chip and the footer long.
TEST(DecodeContainer, TheImageLiesBetweenTheContainersBytesAndAnyClockFooter) {
  const container_case cases[] = {
      {"NocashGBA", 0x200, &nocash_file, 76, 0},
      {"Nocash", 77, &nocash_file, 76, 0},
      {"Nocash", 76, &nocash_file, 76, 0},  // a header and no image
      {"Nocash", 6, &nocash_file, 76, 0},   // not even the whole header
      {"NOCASHGBA", 0x20000, &raw_file, 0, 0},
      {"nocash", 6, &raw_file, 0, 0},
      {"Nocas", 5, &raw_file, 0, 0},
      {"", 0, &raw_file, 0, 0},
      {"", 0x10010, &raw_file, 0, 16},  // a 64 KiB chip and its footer
      {"", 0x20010, &raw_file, 0, 16},  // a 128 KiB chip and its footer
      {"", 0x1C010, &raw_file, 0, 16},
      {"", 0x10110, &raw_file, 0, 16},
      {"", 0xFF10, &raw_file, 0, 0},  // shorter than a 64 KiB chip and a footer
      {"", 0x10011, &raw_file, 0, 0},
      {"", 0x1000F, &raw_file, 0, 0},
      {"", 0x10020, &raw_file, 0, 0},
      {"NocashGBA", 76 + 0x20010, &nocash_file, 76, 0},  // No$GBA's file takes no footer
      {"NocashGBA", 76 + 0x10010, &nocash_file, 76, 0},
  };
  for (const container_case& c : cases) {
    std::vector<std::uint8_t> file(c.length, 0);
    std::copy(c.start, c.start + std::strlen(c.start), file.begin());
    const flash_image flash = decode_container(byte_span(file.data(), file.size()));
    const std::string what = std::string(c.start) + ", " + std::to_string(c.length) + " bytes";
    EXPECT_EQ(flash.held_in, c.held_in) << what;
    const std::size_t image_size = c.length > c.image_at ? c.length - c.image_at - c.footer : 0;
    ASSERT_EQ(flash.bytes.size(), image_size) << what;
    if (image_size > 0) {
      EXPECT_EQ(flash.bytes.view().data(), file.data() + c.image_at) << what;
    }
    const byte_view footer = clock_footer_bytes(byte_view(file.data(), file.size()));
    ASSERT_EQ(footer.size(), c.footer) << what;
    if (c.footer > 0) {
      EXPECT_EQ(footer.data(), file.data() + c.length - c.footer) << what;
    }
  }
}

TEST(DecodeContainer, AChangeOfTheImageIsAChangeOfTheFile) {
  struct change_case {
    const char* start;
    std::size_t in_file;  // where offset 0x10 of the image lies
  };
  for (const change_case& c : {change_case{"NocashGBA", 76 + 0x10}, change_case{"raw", 0x10}}) {
    std::vector<std::uint8_t> file(0x100, 0x11);
    std::copy(c.start, c.start + std::strlen(c.start), file.begin());
    std::vector<std::uint8_t> expected = file;
    // The low byte comes first: 0xBEEF is stored as 0xEF, then 0xBE. Comparing the whole file also
    // catches a write that lands elsewhere.
    expected[c.in_file] = 0xEF;
    expected[c.in_file + 1] = 0xBE;

    const flash_image flash = decode_container(byte_span(file.data(), file.size()));
    flash.bytes.put_u16(0x10, 0xBEEF);
    EXPECT_EQ(file, expected) << c.start;
  }
}

}  // namespace
}  // namespace quorvel
