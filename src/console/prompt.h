#pragma once

#include <cstddef>

#include "text/catalogue.h"

namespace quorvel {

class console;

// The most characters the question or the final wait reads without meeting
// what it waits for. Past them the input counts as ended, so that endless
// input with no answer in it (/dev/zero, say) ends the run as the end of
// input would.
inline constexpr std::size_t longest_unanswered_input = 64 * 1024;

// Asks for Y or N, one character at a time, complaining about any other
// character (the line end included), then drops the one character that follows
// the answer. The end of input, or longest_unanswered_input characters without
// an answer, count as no. The answers are Y and N in every language; the
// prompts are in the language of `cat`.
bool ask_yes_no(console& io, const catalogue& cat = english_catalogue());

}  // namespace quorvel
