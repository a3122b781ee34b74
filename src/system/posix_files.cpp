// The files of a POSIX system.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/syscall.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "system/system_io.h"
#include "system/temp_name.h"
#include "system/whole_read.h"

namespace quorvel {

const path_rules machine_paths = posix_paths;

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

// The signals held back while a temp file is made, renamed or removed, and,
// for those of the C library below, all the while it exists. On Linux the C
// library keeps the first two real-time signals, 32 and 33, for its threads:
// no handler can be set for them, its sigprocmask never holds them, and its
// sigset functions refuse them; yet each ends the process by default. So the
// mask is set by the system call itself, in the kernel's form: signal N at
// bit N - 1, in words of a long. Holding them is sound in this process: it
// has one thread, and never cancels a thread or changes its user or group,
// the only uses the library has for them.
#if defined(__linux__)

constexpr int first_kernel_realtime_signal = 32;  // the kernel's SIGRTMIN

struct signal_mask {
  unsigned long words[_NSIG / 8 / sizeof(unsigned long)];
};
static_assert(sizeof(signal_mask) == _NSIG / 8, "the kernel's signal set");

constexpr std::size_t bits_per_word = sizeof(unsigned long) * CHAR_BIT;

signal_mask every_signal() {
  signal_mask mask;
  std::memset(&mask, 0xFF, sizeof mask);
  return mask;
}

// Adds the C library's own signals, those below its SIGRTMIN, to `mask`.
signal_mask with_library_signals(signal_mask mask) {
  for (int signal = first_kernel_realtime_signal; signal < SIGRTMIN; ++signal) {
    const auto bit = static_cast<std::size_t>(signal - 1);
    mask.words[bit / bits_per_word] |= 1ul << (bit % bits_per_word);
  }
  return mask;
}

void set_mask(int how, const signal_mask* mask, signal_mask* before) {
  ::syscall(SYS_rt_sigprocmask, how, mask, before, sizeof(signal_mask));
}

#else

using signal_mask = sigset_t;

signal_mask every_signal() {
  signal_mask mask;
  sigfillset(&mask);
  return mask;
}

signal_mask with_library_signals(signal_mask mask) { return mask; }

void set_mask(int how, const signal_mask* mask, signal_mask* before) {
  ::sigprocmask(how, mask, before);
}

#endif

// While a temp file exists, each ending signal removes it before it ends the
// process as it would have, the failing signals are ignored, and the C
// library's own signals are held back until it has been renamed or removed.
// The handler is set only then, and is set and taken away with every signal
// held back, together with the file's creation, its rename and its removal:
// so it never meets a file not yet made, and never removes the name once the
// file was renamed.
struct temp_guard_state {
  std::string path;  // the temp file, for the handler
  // By signal number: the action before the temp file, and whether it was
  // changed for it.
  struct sigaction previous[NSIG];
  bool changed[NSIG];
  bool active = false;        // a temp file exists
  signal_mask mask_before{};  // the signals held back before it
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
// meanwhile acts when it ends, unless it is among those it ends with held.
class held_signals {
 public:
  held_signals() {
    const signal_mask every = every_signal();
    set_mask(SIG_BLOCK, &every, &before_);
    after_ = before_;
  }
  held_signals(const held_signals&) = delete;
  held_signals& operator=(const held_signals&) = delete;
  // Keeps errno: the reason of a failure inside is read after the end.
  ~held_signals() {
    const int error = errno;
    set_mask(SIG_SETMASK, &after_, nullptr);
    errno = error;
  }

  // The signals held back when it began.
  const signal_mask& before() const { return before_; }
  // The signals to hold back when it ends.
  void end_with(const signal_mask& held) { after_ = held; }

