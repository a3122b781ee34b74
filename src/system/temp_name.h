#pragma once

// The name of the temporary file a copy is written to before it is renamed
// into place. It lies in the copy's own folder, so that the rename is one step
// within one file system, and it fits wherever the copy's name fits.

#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/save_name.h"

namespace quorvel {

// What a file system allows of a path, and how it counts.
struct path_limits {
  // The characters after which a path's last name begins.
  std::string_view separators;
  // The most units the last name may have, and the whole path (0: no limit).
  std::size_t longest_name;
  std::size_t longest_path;
  name_units units;
};

// The folder part of `path`: up to and including its last separator; empty
// for a bare name.
std::string_view folder_part(std::string_view path, std::string_view separators);

// The path of the temporary file beside `target`: the same folder, the name
// of `target` followed by `suffix`. When that passes a limit, the name is cut
// from its end, by whole characters, until it fits; `suffix` is always kept
// whole. So a suffix no longer than the target's name fits whenever the
// target does.
std::string temp_path_beside(std::string_view target, std::string_view suffix,
                             const path_limits& limits);

}  // namespace quorvel
