#include "words/format.h"

#include <cstdarg>

#include "text/decimal.h"
#include "text/hex.h"

namespace quorvel {

std::string format(const char* pattern, ...) {
  std::va_list args;
  va_start(args, pattern);
  std::string text;
  for (const char* at = pattern; *at != '\0'; ++at) {
    if (*at != '%') {
      text += *at;
      continue;
    }
    const char* const conversion = at++;
    unsigned longs = 0;
    for (; *at == 'l'; ++at) ++longs;
    if (*at == 's' && longs == 0) {
      text += va_arg(args, const char*);
    } else if (*at == 'c' && longs == 0) {
      text += static_cast<char>(va_arg(args, int));
    } else if (*at == 'u' && longs >= 2) {
      append_decimal(text, va_arg(args, unsigned long long));
    } else if (*at == 'u' && longs == 1) {
      append_decimal(text, va_arg(args, unsigned long));
    } else if (*at == 'u') {
      append_decimal(text, va_arg(args, unsigned));
    } else if (*at == '%' && longs == 0) {
      text += '%';
    } else {
      // A conversion the words do not use stays as it is written, and the rest with it, so
      // that nothing is taken from the arguments that was not meant.
      text += conversion;
      break;
    }
  }
  va_end(args);
  return text;
}

std::string hex4(std::uint16_t value) {
  constexpr unsigned value_digits = 4;
  std::string text;
  append_hex(text, value, value_digits, hex_letters::upper);
  return text;
}

}  // namespace quorvel
