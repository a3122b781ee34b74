#include "console/file_access.h"

namespace quorvel {

file_status write_file_safely(file_access& files, const std::string& path, byte_view bytes) {
  std::string temp_path;
  file_status status = files.write_temp_beside(path, bytes, temp_path);
  if (status.ok) status = files.replace(temp_path, path);
  if (!status.ok && !status.in_place && !temp_path.empty()) files.remove(temp_path);
  return status;
}

}  // namespace quorvel
