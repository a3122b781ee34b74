// The files of a POSIX system.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "system/system_io.h"
#include "system/temp_name.h"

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

// The temp file's name: the copy's, then mkstemp's six random characters.
constexpr std::string_view temp_suffix = ".XXXXXX";
constexpr std::string_view path_separator = "/";

// Names of at most NAME_MAX bytes, paths of fewer than PATH_MAX (a path goes to
// the system with its terminating zero). A file system of shorter names
// refuses a long temp name; then the temp file is named by the suffix alone,
// shorter than any copy's name ("_XXXX.sav" at the least).
constexpr path_limits posix_limits{path_separator, NAME_MAX, PATH_MAX - 1, name_units::bytes};
constexpr path_limits suffix_only{path_separator, temp_suffix.size(), 0, name_units::bytes};

// The signals whose default action ends the process and that a handler can
// catch: Ctrl-C, kill's default, a closed terminal, Ctrl-\, the two left to
// users, the timers, a CPU time limit, and those of a fault or an abort. The
// real-time signals, SIGRTMIN to SIGRTMAX, end it as well.
constexpr int ending_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE, SIGUSR1,
    SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGVTALRM, SIGPROF, SIGXCPU, SIGSYS,
#if defined(SIGSTKFLT)
    SIGSTKFLT,
#endif
#if defined(SIGIO)
    SIGIO,
#endif
#if defined(SIGPWR)
    SIGPWR,
#endif
};

// Two more end it by default, but come from a write itself: one past the
// file size limit (`ulimit -f`), and one into a pipe whose reader is gone.
// Ignored, they let that write fail with its error, EFBIG or EPIPE, and the
// failure removes the temp file as any failed step does.
constexpr int failing_signals[] = {SIGXFSZ, SIGPIPE};

// Calls `act(signal, ignore)` for each signal that a temp file is guarded
// against: `ignore` for failing_signals, otherwise it is to be handled.
template <typename action>
void for_each_guarded(action act) {
  for (const int signal : ending_signals) act(signal, false);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) act(signal, false);
#endif
  for (const int signal : failing_signals) act(signal, true);
}

// While a temp file exists, each ending signal removes it before it ends the
// process as it would have, and the failing signals are ignored. The handler
// is set only then, and is set and taken away with every signal held back,
// together with the file's creation, its rename and its removal: so it never
// meets a file not yet made, and never removes the name once the file was
// renamed.
struct temp_guard_state {
  std::string path;  // the temp file, for the handler
  // By signal number: the action before the temp file, and whether it was
  // changed for it.
  struct sigaction previous[NSIG];
  bool changed[NSIG];
};
temp_guard_state temp_guard;

extern "C" void remove_temp_and_end(int signal) {
  // Only async-signal-safe calls here.
  ::unlink(temp_guard.path.c_str());
  struct sigaction as_before {};
  as_before.sa_handler = SIG_DFL;
  sigemptyset(&as_before.sa_mask);
  for (int other = 1; other < NSIG; ++other) {
    if (temp_guard.changed[other] || other == signal) ::sigaction(other, &as_before, nullptr);
  }
  // Held until the handler returns, then delivered to end the process; a
  // fault, whose instruction runs again, ends it there.
  ::raise(signal);
}

// Holds back every signal that can be held while it lives; one that arrives
// meanwhile acts when it ends.
class held_signals {
 public:
  held_signals() {
    sigset_t set;
    sigfillset(&set);
    ::sigprocmask(SIG_BLOCK, &set, &before_);
  }
  held_signals(const held_signals&) = delete;
  held_signals& operator=(const held_signals&) = delete;
  // Keeps errno: the reason of a failure inside is read after the end.
  ~held_signals() {
    const int error = errno;
    ::sigprocmask(SIG_SETMASK, &before_, nullptr);
    errno = error;
  }

 private:
  sigset_t before_;
};

