/*
 * Runs is_savestate_file on a table of short beginnings, each padded to 64 bytes, with near misses
 * beside the accepted ones.
 */
#include "save/savestate_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quorvel {
namespace {

TEST(IsSavestateFile, ToldByTheFirstBytesOfEachEmulatorsState) {
  struct start_case {
    const char* what;
    std::vector<std::uint8_t> start;  // then zeros, to 64 bytes
    bool savestate;
  };
  // The bytes 07 00 00 01 read as 0x01000007, whose low byte is masked off as the version; 07 01
  // 00 01 read as 0x01000107 and keep a stray bit above the mask.
  const start_case cases[] = {
      {"a gzip stream", {0x1F, 0x8B, 0x08}, true},
      {"a PNG picture", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, true},
      {"mGBA's state, version 7", {0x07, 0x00, 0x00, 0x01}, true},
      {"mGBA's state, version 0", {0x00, 0x00, 0x00, 0x01}, true},
      {"mGBA's state, version 255", {0xFF, 0x00, 0x00, 0x01}, true},
      {"gzip's magic with another method", {0x1F, 0x8B, 0x07}, false},
      {"a PNG's signature with its last byte changed",
       {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, 0},
       false},
      {"a version past mGBA's byte", {0x07, 0x01, 0x00, 0x01}, false},
      {"0x02000007", {0x07, 0x00, 0x00, 0x02}, false},
      {"a save's player name", {0xC7, 0xBB, 0xD3, 0xFF}, false},
      {"zeros", {}, false},
  };
  for (const start_case& c : cases) {
    std::vector<std::uint8_t> file = c.start;
    // With equal lengths, a refusal comes from the bytes and not from a file too short to compare.
    file.resize(64, 0);
    EXPECT_EQ(is_savestate_file(byte_view(file.data(), file.size())), c.savestate) << c.what;
  }
}

}  // namespace
}  // namespace quorvel
