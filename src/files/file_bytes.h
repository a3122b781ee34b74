#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "save/byte_view.h"

namespace quorvel {

// A file's bytes exactly as read, in one buffer of the file's length.
struct file_bytes {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t length = 0;

  byte_view view() const { return byte_view(bytes.get(), length); }
  byte_span span() { return byte_span(bytes.get(), length); }

  // Makes room for exactly `size` bytes, replacing what was held. False, and
  // nothing held, when that many bytes cannot be had.
  bool allocate(std::uintmax_t size);
};

}  // namespace quorvel
