#pragma once
// The page's own words (its title, buttons, steps, hints and errors), each
// under the id the page's script fills with it, in the language of a
// catalogue; the build writes them into the page for English and for each
// catalogue the tool holds, so that the page speaks its language before its
// module has started.

#include <string>

#include "text/catalogue.h"

namespace quorvel::web {

// The page's words in the language of `words` (English by default), as a
// JSON object of id to text. A text's "%s" stands for a file name the page
// shows in its place.
std::string page_texts_json(const catalogue& words = catalogue());

// Every language the page speaks, as a JSON object of language code to the
// page's words in it (see page_texts_json) and the language's own name under
// "_name": English first, then each catalogue the tool holds.
std::string page_languages_json();

}  // namespace quorvel::web
