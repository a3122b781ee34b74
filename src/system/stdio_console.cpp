#include <cerrno>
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

bool stdio_console::flush(std::string& reason) {
  errno = 0;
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
