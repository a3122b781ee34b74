#include "console/prompt.h"

#include "console/console.h"
#include "words/words.h"

namespace quorvel {

bool ask_yes_no(console& io, const catalogue& cat) {
  io.print(words::enter_yes_no(cat));
  for (std::size_t read = 0; read < longest_unanswered_input; ++read) {
    const int c = io.read_char();
    if (c == console::end_of_input) return false;
    if (c == 'Y' || c == 'y' || c == 'N' || c == 'n') {
      io.read_char();  // the line end after the letter, normally
      return c == 'Y' || c == 'y';
    }
    io.print(words::only_yes_no(cat));
  }
  return false;  // as at the end of input
}

}  // namespace quorvel
