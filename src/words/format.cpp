#include "words/format.h"

#include <cstdarg>
#include <cstdio>

namespace quorvel {

// A message fits in `short_text` unless it names a long file, so formatting
// mostly takes one pass; a longer text takes a second one into the string.
std::string format(const char* pattern, ...) {
  char short_text[256];
  std::va_list args;
  va_start(args, pattern);
  std::va_list again;
  va_copy(again, args);
  const int needed = std::vsnprintf(short_text, sizeof short_text, pattern, args);
  va_end(args);
  std::string text;
  if (needed > 0 && static_cast<std::size_t>(needed) < sizeof short_text) {
    text.assign(short_text, static_cast<std::size_t>(needed));
  } else if (needed > 0) {
    text.resize(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(text.data(), text.size(), pattern, again);
    text.resize(static_cast<std::size_t>(needed));
  }
  va_end(again);
  return text;
}

std::string hex4(std::uint16_t value) {
  constexpr char digits[] = "0123456789ABCDEF";
  constexpr unsigned digit_bits = 4;
  std::string text(4, '0');
  for (auto place = text.rbegin(); place != text.rend(); ++place, value >>= digit_bits) {
    *place = digits[value & 0xF];
  }
  return text;
}

}  // namespace quorvel
