#pragma once

// The catalogues of the tests (tests/catalogues/LL.po), embedded as the
// tool's own are; empty when the build had no msgfmt.

#include "text/built_in_catalogues.h"

namespace quorvel {

const std::vector<built_in_catalogue>& test_catalogues();

}  // namespace quorvel
