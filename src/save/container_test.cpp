/*
 * Checks that decode_container picks the container from the file's first bytes and returns the
 * flash image as a window onto the caller's buffer, not a copy. The first test compares the
 * container, the image's size and its start address over a table of files; the second writes
 * through the image and compares the whole file.
 */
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
};

TEST(DecodeContainer, TheNocashHeaderNeedsItsSixBytesExactly) {
  const container_case cases[] = {
      {"NocashGBA", 0x200, &nocash_file, 76},
      {"Nocash", 77, &nocash_file, 76},
      {"Nocash", 76, &nocash_file, 76},  // a header and no image
      {"Nocash", 6, &nocash_file, 76},   // not even the whole header
      {"NOCASHGBA", 0x20000, &raw_file, 0},
      {"nocash", 6, &raw_file, 0},
      {"Nocas", 5, &raw_file, 0},
      {"", 0, &raw_file, 0},
  };
  for (const container_case& c : cases) {
    std::vector<std::uint8_t> file(c.length, 0);
    std::copy(c.start, c.start + std::strlen(c.start), file.begin());
    const flash_image flash = decode_container(byte_span(file.data(), file.size()));
    const std::string what = std::string(c.start) + ", " + std::to_string(c.length) + " bytes";
    EXPECT_EQ(flash.held_in, c.held_in) << what;
    // The sizes are unsigned, so a 6-byte file less 76 would wrap to a huge number; 77 bytes leave
    // an image of 1, while 76 and 6 leave 0.
    const std::size_t image_size = c.length > c.image_at ? c.length - c.image_at : 0;
    ASSERT_EQ(flash.bytes.size(), image_size) << what;
    if (image_size > 0) {
      EXPECT_EQ(flash.bytes.view().data(), file.data() + c.image_at) << what;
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
