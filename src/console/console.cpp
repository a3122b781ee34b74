/*
 * Helpers for output: one ends a line on a console, the other builds a string from a printf
 * pattern.
 */
#include "console/console.h"

#include <cstdarg>
#include <cstdio>

namespace quorvel {

void print_line(console& out, std::string_view text) {
  out.print(text);
  out.print("\n");
}

std::string format(const char* pattern, ...) {
  std::va_list args;
  va_start(args, pattern);
  // The measuring pass uses up `args`, so the writing pass needs its own copy.
  std::va_list again;
  va_copy(again, args);
  const int needed = std::vsnprintf(nullptr, 0, pattern, args);
  va_end(args);
  std::string text;
  if (needed > 0) {
    // One extra for vsnprintf's terminating null, cut off afterwards.
    text.resize(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(text.data(), text.size(), pattern, again);
    text.resize(static_cast<std::size_t>(needed));
  }
  va_end(again);
  return text;
}

}  // namespace quorvel
