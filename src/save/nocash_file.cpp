// No$GBA's uncompressed save file: a header of 76 bytes that begins with
// "Nocash", then the flash image whole, to the file's end (no clock footer is
// looked for after it). No other byte of the header is read, and the header goes into
// the copy as it was.

#include <cstddef>
#include <cstdint>

#include "save/container.h"

namespace quorvel {

namespace {

constexpr char nocash_magic[] = {'N', 'o', 'c', 'a', 's', 'h'};
constexpr std::size_t nocash_magic_size = sizeof nocash_magic;
constexpr std::size_t nocash_header_size = 76;

bool has_nocash_magic(byte_view file) {
  if (!file.contains(0, nocash_magic_size)) return false;
  for (std::size_t i = 0; i < nocash_magic_size; ++i) {
    if (file.u8(i) != static_cast<std::uint8_t>(nocash_magic[i])) return false;
  }
  return true;
}

}  // namespace

const container nocash_file{has_nocash_magic, nocash_header_size, false};

}  // namespace quorvel
