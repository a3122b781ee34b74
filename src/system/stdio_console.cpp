/*
 * Writes pass through the C library's buffers, so a failed write to standard output goes unnoticed
 * until flush asks for it.
 */
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "system/system_io.h"

namespace quorvel {

void stdio_console::print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void stdio_console::print_error(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void stdio_console::report_closed_output() {
#if defined(SIGPIPE)
  // A write into a pipe whose reader is gone then fails with EPIPE.
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

bool stdio_console::flush(std::string& reason) {
  errno = 0;
  // An earlier write may have failed with nothing left to flush: ferror still tells, but errno
  // stays 0, so EIO stands in.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  reason = std::strerror(errno != 0 ? errno : EIO);
  return false;
}

int stdio_console::read_char() {
  std::fflush(stdout);
  const int c = std::getchar();
  return c == EOF ? end_of_input : c;
}

}  // namespace quorvel