// Sets the guard for `path`, just created; with the signals held. A signal
// that the run was started to ignore (nohup's SIGHUP) stays ignored.
void guard_temp(const std::string& path) {
  temp_guard.path = path;
  struct sigaction handler {};
  handler.sa_handler = remove_temp_and_end;
  sigfillset(&handler.sa_mask);
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  for_each_guarded([&](int signal, bool ignore) {
    bool& changed = temp_guard.changed[signal];
    if (changed) return;  // set for an earlier file, and so kept
    struct sigaction& previous = temp_guard.previous[signal];
    changed = ::sigaction(signal, ignore ? &ignored : &handler, &previous) == 0;
    if (changed && previous.sa_handler == SIG_IGN) {
      ::sigaction(signal, &previous, nullptr);
      changed = false;
    }
  });
}

// Puts the signals back as they were; with the signals held, once the temp
// file has been renamed or removed.
void release_temp() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (temp_guard.changed[signal]) ::sigaction(signal, &temp_guard.previous[signal], nullptr);
    temp_guard.changed[signal] = false;
  }
}

// Creates the temp file from mkstemp's `pattern` and sets the handler for it,
// with the signals held so that none comes in between.
int create_guarded(std::string& pattern) {
  const held_signals held;
  const int fd = ::mkstemp(pattern.data());
  if (fd >= 0) guard_temp(pattern);
  return fd;
}

// Flushes the entries of `folder` (empty: the current directory) to the disk.
bool sync_folder(std::string_view folder) {
  const std::string where = folder.empty() ? std::string(".") : std::string(folder);
  descriptor dir(::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

// The permissions a newly created file gets from the user's umask.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

file_status system_files::read_whole(const std::string& path, file_bytes& image) {
  // O_NONBLOCK: a FIFO or a device named as the save must not make us wait.
  descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return file_status::failure(last_error());
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return file_status::failure(last_error());
  if (S_ISDIR(info.st_mode)) return file_status::failure(error_text(EISDIR));
  if (!S_ISREG(info.st_mode) || info.st_size < 0) return file_status::failure(error_text(EINVAL));
  file_bytes loaded;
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
  std::string pattern = temp_path_beside(target, temp_suffix, posix_limits);
  int fd = create_guarded(pattern);
  if (fd < 0 && errno == ENAMETOOLONG) {
    pattern = temp_path_beside(target, temp_suffix, suffix_only);
    fd = create_guarded(pattern);
  }
  descriptor file(fd);
  if (file.get() < 0) return file_status::failure(last_error());
  temp_path = pattern;
  if (::fchmod(file.get(), new_file_mode()) != 0 ||
      !write_fully(file.get(), bytes.data(), bytes.size()) || ::fsync(file.get()) != 0) {
    return file_status::failure(last_error());
  }
  if (!file.close()) return file_status::failure(last_error());
  return file_status::success();
}

write_outcome system_files::replace(const std::string& from, const std::string& to) {
  {
    const held_signals held;
    if (std::rename(from.c_str(), to.c_str()) != 0) return write_outcome::failure(last_error());
    release_temp();
  }
  if (!sync_folder(folder_part(to, path_separator))) {
    return write_outcome::folder_unflushed(last_error());
  }
  return write_outcome::saved();
}

void system_files::remove(const std::string& path) {
  const held_signals held;
  ::unlink(path.c_str());
  release_temp();
}

std::optional<wall_time> system_files::modified_at(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  const std::time_t modified = info.st_mtime;
  std::tm local{};
  if (::localtime_r(&modified, &local) == nullptr) return std::nullopt;
  constexpr int tm_year_base = 1900;
  constexpr int tm_month_base = 1;
  return wall_time_of({local.tm_year + tm_year_base,
                       static_cast<unsigned>(local.tm_mon + tm_month_base),
                       static_cast<unsigned>(local.tm_mday), static_cast<unsigned>(local.tm_hour),
                       static_cast<unsigned>(local.tm_min),
                       // a leap second reads as the last second of its minute
                       static_cast<unsigned>(local.tm_sec > 59 ? 59 : local.tm_sec)});
}

}  // namespace quorvel
