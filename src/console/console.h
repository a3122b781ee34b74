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

  // Writes `text` unchanged to the error stream, which only --json uses: its
  // standard output holds the document alone.
  virtual void print_error(std::string_view text) = 0;

  // From now on, a reader of standard output that has gone (a pipe closed at
  // its other end) makes the writes fail, as `flush` then says, instead of
  // ending the process.
  virtual void report_closed_output() = 0;

  // Makes sure that everything printed to standard output was written; false,
  // with the system's reason in `reason`, if any of it could not be.
  virtual bool flush(std::string& reason) = 0;

  // Reads the next character of standard input, or end_of_input. Everything
  // printed before has reached the reader when this waits.
  virtual int read_char() = 0;
};

}  // namespace quorvel
