#pragma once

// Reading a save whole: the same steps on every system, each system giving
// the calls they make.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "files/file_access.h"

namespace quorvel {

// What a file opened for reading tells of itself: the length and permissions
// of a regular file whose length can be told, or the system's reason why not.
struct file_told {
  file_status status;
  file_info info;
};

// Reads `file`, opened for reading, whole into `bytes`, as
// file_access::read_whole does: `bytes` are replaced only when all of it was
// read, and `info` is what the file told. `file.told()` tells its length and
// permissions, `file.read_all(data, size)` reads exactly that many bytes
// (false, with the system's reason in `file.reason()`, when it cannot), and
// `file.too_large()` and `file.no_memory()` are the system's words for a file
// longer than `largest` and for a length that cannot be held in memory.
template <typename opened_file>
file_status read_opened_whole(const opened_file& file, std::uintmax_t largest, file_bytes& bytes,
                              file_info& info) {
  const file_told told = file.told();
  if (!told.status.ok) return told.status;
  info = told.info;
  if (info.size > largest) return file_status::failure(file.too_large());
  file_bytes loaded;
  if (!loaded.allocate(info.size)) return file_status::failure(file.no_memory());
  if (!file.read_all(loaded.bytes.get(), loaded.length)) {
    return file_status::failure(file.reason());
  }
  bytes = std::move(loaded);
  return file_status::success();
}

}  // namespace quorvel
