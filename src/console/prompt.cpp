#include "console/prompt.h"

#include "console/console.h"

namespace quorvel {

bool ask_yes_no(console& io) {
  io.print("\nEnter Y/N:");
  for (;;) {
    const int c = io.read_char();
    if (c == console::end_of_input) return false;
    if (c == 'Y' || c == 'y' || c == 'N' || c == 'n') {
      io.read_char();  // the line end after the letter, normally
      return c == 'Y' || c == 'y';
    }
    io.print("\nPlease input only Y/N:");
  }
}

}  // namespace quorvel
