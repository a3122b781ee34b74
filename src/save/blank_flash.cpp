#include "save/blank_flash.h"

#include <cstdint>

namespace quorvel {

namespace {

// The two bytes a flash chip holds all through before it is written.
constexpr std::uint8_t cleared_byte = 0x00;
constexpr std::uint8_t erased_byte = 0xFF;

}  // namespace

bool is_blank_flash(byte_view flash) {
  if (flash.size() < least_blank_flash) return false;
  const std::uint8_t fill = flash.u8(0);
  if (fill != cleared_byte && fill != erased_byte) return false;
  const std::uint8_t* const bytes = flash.data();
  for (std::size_t at = 1; at < flash.size(); ++at) {
    if (bytes[at] != fill) return false;
  }
  return true;
}

}  // namespace quorvel
