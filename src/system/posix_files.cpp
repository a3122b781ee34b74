// The files of a POSIX system.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "system/system_io.h"

namespace quorvel {

namespace {

std::string error_text(int code) { return std::strerror(code); }
std::string last_error() { return error_text(errno); }

// Closes a descriptor when it goes out of scope, unless released first.
class descriptor {
 public:
  explicit descriptor(int fd) : fd_(fd) {}
  descriptor(const descriptor&) = delete;
  descriptor& operator=(const descriptor&) = delete;
  ~descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and tells whether the system reported the close as clean.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool read_fully(int fd, std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, data + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = EIO;  // the file ended before its length
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool write_fully(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(fd, data + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// The permissions a newly created file gets from the user's umask.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

file_status system_files::read_whole(const std::string& path, save_image& image) {
  // O_NONBLOCK: a FIFO or a device named as the save must not make us wait.
  descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return file_status::failure(last_error());
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return file_status::failure(last_error());
  if (S_ISDIR(info.st_mode)) return file_status::failure(error_text(EISDIR));
  if (!S_ISREG(info.st_mode) || info.st_size < 0) return file_status::failure(error_text(EINVAL));
  save_image loaded;
  if (!loaded.allocate(static_cast<std::uintmax_t>(info.st_size))) {
    return file_status::failure(error_text(ENOMEM));
  }
  if (!read_fully(file.get(), loaded.bytes.get(), loaded.length)) {
    return file_status::failure(last_error());
  }
  image = std::move(loaded);
  return file_status::success();
}

file_status system_files::write_temp_beside(const std::string& target, byte_view bytes,
                                            std::string& temp_path) {
  temp_path.clear();
  std::string pattern = target + ".XXXXXX";
  descriptor file(::mkstemp(pattern.data()));
  if (file.get() < 0) return file_status::failure(last_error());
  temp_path = pattern;
  if (::fchmod(file.get(), new_file_mode()) != 0 ||
      !write_fully(file.get(), bytes.data(), bytes.size()) || ::fsync(file.get()) != 0) {
    return file_status::failure(last_error());
  }
  if (!file.close()) return file_status::failure(last_error());
  return file_status::success();
}

file_status system_files::replace(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return file_status::failure(last_error());
  return file_status::success();
}

void system_files::remove(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace quorvel