 private:
  signal_mask before_;
  signal_mask after_;
};

// Sets the guard for `path`, just created; with the signals `held`. A signal
// that the run was started to ignore (nohup's SIGHUP) stays ignored.
void guard_temp(const std::string& path, held_signals& held) {
  temp_guard.path = path;
  if (!temp_guard.active) temp_guard.mask_before = held.before();
  temp_guard.active = true;
  held.end_with(with_library_signals(temp_guard.mask_before));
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

// Puts the signals back as they were; with the signals `held`, once the temp
// file has been renamed or removed.
void release_temp(held_signals& held) {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (temp_guard.changed[signal]) ::sigaction(signal, &temp_guard.previous[signal], nullptr);
    temp_guard.changed[signal] = false;
  }
  if (temp_guard.active) held.end_with(temp_guard.mask_before);
  temp_guard.active = false;
}

// Creates the temp file from mkstemp's `pattern` and sets the handler for it,
// with the signals held so that none comes in between.
int create_guarded(std::string& pattern) {
  held_signals held;
  const int fd = ::mkstemp(pattern.data());
  if (fd >= 0) guard_temp(pattern, held);
  return fd;
}

// Flushes the entries of `folder` (empty: the current directory) to the disk.
bool sync_folder(std::string_view folder) {
  const std::string where = folder.empty() ? std::string(".") : std::string(folder);
  descriptor dir(::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

// The bits of a file's mode that are its permissions.
constexpr mode_t permission_mask = S_IRWXU | S_IRWXG | S_IRWXO;

// The permissions a newly created file gets from the user's umask.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// The permissions for a copy: `wanted`, else those of a new file.
mode_t copy_mode(permission_bits wanted) {
  return wanted ? static_cast<mode_t>(*wanted & permission_mask) : new_file_mode();
}

// `time` as this computer's clock showed it then, in its local time zone;
// none when the C library cannot tell it.
std::optional<wall_time> local_wall_time(std::time_t time) {
  std::tm local{};
  if (::localtime_r(&time, &local) == nullptr) return std::nullopt;
  constexpr int tm_year_base = 1900;
  constexpr int tm_month_base = 1;
  constexpr int last_second = 59;  // a leap second reads as the last of its minute
  return wall_time_of({local.tm_year + tm_year_base,
                       static_cast<unsigned>(local.tm_mon + tm_month_base),
                       static_cast<unsigned>(local.tm_mday), static_cast<unsigned>(local.tm_hour),
                       static_cast<unsigned>(local.tm_min),
                       static_cast<unsigned>(std::min(local.tm_sec, last_second))});
}

}  // namespace

clock_now now_on_this_machine() {
  const std::time_t instant = std::time(nullptr);
  clock_now now;
  now.instant = static_cast<std::int64_t>(instant);
  now.local = local_wall_time(instant).value_or(now.instant);
  // The zone's offset at an instant, as the C library's local time gives it.
  now.zone = [](std::int64_t at) -> std::int64_t {
    const auto time = static_cast<std::time_t>(at);
    const std::optional<wall_time> local = local_wall_time(time);
    return local ? *local - at : 0;
  };
  return now;
}

namespace {

// A save opened for reading, as read_opened_whole reads it.
struct opened_save {
  int fd;

  file_told told() const {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return {file_status::failure(last_error()), {}};
    if (S_ISDIR(status.st_mode)) return {file_status::failure(error_text(EISDIR)), {}};
    if (!S_ISREG(status.st_mode) || status.st_size < 0) {
      return {file_status::failure(error_text(EINVAL)), {}};
    }
    return {file_status::success(),
            {static_cast<std::uintmax_t>(status.st_size),
             static_cast<unsigned>(status.st_mode & permission_mask),
             local_wall_time(status.st_mtime)}};
  }
  bool read_all(std::uint8_t* data, std::size_t size) const { return read_fully(fd, data, size); }
  static std::string reason() { return last_error(); }
  static std::string too_large() { return error_text(EFBIG); }
  static std::string no_memory() { return error_text(ENOMEM); }
};

}  // namespace

file_status system_files::read_whole(const std::string& path, std::uintmax_t largest,
                                     file_bytes& bytes, file_info& info) {
  // O_NONBLOCK: a FIFO or a device named as the save must not make us wait.
  descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return file_status::failure(last_error());
  return read_opened_whole(opened_save{file.get()}, largest, bytes, info);
}

bool system_files::exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

file_status system_files::write_temp_beside(const std::string& target, byte_view bytes,
                                            permission_bits permissions, std::string& temp_path) {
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
  // mkstemp made it for its owner alone; it gets its bits before it has any
  // of the copy's bytes, and so before it is in place.
  if (::fchmod(file.get(), copy_mode(permissions)) != 0 ||
      !write_fully(file.get(), bytes.data(), bytes.size()) || ::fsync(file.get()) != 0) {
    return file_status::failure(last_error());
  }
  if (!file.close()) return file_status::failure(last_error());
  return file_status::success();
}

write_outcome system_files::replace(const std::string& from, const std::string& to) {
  {
    held_signals held;
    if (std::rename(from.c_str(), to.c_str()) != 0) return write_outcome::failure(last_error());
    release_temp(held);
  }
  if (!sync_folder(folder_part(to, path_separator))) {
    return write_outcome::folder_unflushed(last_error());
  }
  return write_outcome::saved();
}

file_status system_files::remove(const std::string& path) {
  held_signals held;
  // A file already gone has left nothing behind.
  const bool gone = ::unlink(path.c_str()) == 0 || errno == ENOENT;
  const int error = errno;
  release_temp(held);
  return gone ? file_status::success() : file_status::failure(error_text(error));
}

}  // namespace quorvel
