/*
 * Builds a save's load and its all-or-nothing write from the file seam's single steps, passing
 * their reasons on.
 */
#include "console/save_file.h"

namespace quorvel {

write_outcome write_file_safely(file_access& files, const std::string& path, byte_view bytes,
                                permission_bits permissions) {
  std::string temp_path;
  const file_status temp = files.write_temp_beside(path, bytes, permissions, temp_path);
  write_outcome written =
      temp.ok ? files.replace(temp_path, path) : write_outcome::failure(temp.reason);
  // A failed write may still have created the file, so temp_path decides; an unflushed folder is
  // excluded because the rename already happened.
  if (written.result == write_result::failed && !temp_path.empty()) {
    const file_status removed = files.remove(temp_path);
    if (!removed.ok) {
      // written.reason keeps telling the original failure.
      written.left_behind = temp_path;
      written.left_behind_reason = removed.reason;
    }
  }
  return written;
}

loaded_file load_save(file_access& files, const std::string& path, file_bytes& bytes,
                      file_info& info) {
  const file_status read = files.read_whole(path, largest_save, bytes, info);
  if (!read.ok) return {std::nullopt, read.reason, std::nullopt};
  return {bytes.span(), {}, info.modified};
}

}  // namespace quorvel
