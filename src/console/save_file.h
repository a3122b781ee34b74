#pragma once

// The save read for the course and its copy written, through the files' seam.

#include <string>

#include "analysis/course_request.h"
#include "files/file_access.h"
#include "save/byte_view.h"

namespace quorvel {

// Puts `bytes` in place under `path`, with the permission bits `permissions`,
// so that `path` holds either its old contents or all of the new ones, never
// part of them: the bytes go to a new file beside it, which is then renamed
// over `path`. On failure the new file is removed (the outcome names it when
// it could not be) and an existing `path` is left as it was; a write whose
// folder could not be flushed has put the new file in place all the same.
write_outcome write_file_safely(file_access& files, const std::string& path, byte_view bytes,
                                permission_bits permissions);

// Reads the save `path` whole into `bytes` for the course, at most
// largest_save bytes: the file as loaded with the time it was last modified,
// or none and the system's reason; `info` tells its length and permissions.
loaded_file load_save(file_access& files, const std::string& path, file_bytes& bytes,
                      file_info& info);

}  // namespace quorvel
