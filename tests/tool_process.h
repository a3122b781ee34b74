#pragma once

// The built tool run as a process in a directory, with its standard input and
// output on pipes. The tests that use it define QUORVEL_BINARY.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::testing {

// Far longer than any run of the tool takes, on any machine however loaded: a
// run still going then has hung. It is no measure of speed.
inline constexpr std::chrono::seconds hang_limit{60};

#if defined(QUORVEL_LIBFAKETIME)
// Whether a run can be given a clock of its own (`tool_process`'s `now`), and
// why not when it cannot. libfaketime hangs a tool built with the sanitizers
// as it starts, now and then ("Unexpected recursive calls to clock_gettime()",
// seen in CI's sanitized tree), so such a tree leaves these runs to the trees
// built without them.
#if defined(QUORVEL_SANITIZED_TOOL)
inline constexpr bool clock_left_to_other_trees = true;
inline bool clock_can_be_set() { return false; }
inline const char* clock_cannot_be_set =
    "libfaketime hangs a tool built with the sanitizers as it starts: the trees built without "
    "them give the runs their clock";
#else
inline constexpr bool clock_left_to_other_trees = false;
inline bool clock_can_be_set() { return QUORVEL_LIBFAKETIME[0] != '\0'; }
inline const char* clock_cannot_be_set =
    "libfaketime is not installed (Debian's faketime): no run can be given a clock of its own";
#endif
#endif

class tool_process {
 public:
  // Standard input is a pipe to `send` on, or the file `input_file` when one
  // is named. With `now` (seconds since the epoch), the tool's clock starts
  // at that moment: the dynamically linked build runs under libfaketime,
  // which leaves the files' times as they are (NO_FAKE_STAT). The tool speaks
  // English, whatever the locale of the one who runs the tests, unless
  // `locale` is given: then the variables that choose its language are those
  // of `locale` alone (name, value).
  tool_process(const std::vector<std::string>& args, const std::string& cwd,
               const std::string& input_file = "",
               std::optional<std::int64_t> now = std::nullopt,
               const std::vector<std::pair<std::string, std::string>>& locale = {}) {
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      if (!input_file.empty()) {
        ::close(in[0]);
        in[0] = ::open(input_file.c_str(), O_RDONLY);
        if (in[0] < 0) ::_exit(126);
      }
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[0]);
      ::close(in[1]);
      ::close(out[0]);
      ::close(out[1]);
      if (::chdir(cwd.c_str()) != 0) ::_exit(126);
      if (locale.empty()) {
        ::setenv("LC_ALL", "C", 1);
        ::unsetenv("LANGUAGE");
      } else {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) ::unsetenv(name);
        for (const auto& [name, value] : locale) ::setenv(name.c_str(), value.c_str(), 1);
      }
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
#if defined(QUORVEL_DYNAMIC_BINARY)
      if (now) {
        const std::string start = "@" + std::to_string(*now);
        ::setenv("LD_PRELOAD", QUORVEL_LIBFAKETIME, 1);
        ::setenv("FAKETIME", start.c_str(), 1);
        ::setenv("FAKETIME_FMT", "%s", 1);
        ::setenv("NO_FAKE_STAT", "1", 1);
        // The program's name is its path here: a bare name makes libfaketime wait
        // forever as a build under the sanitizers starts. These runs print no line
        // that names the program.
        argv[0] = const_cast<char*>(QUORVEL_DYNAMIC_BINARY);
        ::execv(QUORVEL_DYNAMIC_BINARY, argv.data());
        ::_exit(127);
      }
#endif
      ::execv(QUORVEL_BINARY, argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = in[1];
    from_ = out[0];
    std::signal(SIGPIPE, SIG_IGN);
  }
  ~tool_process() {
    close_input();
    if (from_ >= 0) ::close(from_);
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // Reads the output until it ends with `marker`, or the tool hangs.
  bool read_until(const std::string& marker) {
    const auto give_up = std::chrono::steady_clock::now() + hang_limit;
    while (output_.size() < marker.size() ||
           output_.compare(output_.size() - marker.size(), marker.size(), marker) != 0) {
      if (!read_some(give_up)) return false;
    }
    return true;
  }

  void send(const std::string& text) {
    if (::write(to_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      ADD_FAILURE() << "could not write to the tool";
    }
  }
  void close_input() {
    if (to_ >= 0) ::close(to_);
    to_ = -1;
  }

  // Reads to the end of the output and returns the exit status.
  int finish() {
    const auto give_up = std::chrono::steady_clock::now() + hang_limit;
    while (read_some(give_up)) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // As finish, but gives up after `within`: -2 if the tool is still running
  // then, hung (it is killed when this goes out of scope).
  int finish_soon(std::chrono::seconds within = hang_limit) {
    const auto give_up = std::chrono::steady_clock::now() + within;
    while (read_some(give_up)) {
    }
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > give_up) return -2;
      ::usleep(10000);
    }
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& output() const { return output_; }

 private:
  bool read_some(std::chrono::steady_clock::time_point give_up) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        give_up - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{from_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t got = ::read(from_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
  bool waited_ = false;
  std::string output_;
};

}  // namespace quorvel::testing
