#pragma once

// Reading a save whole: the same steps on every system, each system giving
// the calls they make.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "console/file_access.h"

namespace quorvel {

// What a file opened for reading tells of its length: the length of a regular
// file that can be told, or the system's reason why not.
struct file_length {
  file_status status;
  std::uintmax_t size = 0;
};

// Reads `file`, opened for reading, whole into `bytes`, which are replaced
// only when all of it was read. `file.length()` tells its length,
// `file.read_all(data, size)` reads exactly that many bytes (false, with the
// system's reason in `file.reason()`, when it cannot), and `file.no_memory()`
// is the system's words for a length that cannot be held in memory.
template <typename opened_file>
file_status read_opened_whole(const opened_file& file, file_bytes& bytes) {
  const file_length length = file.length();
  if (!length.status.ok) return length.status;
  file_bytes loaded;
  if (!loaded.allocate(length.size)) return file_status::failure(file.no_memory());
  if (!file.read_all(loaded.bytes.get(), loaded.length)) {
    return file_status::failure(file.reason());
  }
  bytes = std::move(loaded);
  return file_status::success();
}

}  // namespace quorvel
