/*
 * Allocates a file's buffer, reporting failure by return value, not exception.
 */
#include "files/file_bytes.h"

#include <limits>
#include <new>

namespace quorvel {

bool file_bytes::allocate(std::uintmax_t size) {
  bytes.reset();
  length = 0;
  if (size > std::numeric_limits<std::size_t>::max()) return false;
  const auto count = static_cast<std::size_t>(size);
  // Size 0 still gets one byte, while length stays 0.
  bytes.reset(new (std::nothrow) std::uint8_t[count == 0 ? 1 : count]);
  if (!bytes) return false;
  length = count;
  return true;
}

}  // namespace quorvel
