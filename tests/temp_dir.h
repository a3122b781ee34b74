/*
 * Gives a test a directory of its own, made when a `temp_dir` is constructed and removed with its
 * contents when it goes out of scope, and moves whole files between disk and byte vectors.
 */
#pragma once

// A fresh directory for tests that use the real file system.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace quorvel::testing {

class temp_dir {
 public:
  temp_dir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/quorvel-test-XXXXXX";
    // mkdtemp overwrites the six X's in `pattern` itself, so the path is taken only after it
    // succeeds; on failure `path_` stays empty, and the destructor then removes nothing.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;
  ~temp_dir() {
    if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
  }

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // The names in the directory.
  std::set<std::string> names() const {
    std::set<std::string> found;
    if (DIR* dir = ::opendir(path_.c_str())) {
      while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") found.insert(name);
      }
      ::closedir(dir);
    }
    return found;
  }

 private:
  std::string path_;
};

// Writes `bytes` as the whole file `path`; false if that failed.
inline bool write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error still shows in `fail`.
  out.close();
  return !out.fail();
}

// A file that cannot be opened yields an empty vector, just as an empty file does.
inline std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace quorvel::testing
