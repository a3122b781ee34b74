#include "save/savestate_file.h"

#include <cstddef>
#include <cstdint>

namespace quorvel {

namespace {

// A gzip stream: its two magic bytes and the one compression method defined,
// deflate.
constexpr std::uint8_t gzip_start[] = {0x1F, 0x8B, 0x08};
// The PNG signature.
constexpr std::uint8_t png_start[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// mGBA's state begins with a u32 of 0x01000000 plus the state's version in
// its low byte: 0x01000007 in the state inside the real savestate seen.
constexpr std::uint32_t mgba_state_magic = 0x01000000;
constexpr std::uint32_t mgba_version_mask = 0xFF;

template <std::size_t size>
bool begins_with(byte_view file, const std::uint8_t (&start)[size]) {
  if (!file.contains(0, size)) return false;
  for (std::size_t i = 0; i < size; ++i) {
    if (file.u8(i) != start[i]) return false;
  }
  return true;
}

bool begins_as_mgba_state(byte_view file) {
  constexpr std::size_t magic_size = 4;
  return file.contains(0, magic_size) && (file.u32(0) & ~mgba_version_mask) == mgba_state_magic;
}

}  // namespace

bool is_savestate_file(byte_view file) {
  return begins_with(file, gzip_start) || begins_with(file, png_start) ||
         begins_as_mgba_state(file);
}

}  // namespace quorvel
