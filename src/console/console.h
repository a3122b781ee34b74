#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The text console of a run: what the tool prints and the characters typed.
class console {
 public:
  static constexpr int end_of_input = -1;

  virtual ~console() = default;

  // Writes `text` unchanged.
  virtual void print(std::string_view text) = 0;

  // Reads the next character of standard input, or end_of_input. Everything
  // printed before has reached the reader when this waits.
  virtual int read_char() = 0;
};

// Writes `text` followed by one line end.
void print_line(console& out, std::string_view text);

// printf-style formatting into a string of any length.
std::string format(const char* pattern, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace quorvel
