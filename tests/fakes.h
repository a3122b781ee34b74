#pragma once

// A console and a file system in memory, for running whole sessions in tests.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/file_access.h"

namespace quorvel::testing {

// Prints into a transcript (and the error stream into a text of its own) and
// answers reads from a fixed input text.
class script_console final : public console {
 public:
  explicit script_console(std::string input = "") : input_(std::move(input)) {}

  void print(std::string_view text) override { transcript_.append(text); }
  void print_error(std::string_view text) override { errors_.append(text); }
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

// Files in a map. Each write step can be made to fail.
class memory_files final : public file_access {
 public:
  // sync: the rename is done, but its folder does not reach the disk.
  enum class fault { none, create, write, rename, sync };

  std::map<std::string, std::vector<std::uint8_t>> files;
  std::map<std::string, wall_time> modified;  // local times; a file without one tells none
  fault fail = fault::none;
  std::string reason = "No space left on device";

  file_status read_whole(const std::string& path, file_bytes& image) override {
    const auto found = files.find(path);
    if (found == files.end()) return file_status::failure("No such file or directory");
    if (!image.allocate(found->second.size())) return file_status::failure("Out of memory");
    std::copy(found->second.begin(), found->second.end(), image.bytes.get());
    return file_status::success();
  }

  file_status write_temp_beside(const std::string& target, byte_view bytes,
                                std::string& temp_path) override {
    temp_path.clear();
    if (fail == fault::create) return file_status::failure(reason);
    temp_path = target + ".tmp" + std::to_string(++temp_count_);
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
    if (fail == fault::sync) return write_outcome::folder_unflushed(reason);
    return write_outcome::saved();
  }

  void remove(const std::string& path) override { files.erase(path); }

  std::optional<wall_time> modified_at(const std::string& path) override {
    const auto found = modified.find(path);
    if (found == modified.end()) return std::nullopt;
    return found->second;
  }

 private:
  int temp_count_ = 0;
};

}  // namespace quorvel::testing
