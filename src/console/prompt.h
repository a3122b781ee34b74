#pragma once

namespace quorvel {

class console;

// Asks for Y or N, one character at a time, complaining about any other
// character (the line end included), then drops the one character that follows
// the answer. The end of input counts as no.
bool ask_yes_no(console& io);

}  // namespace quorvel
