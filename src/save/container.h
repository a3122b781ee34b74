#pragma once

// A save file holds the game's flash image (its two slots and whatever the
// chip holds after them) in a container: a raw file is the image itself, and
// No$GBA's uncompressed file puts a header of its own ahead of it. Each
// container is one row of the table in container.cpp, its functions in a file
// of their own; the rows are tried in order, the raw file last, since it takes
// any file. Each stores the image whole, so the image is a window on the
// file's bytes and a change of the image is a change of the file; a container
// that stores it in another form (compressed, say) would need a buffer of its
// own and a step that writes the changed image back.

#include <cstddef>

#include "save/byte_view.h"

namespace quorvel {

struct container {
  // True if `file` is held in this container.
  bool (*probe)(byte_view file);
  // The flash image held in `file`, as a window on its bytes; empty when
  // the file holds no image.
  byte_span (*image)(byte_span file);
};

extern const container nocash_file;  // save/nocash_file.cpp
extern const container raw_file;     // save/container.cpp

// A save file's flash image, read out of its container.
struct flash_image {
  const container* held_in = nullptr;
  byte_span bytes;  // the image: a window on the file's bytes
};

// The flash image of `file`, through the first container whose probe takes it.
flash_image decode_container(byte_span file);

// For a container that stores the image from `offset` to the file's end: that
// window on `file` (empty if the file is shorter).
byte_span stored_whole_from(byte_span file, std::size_t offset);

}  // namespace quorvel
