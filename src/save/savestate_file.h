#pragma once

// An emulator's savestate holds the whole machine, not the game's save: the
// tool reads nothing of it, but tells it, when it is named as a save, by its
// first bytes.

#include "save/byte_view.h"

namespace quorvel {

// True when `file` begins as the savestates of the emulators do: a gzip
// stream (VBA's and others'), a PNG picture (mGBA's, with the state in a
// chunk of its own) or mGBA's state itself.
bool is_savestate_file(byte_view file);

}  // namespace quorvel
