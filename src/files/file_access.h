#pragma once

// The seam between the tool and the machine's files: every read and write a
// front end makes goes through `file_access`, which each system implements
// (src/system/) and the tests play in memory, and it ends in these values.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "calendar/calendar.h"
#include "files/file_bytes.h"
#include "save/byte_view.h"

namespace quorvel {

// How the write of a whole file ended.
enum class write_result {
  saved,                   // in place under its name, and on the disk
  saved_folder_unflushed,  // in place, but its folder could not be flushed to the disk,
                           // so a crash could still bring the old entry back
  failed,                  // not in place: a file of that name is as it was
};

// A write's result, with the system's text for what went wrong unless it saved.
struct write_outcome {
  write_result result = write_result::saved;
  std::string reason;
  // After a failure: the temporary file that could not be removed, and the
  // system's text for why; empty when nothing was left behind.
  std::string left_behind;
  std::string left_behind_reason;

  static write_outcome saved() { return {}; }
  static write_outcome folder_unflushed(std::string why) {
    return {write_result::saved_folder_unflushed, std::move(why), {}, {}};
  }
  static write_outcome failure(std::string why) {
    return {write_result::failed, std::move(why), {}, {}};
  }
};

// The outcome of one step with a file: ok, or the system's text for what failed.
struct file_status {
  bool ok = true;
  std::string reason;

  static file_status success() { return {}; }
  static file_status failure(std::string why) { return {false, std::move(why)}; }
};

// The permission bits of a file (owner, group and others: 0777) on a system
// that keeps them; none on one that does not.
using permission_bits = std::optional<unsigned>;

// What a read learns of the file beside its bytes.
struct file_info {
  // Its length, as the system tells it before the read; 0 until known.
  std::uintmax_t size = 0;
  permission_bits permissions;
  // When it was last modified, as this computer's clock showed it then in its
  // local time zone (summer time included); none when that cannot be told.
  std::optional<wall_time> modified;
};

// Everything the tool does with files, so that a run can be played against
// files in memory and a test can make any step fail.
class file_access {
 public:
  virtual ~file_access() = default;

  // Reads the regular file `path` whole into `bytes`, never blocking, and
  // tells its length, permissions and modification time in `info`. Fails, with the system's
  // reason, for a missing file, one that is not a regular file, one whose
  // length cannot be told or held in memory, one longer than `largest` bytes
  // (found from its length, before any room is made for it; `info.size` says
  // it), and one that cannot be read whole; `bytes` is then left as it was.
  virtual file_status read_whole(const std::string& path, std::uintmax_t largest, file_bytes& bytes,
                                 file_info& info) = 0;

  // Whether anything of the name `path` exists (a file, a folder, a link),
  // as the command line asks of a word that could be an option or the save.
  virtual bool exists(const std::string& path) = 0;

  // Creates a new file in the directory of `target` under a name no file has
  // yet, gives it the permission bits `permissions` (none: those the user's
  // umask gives a new file), writes `bytes` to it, flushes them to the disk
  // and closes it; the bits are those of the file before it is in place.
  // `temp_path` names the new file whenever one was created, also when a later
  // step failed; it stays empty when nothing was created. From its creation
  // until `replace` puts it in place or `remove` deletes it, an interrupt of
  // the process (Ctrl-C, a closed terminal or window, any signal that would
  // end it) leaves no such file.
  virtual file_status write_temp_beside(const std::string& target, byte_view bytes,
                                        permission_bits permissions, std::string& temp_path) = 0;

  // Renames `from` to `to`, replacing a file `to` that exists, in one step,
  // and makes the rename durable before it returns; when only that last step
  // fails, `to` is saved with its folder unflushed.
  virtual write_outcome replace(const std::string& from, const std::string& to) = 0;

  // Deletes `path`; used only on a file this tool created. Fails, with the
  // system's reason, when the file stays.
  virtual file_status remove(const std::string& path) = 0;
};

}  // namespace quorvel
