#pragma once

// The catalogues compiled into the tool: each po/LL.po of the source tree,
// compiled by msgfmt at build time, its bytes held in the program (the source
// that defines built_in_catalogues() is written by the build,
// cmake/embed_catalogues.cmake).

#include <string_view>
#include <vector>

namespace quorvel {

struct built_in_catalogue {
  std::string_view language;  // the name of its .po: "de", "pt_BR"
  std::string_view mo;        // the bytes of its .mo file
};

// Every catalogue the tool holds, in the order of their languages' names.
const std::vector<built_in_catalogue>& built_in_catalogues();

}  // namespace quorvel
