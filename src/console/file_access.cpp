/*
 * Writes a file by filling a temporary one beside it that then replaces it, and loads a save with
 * its modification time.
 */
#include "console/file_access.h"

namespace quorvel {

write_outcome write_file_safely(file_access& files, const std::string& path, byte_view bytes) {
  std::string temp_path;
  const file_status temp = files.write_temp_beside(path, bytes, temp_path);
  const write_outcome written =
      temp.ok ? files.replace(temp_path, path) : write_outcome::failure(temp.reason);
  // The name decides, not temp.ok: a temporary file that was named but not fully written is
  // removed too.
  if (written.result == write_result::failed && !temp_path.empty()) files.remove(temp_path);
  return written;
}

loaded_file load_save(file_access& files, const std::string& path, file_bytes& bytes) {
  const file_status read = files.read_whole(path, bytes);
  if (!read.ok) return {std::nullopt, read.reason, std::nullopt};
  return {bytes.span(), {}, files.modified_at(path)};
}

}  // namespace quorvel
