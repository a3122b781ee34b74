#pragma once

// A console and a file system in memory, for running whole sessions in tests.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "files/file_access.h"

namespace quorvel::testing {

// Prints into a transcript (and the error stream into a text of its own) and
// answers reads from a fixed input text.
class script_console final : public console {
 public:
  explicit script_console(std::string input = "") : input_(std::move(input)) {}

  void print(std::string_view text) override { transcript_.append(text); }
  void print_error(std::string_view text) override { errors_.append(text); }
  void report_closed_output() override { closed_output_reported = true; }
  bool flush(std::string& reason) override {
    if (output_fails) reason = "No space left on device";
    return !output_fails;
  }
  int read_char() override {
    ++reads_;
    if (next_ >= input_.size()) return end_of_input;
    return static_cast<unsigned char>(input_[next_++]);
  }

  // Standard output cannot be written: `flush` says so.
  bool output_fails = false;
  // Whether the run asked that a closed output be a failure it sees.
  bool closed_output_reported = false;

  const std::string& transcript() const { return transcript_; }
  const std::string& errors() const { return errors_; }
  // Whether a read was made, the end of input included.
  bool read_any() const { return reads_ > 0; }
  std::string unread() const { return input_.substr(next_); }

 private:
  std::string input_;
  std::size_t next_ = 0;
  std::string transcript_;
  std::string errors_;
  int reads_ = 0;
};

// Files in a map, each with its permission bits when it has them. Each write
// step can be made to fail, and the removal of a temporary file too.
class memory_files final : public file_access {
 public:
  // sync: the rename is done, but its folder does not reach the disk.
  enum class fault { none, create, write, rename, sync };

  std::map<std::string, std::vector<std::uint8_t>> files;
  std::map<std::string, unsigned> permissions;
  std::map<std::string, wall_time> modified;  // local times; a file without one tells none
  fault fail = fault::none;
  std::string reason = "No space left on device";
  // The removal of a temporary file fails with this reason, when it is set.
  std::string remove_fails;

  file_status read_whole(const std::string& path, std::uintmax_t largest, file_bytes& image,
                         file_info& info) override {
    const auto found = files.find(path);
    if (found == files.end()) return file_status::failure("No such file or directory");
    info.size = found->second.size();
    const auto bits = permissions.find(path);
    info.permissions = bits == permissions.end() ? permission_bits() : bits->second;
    const auto time = modified.find(path);
    info.modified = time == modified.end() ? std::optional<wall_time>() : time->second;
    if (info.size > largest) return file_status::failure("File too large");
    if (!image.allocate(found->second.size())) return file_status::failure("Out of memory");
    std::copy(found->second.begin(), found->second.end(), image.bytes.get());
    return file_status::success();
  }

  bool exists(const std::string& path) override { return files.count(path) != 0; }

  file_status write_temp_beside(const std::string& target, byte_view bytes, permission_bits bits,
                                std::string& temp_path) override {
    temp_path.clear();
    if (fail == fault::create) return file_status::failure(reason);
    temp_path = target + ".tmp" + std::to_string(++temp_count_);
    if (bits) permissions[temp_path] = *bits;
    auto& file = files[temp_path];
    if (fail == fault::write) {
      file.assign(bytes.data(), bytes.data() + bytes.size() / 2);
      return file_status::failure(reason);
    }
    file.assign(bytes.data(), bytes.data() + bytes.size());
    return file_status::success();
  }

  write_outcome replace(const std::string& from, const std::string& to) override {
    if (fail == fault::rename) return write_outcome::failure(reason);
    files[to] = files[from];
    files.erase(from);
    permissions.erase(to);
    const auto bits = permissions.find(from);
    if (bits != permissions.end()) {
      permissions[to] = bits->second;
      permissions.erase(bits);
    }
    if (fail == fault::sync) return write_outcome::folder_unflushed(reason);
    return write_outcome::saved();
  }

  file_status remove(const std::string& path) override {
    if (!remove_fails.empty()) return file_status::failure(remove_fails);
    files.erase(path);
    permissions.erase(path);
    return file_status::success();
  }

 private:
  int temp_count_ = 0;
};

}  // namespace quorvel::testing
