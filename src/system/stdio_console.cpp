#include <cstdio>

#include "system/system_io.h"

namespace quorvel {

void stdio_console::print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void stdio_console::print_error(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

int stdio_console::read_char() {
  std::fflush(stdout);
  const int c = std::getchar();
  return c == EOF ? end_of_input : c;
}

}  // namespace quorvel
