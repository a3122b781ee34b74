#pragma once

// A save file holds the game's flash image (its two slots and whatever the
// chip holds after them) in a container: a raw file is the image itself, and
// No$GBA's uncompressed file puts a header of its own ahead of it. Each
// container is one row of the table in container.cpp, its three functions in
// a file of their own; the rows are tried in order, the raw file last, since
// it takes any file.

#include <cstddef>

#include "save/byte_view.h"
#include "save/file_bytes.h"

namespace quorvel {

struct container {
  // True if `file` is held in this container.
  bool (*probe)(byte_view file);
  // The flash image held in `file`: a window on the file's own bytes when
  // the container stores the image whole, else one on `decoded`, which it
  // fills. Empty when the file holds no image.
  byte_span (*decode)(byte_span file, file_bytes& decoded);
  // Writes `flash`, the image `decode` gave and since changed, back into
  // `file`, whose length stays.
  void (*encode)(byte_view flash, byte_span file);
};

extern const container nocash_file;  // save/nocash_file.cpp
extern const container raw_file;     // save/container.cpp

// A save file's flash image, read out of its container.
struct flash_image {
  const container* held_in = nullptr;
  file_bytes decoded;  // the image, for a container that stores it in another form
  byte_span bytes;     // the image: a window on the file's bytes, or on `decoded`
};

// The flash image of `file`, through the first container whose probe takes it.
flash_image decode_container(byte_span file);

// Writes `flash`, changed, back into `file`, the bytes it was decoded from.
void encode_container(const flash_image& flash, byte_span file);

// For a container that stores the image whole from `offset` to the file's end:
// that window on `file` (empty if the file is shorter), and nothing to write
// back, since a change of the image is a change of the file.
byte_span stored_whole_from(byte_span file, std::size_t offset);
void stored_in_place(byte_view flash, byte_span file);

}  // namespace quorvel
